/*
 * Runs an actor's life from initialization through play and ticking to its end, and forwards
 * transform and attachment calls to its root component. DispatchBeginPlay, DispatchTick and
 * DispatchEndPlay are the entry points that guard order and then call the overridable BeginPlay,
 * Tick and EndPlay, each followed by the same step on the owned components. The flags
 * bActorHasBegunPlay, bActorIsBeingDestroyed and bEndPlayDispatched are shared by these paths and
 * decide what may still run. Time-based work, such as the life span, goes through the world's
 * timer manager, and the world is found through the chain of outers.
 */
#include "GameFramework/Actor.h"
#include "Components/ActorComponent.h"
#include "Components/SceneComponent.h"
#include "Components/PrimitiveComponent.h"
#include "Engine/Level.h"
#include "Engine/World.h"
#include "Components/InputComponent.h"
#include "GameFramework/PlayerController.h"
#include "TimerManager.h"

AActor::AActor()
{
	PrimaryActorTick.bCanEverTick = false;
	PrimaryActorTick.bStartWithTickEnabled = true;
}

// Filter shared by the component lookups: null entries and components already marked as garbage
// can still sit in OwnedComponents, so they are rejected before the class test.
bool AActor::Internal_IsLiveComponentOf(const UActorComponent* Component, const UClass* Class)
{
	return Component != nullptr && IsValid(Component) && Component->IsA(Class);
}

void AActor::BeginPlay()
{
}

void AActor::Tick(float DeltaSeconds)
{
}

// An override has to call this version, or the actor's timers stay set and OnEndPlay listeners are
// not told. Timers are cleared before the broadcast, including the life span timer, which is bound
// to this actor.
void AActor::EndPlay(const EEndPlayReason::Type EndPlayReason)
{
	if (UWorld* World = GetWorld())
	{
		World->GetTimerManager().ClearAllTimersForObject(this);
	}
	OnEndPlay.Broadcast(this, TEnumAsByte<EEndPlayReason::Type>(EndPlayReason));
}

void AActor::EnableInput(APlayerController* PlayerController)
{
	if (PlayerController == nullptr)
	{
		return;
	}
	// Created on first use and kept by DisableInput, so disabling and enabling again pushes the
	// same component with its bindings.
	if (!InputComponent)
	{
		InputComponent = NewObject<UInputComponent>(this, APlayerController::GetDefaultInputComponentClass(), FName(TEXT("InputComponent0")));
	}
	PlayerController->PushInputComponent(InputComponent.Get());
}

void AActor::DisableInput(APlayerController* PlayerController)
{
	if (PlayerController != nullptr && InputComponent)
	{
		PlayerController->PopInputComponent(InputComponent.Get());
	}
}

void AActor::FellOutOfWorld(const UDamageType& DamageType)
{
	Destroy();
}

// The index loop reads Num() again on each pass because initializing a component may add others,
// which are then initialized too. It stops as soon as one of them destroys the actor.
void AActor::InitializeComponents()
{
	for (int32 I = 0; I < OwnedComponents.Num() && !bActorIsBeingDestroyed; ++I)
	{
		if (UActorComponent* C = OwnedComponents[I])
		{
			if (IsValid(C))
			{
				C->DispatchInitialize();
			}
		}
	}
}

void AActor::DispatchBeginPlay()
{
	// Makes a second call harmless and keeps an actor that is already being destroyed from
	// starting play.
	if (bActorHasBegunPlay || bActorIsBeingDestroyed)
	{
		return;
	}
	// An actor spawned during play gets its components ready here; a level's were made ready
	// before any of its actors began play.
	InitializeComponents();
	// Set before the life span and BeginPlay: SetLifeSpan only starts a timer once this flag is
	// true, and otherwise would just store the value again. It also stops a nested call to this
	// method from beginning play twice.
	bActorHasBegunPlay = true;
	PrimaryActorTick.RegisterTickFunction();
	if (UWorld* World = GetWorld())
	{
		CreationTime = World->GetTimeSeconds();
	}
	if (InitialLifeSpan > 0.0f)
	{
		SetLifeSpan(InitialLifeSpan);
	}
	BeginPlay();
	// The Blueprint event follows the native one, and is skipped if BeginPlay destroyed the actor.
	if (GetClass()->HasAnyClassFlags(CLASS_Blueprint) && !bActorIsBeingDestroyed)
	{
		ReceiveBeginPlay();
	}
	// Components begin play after their actor; one added while this runs is covered too.
	for (int32 I = 0; I < OwnedComponents.Num() && !bActorIsBeingDestroyed; ++I)
	{
		if (UActorComponent* C = OwnedComponents[I])
		{
			if (IsValid(C))
			{
				C->DispatchBeginPlay();
			}
		}
	}
}

// Ticks the actor first and its components after it. The actor's own pause, enabled and interval
// tests do not hold back the components; each gets the raw frame time and the pause state through
// its own DispatchTick.
void AActor::DispatchTick(float DeltaSeconds, bool bGamePaused)
{
	if (bActorIsBeingDestroyed || !bActorHasBegunPlay)
	{
		return;
	}
	const bool bMayTick = !bGamePaused || PrimaryActorTick.bTickEvenWhenPaused;
	if (bMayTick && PrimaryActorTick.IsTickFunctionRegistered() && PrimaryActorTick.IsTickFunctionEnabled())
	{
		bool bRun = true;
		float Delta = DeltaSeconds;
		// With an interval, frame times add up until they reach it, and Tick then receives the
		// whole sum. For an interval of 0.1 and frames of 0.04, the sum goes 0.04, 0.08, 0.12, so
		// the third frame ticks with 0.12. The sum restarts at zero, so the extra 0.02 is not
		// carried over. Frames in which the actor may not tick add nothing.
		if (PrimaryActorTick.TickInterval > 0.0f)
		{
			PrimaryActorTick.AccumulatedTime += DeltaSeconds;
			bRun = PrimaryActorTick.AccumulatedTime >= PrimaryActorTick.TickInterval;
			if (bRun)
			{
				Delta = PrimaryActorTick.AccumulatedTime;
				PrimaryActorTick.AccumulatedTime = 0.0f;
			}
		}
		if (bRun)
		{
			Tick(Delta);
			if (GetClass()->HasAnyClassFlags(CLASS_Blueprint) && !bActorIsBeingDestroyed)
			{
				ReceiveTick(Delta);
			}
		}
	}
	// The components as they were when the tick began: one added by a tick waits for the next
	// frame. An actor has a few; they are copied without allocating.
	constexpr int32 InlineCount = 16;
	UActorComponent* Inline[InlineCount];
	TArray<UActorComponent*> Spilled;
	const int32 Count = OwnedComponents.Num();
	UActorComponent* const* Components = Inline;
	// Up to 16 components fit in the stack array, and only its first Count entries are filled. An
	// actor with 17 or more uses the heap copy, which must outlive the loop below because
	// Components points into it.
	if (Count > InlineCount)
	{
		Spilled = OwnedComponents;
		Components = Spilled.GetData();
	}
	else
	{
		for (int32 I = 0; I < Count; ++I)
		{
			Inline[I] = OwnedComponents[I];
		}
	}
	for (int32 I = 0; I < Count; ++I)
	{
		// Checked before each component because the actor's tick or an earlier component may have
		// destroyed the actor. The validity test below likewise skips a component destroyed since
		// the copy was taken.
		if (bActorIsBeingDestroyed)
		{
			break;
		}
		UActorComponent* C = Components[I];
		if (C != nullptr && IsValid(C))
		{
			C->DispatchTick(DeltaSeconds, bGamePaused);
		}
	}
}

// Runs its body at most once. An actor that never began play is still marked as ended but gets no
// EndPlay, so EndPlay is always paired with an earlier begin.
void AActor::DispatchEndPlay(EEndPlayReason::Type Reason)
{
	if (bEndPlayDispatched)
	{
		return;
	}
	bEndPlayDispatched = true;
	if (bActorHasBegunPlay)
	{
		EndPlay(Reason);
		// Iterates a copy because a component's end-of-play code may change OwnedComponents, which
		// would disturb a range loop over the original.
		const TArray<UActorComponent*> Components = OwnedComponents;
		for (UActorComponent* C : Components)
		{
			if (C != nullptr)
			{
				C->DispatchEndPlay(Reason);
			}
		}
	}
}

void AActor::MarkComponentsAsGarbage()
{
	for (UActorComponent* C : OwnedComponents)
	{
		if (C != nullptr)
		{
			C->MarkAsGarbage();
		}
	}
}

// Returns false if destruction has already started, so repeated calls do nothing. In a world, the
// world carries out the destruction and its answer is returned. Without one, the actor and its
// components are simply marked as garbage, and no EndPlay is dispatched from here.
bool AActor::Destroy(bool bNetForce, bool bShouldModifyLevel)
{
	if (bActorIsBeingDestroyed || IsGarbage())
	{
		return false;
	}
	if (UWorld* World = GetWorld())
	{
		return World->DestroyActor(this, bNetForce, bShouldModifyLevel);
	}
	bActorIsBeingDestroyed = true;
	MarkComponentsAsGarbage();
	MarkAsGarbage();
	return true;
}

// Before play or without a world the value is only stored, and DispatchBeginPlay applies it later.
// During play it restarts the timer from now: calling it with 5 two seconds into a life span of 3
// leaves 5 seconds, not 1. Zero or less cancels the expiry, so the actor lives on.
void AActor::SetLifeSpan(float InLifespan)
{
	UWorld* World = GetWorld();
	if (World == nullptr || !bActorHasBegunPlay)
	{
		// Takes effect when the actor begins play.
		InitialLifeSpan = InLifespan;
		return;
	}
	if (InLifespan > 0.0f)
	{
		World->GetTimerManager().SetTimer(TimerHandle_LifeSpanExpired, this, &AActor::LifeSpanExpired, InLifespan, false);
	}
	else
	{
		World->GetTimerManager().ClearTimer(TimerHandle_LifeSpanExpired);
	}
}

// Gives the stored setting before play and the time left on the timer during it. Zero during play
// means no expiry is pending, as a negative answer from the timer manager is raised to 0.
float AActor::GetLifeSpan() const
{
	UWorld* World = GetWorld();
	if (World == nullptr || !bActorHasBegunPlay)
	{
		return InitialLifeSpan;
	}
	const float Remaining = World->GetTimerManager().GetTimerRemaining(TimerHandle_LifeSpanExpired);
	return Remaining > 0.0f ? Remaining : 0.0f;
}

void AActor::LifeSpanExpired()
{
	Destroy();
}

void AActor::SetActorTickEnabled(bool bEnabled)
{
	PrimaryActorTick.SetTickFunctionEnable(bEnabled);
}

bool AActor::IsActorTickEnabled() const
{
	return PrimaryActorTick.IsTickFunctionEnabled();
}

// Without a root component the transform getters answer with neutral values: zero location and
// rotation, unit scale and the world axes. A caller cannot tell these from an actor really placed
// at the origin.
FVector AActor::GetActorLocation() const
{
	return RootComponent ? RootComponent->GetComponentLocation() : FVector::ZeroVector;
}

// Merges the world bounds of the live primitive components into one box, returned as its center
// and half size. Boxes spanning 0 to 2 and 4 to 10 on an axis give origin 5 and extent 5 there.
// With no matching primitive both outputs are zero.
void AActor::GetActorBounds(bool bOnlyCollidingComponents, FVector& Origin, FVector& BoxExtent, bool) const
{
	FBox Box;
	TArray<UPrimitiveComponent*> Primitives;
	GetComponents(Primitives);
	for (const UPrimitiveComponent* Primitive : Primitives)
	{
		if (!bOnlyCollidingComponents || Primitive->IsCollisionEnabled())
		{
			Box += Primitive->Bounds.GetBox();
		}
	}
	if (!Box.IsValid)
	{
		Origin = FVector::ZeroVector;
		BoxExtent = FVector::ZeroVector;
		return;
	}
	Box.GetCenterAndExtents(Origin, BoxExtent);
}

FRotator AActor::GetActorRotation() const
{
	return RootComponent ? RootComponent->GetComponentRotation() : FRotator::ZeroRotator;
}

FQuat AActor::GetActorQuat() const
{
	return RootComponent ? RootComponent->GetComponentQuat() : FQuat::Identity;
}

FVector AActor::GetActorScale3D() const
{
	return RootComponent ? RootComponent->GetComponentScale() : FVector::OneVector;
}

FTransform AActor::GetActorTransform() const
{
	return RootComponent ? RootComponent->GetComponentTransform() : FTransform::Identity;
}

FVector AActor::GetActorForwardVector() const
{
	return RootComponent ? RootComponent->GetForwardVector() : FVector::ForwardVector;
}

FVector AActor::GetActorRightVector() const
{
	return RootComponent ? RootComponent->GetRightVector() : FVector::RightVector;
}

FVector AActor::GetActorUpVector() const
{
	return RootComponent ? RootComponent->GetUpVector() : FVector::UpVector;
}

// The result says only that there was a root component to move. A sweep may stop short of
// NewLocation and still return true, so read OutSweepHitResult to learn about a hit.
bool AActor::SetActorLocation(const FVector& NewLocation, bool bSweep, FHitResult* OutSweepHitResult, ETeleportType Teleport)
{
	if (!RootComponent)
	{
		return false;
	}
	RootComponent->SetWorldLocation(NewLocation, bSweep, OutSweepHitResult, Teleport);
	return true;
}

bool AActor::SetActorRotation(FRotator NewRotation, ETeleportType Teleport)
{
	if (!RootComponent)
	{
		return false;
	}
	RootComponent->SetWorldRotation(NewRotation, false, nullptr, Teleport);
	return true;
}

bool AActor::SetActorRotation(const FQuat& NewRotation, ETeleportType Teleport)
{
	if (!RootComponent)
	{
		return false;
	}
	RootComponent->SetWorldRotation(NewRotation, false, nullptr, Teleport);
	return true;
}

bool AActor::SetActorLocationAndRotation(FVector NewLocation, FRotator NewRotation, bool bSweep, FHitResult* OutSweepHitResult, ETeleportType Teleport)
{
	if (!RootComponent)
	{
		return false;
	}
	RootComponent->SetWorldLocationAndRotation(NewLocation, NewRotation, bSweep, OutSweepHitResult, Teleport);
	return true;
}

void AActor::SetActorScale3D(FVector NewScale3D)
{
	if (RootComponent)
	{
		RootComponent->SetWorldScale3D(NewScale3D);
	}
}

bool AActor::SetActorTransform(const FTransform& NewTransform, bool bSweep, FHitResult* OutSweepHitResult, ETeleportType Teleport)
{
	if (!RootComponent)
	{
		return false;
	}
	RootComponent->SetWorldTransform(NewTransform, bSweep, OutSweepHitResult, Teleport);
	return true;
}

void AActor::AddActorWorldOffset(FVector DeltaLocation, bool bSweep, FHitResult* OutSweepHitResult, ETeleportType Teleport)
{
	if (RootComponent)
	{
		RootComponent->AddWorldOffset(DeltaLocation, bSweep, OutSweepHitResult, Teleport);
	}
}

void AActor::AddActorWorldRotation(FRotator DeltaRotation, bool bSweep, FHitResult* OutSweepHitResult, ETeleportType Teleport)
{
	if (RootComponent)
	{
		RootComponent->AddWorldRotation(DeltaRotation, bSweep, OutSweepHitResult, Teleport);
	}
}

void AActor::AddActorLocalOffset(FVector DeltaLocation, bool bSweep, FHitResult* OutSweepHitResult, ETeleportType Teleport)
{
	if (RootComponent)
	{
		RootComponent->AddLocalOffset(DeltaLocation, bSweep, OutSweepHitResult, Teleport);
	}
}

void AActor::AddActorLocalRotation(FRotator DeltaRotation, bool bSweep, FHitResult* OutSweepHitResult, ETeleportType Teleport)
{
	if (RootComponent)
	{
		RootComponent->AddLocalRotation(DeltaRotation, bSweep, OutSweepHitResult, Teleport);
	}
}

void AActor::AddActorLocalRotation(const FQuat& DeltaRotation, bool bSweep, FHitResult* OutSweepHitResult, ETeleportType Teleport)
{
	if (RootComponent)
	{
		RootComponent->AddLocalRotation(DeltaRotation, bSweep, OutSweepHitResult, Teleport);
	}
}

// With bIsATest the actor stays where it is, and the result tells only whether it has a root
// component.
bool AActor::TeleportTo(const FVector& DestLocation, const FRotator& DestRotation, bool bIsATest, bool bNoCheck)
{
	if (!RootComponent)
	{
		return false;
	}
	if (!bIsATest)
	{
		RootComponent->SetWorldLocationAndRotation(DestLocation, DestRotation, false, nullptr, ETeleportType::TeleportPhysics);
	}
	return true;
}

// Accepts only a component owned by this actor, or null to clear the root. A refused component
// leaves the current root in place.
bool AActor::SetRootComponent(USceneComponent* NewRootComponent)
{
	if (NewRootComponent != nullptr && NewRootComponent->GetOwner() != this)
	{
		return false;
	}
	RootComponent = NewRootComponent;
	return true;
}

// Returns the first live match in OwnedComponents order, so with several matches the one added
// earliest among those still owned wins.
UActorComponent* AActor::GetComponentByClass(TSubclassOf<UActorComponent> ComponentClass) const
{
	if (!ComponentClass)
	{
		return nullptr;
	}
	for (UActorComponent* C : OwnedComponents)
	{
		if (Internal_IsLiveComponentOf(C, ComponentClass.Get()))
		{
			return C;
		}
	}
	return nullptr;
}

TArray<UActorComponent*> AActor::GetComponentsByTag(TSubclassOf<UActorComponent> ComponentClass, FName Tag) const
{
	TArray<UActorComponent*> Out;
	for (UActorComponent* C : OwnedComponents)
	{
		if (Internal_IsLiveComponentOf(C, ComponentClass.Get()) && C->ComponentHasTag(Tag))
		{
			Out.Add(C);
		}
	}
	return Out;
}

void AActor::AddOwnedComponent(UActorComponent* Component)
{
	// The duplicate test lets a component be registered more than once without being initialized
	// or ticked twice.
	if (Component != nullptr && !OwnedComponents.Contains(Component))
	{
		// Usually called from the component's constructor. A primitive joins the world's queries
		// once it is finished (UPrimitiveComponent::PostInitProperties), or with its actor.
		OwnedComponents.Add(Component);
	}
}

// Undoes the links that could outlive the component: the owned list, the world's record of
// primitives, and the root pointer. Once the root is cleared, the transform getters return their
// neutral values and the setters do nothing.
void AActor::RemoveOwnedComponent(UActorComponent* Component)
{
	OwnedComponents.Remove(Component);
	if (Component != nullptr && Component->IsA(UPrimitiveComponent::StaticClass()))
	{
		if (UWorld* World = GetWorld())
		{
			World->PrimitiveRemoved(Component);
		}
	}
	if (RootComponent == Component)
	{
		RootComponent = nullptr;
	}
}

void AActor::AttachToComponent(USceneComponent* Parent, const FAttachmentTransformRules& AttachmentRules, FName SocketName)
{
	if (RootComponent && Parent)
	{
		RootComponent->AttachToComponent(Parent, AttachmentRules, SocketName);
	}
}

// Joins root to root. If either actor lacks a root component, nothing happens and the caller is
// not told.
void AActor::AttachToActor(AActor* ParentActor, const FAttachmentTransformRules& AttachmentRules, FName SocketName)
{
	if (ParentActor && ParentActor->GetRootComponent())
	{
		AttachToComponent(ParentActor->GetRootComponent(), AttachmentRules, SocketName);
	}
}

void AActor::DetachFromActor(const FDetachmentTransformRules& DetachmentRules)
{
	if (RootComponent)
	{
		RootComponent->DetachFromComponent(DetachmentRules);
	}
}

AActor* AActor::GetAttachParentActor() const
{
	if (RootComponent && RootComponent->GetAttachParent())
	{
		return RootComponent->GetAttachParent()->GetOwner();
	}
	return nullptr;
}

// NAME_None never matches, even if Tags holds an empty entry, so an unset tag in a query does not
// select actors by accident.
bool AActor::ActorHasTag(FName Tag) const
{
	return Tag != NAME_None && Tags.Contains(Tag);
}

void AActor::SetActorHiddenInGame(bool bNewHidden)
{
	bHidden = bNewHidden;
}

void AActor::SetActorEnableCollision(bool bNewActorEnableCollision)
{
	bActorEnableCollision = bNewActorEnableCollision;
}

ULevel* AActor::GetLevel() const
{
	return GetTypedOuter<ULevel>();
}

UWorld* AActor::GetWorld() const
{
	// A class default object is a template and takes no part in a world, so callers must be ready
	// for null here.
	if (HasAnyFlags(RF_ClassDefaultObject))
	{
		return nullptr;
	}
	return GetTypedOuter<UWorld>();
}

// Requires a world, since it returns a reference and has no way to report absence. Where the actor
// may lack one, test GetWorld() first, as SetLifeSpan does.
FTimerManager& AActor::GetWorldTimerManager() const
{
	UWorld* World = GetWorld();
	check(World != nullptr);
	return World->GetTimerManager();
}

// DispatchBeginPlay stamps CreationTime from the same world clock, so an actor that began play at
// 12 seconds reports 3 at 15 seconds. The subtraction comes before the narrowing to float, which
// keeps small differences accurate late in a long session.
float AActor::GetGameTimeSinceCreation() const
{
	UWorld* World = GetWorld();
	return World ? float(World->GetTimeSeconds() - CreationTime) : 0.0f;
}
