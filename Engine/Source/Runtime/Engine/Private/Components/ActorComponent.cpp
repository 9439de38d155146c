/*
 * Carries a component through its life: it joins its owner's list when constructed, begins play
 * and ends play at most once, ticks only in between, and leaves the list when destroyed. The
 * Dispatch methods hold the flags that keep this order and then call the overridable hooks, so
 * code that drives components should go through them and not call BeginPlay or EndPlay directly.
 * DispatchBeginPlay runs DispatchInitialize first, which means a component is always initialized
 * before it begins.
 */
#include "Components/ActorComponent.h"
#include "GameFramework/Actor.h"
#include "Engine/World.h"

UActorComponent::UActorComponent()
{
	PrimaryComponentTick.bCanEverTick = false;
	// Components made with an actor as outer belong to it, in the order they were made.
	if (AActor* Owner = GetOwner())
	{
		Owner->AddOwnedComponent(this);
	}
}

void UActorComponent::PostInitProperties()
{
	Super::PostInitProperties();
	AActor* Owner = GetOwner();
	// An actor already in play gets its new component begun at once. Class defaults and archetypes
	// are only templates for other objects, so they never begin.
	if (Owner != nullptr && Owner->HasActorBegunPlay() && !Owner->IsActorBeingDestroyed() && !HasAnyFlags(RF_ClassDefaultObject | RF_ArchetypeObject))
	{
		DispatchBeginPlay();
	}
}

AActor* UActorComponent::GetOwner() const
{
	// The outer chain is set for good when the object is made: walked once.
	if (!bOwnerKnown)
	{
		CachedOwner = GetTypedOuter<AActor>();
		bOwnerKnown = true;
	}
	return CachedOwner;
}

UWorld* UActorComponent::GetWorld() const
{
	if (HasAnyFlags(RF_ClassDefaultObject))
	{
		return nullptr;
	}
	AActor* Owner = GetOwner();
	return Owner ? Owner->GetWorld() : nullptr;
}

void UActorComponent::BeginPlay()
{
}

void UActorComponent::EndPlay(const EEndPlayReason::Type EndPlayReason)
{
}

void UActorComponent::TickComponent(float DeltaTime, ELevelTick TickType, FActorComponentTickFunction* ThisTickFunction)
{
}

void UActorComponent::Activate(bool bReset)
{
	bIsActive = true;
}

void UActorComponent::Deactivate()
{
	bIsActive = false;
}

void UActorComponent::SetActive(bool bNewActive, bool bReset)
{
	if (bNewActive)
	{
		Activate(bReset);
	}
	else
	{
		Deactivate();
	}
}

void UActorComponent::SetComponentTickEnabled(bool bEnabled)
{
	PrimaryComponentTick.SetTickFunctionEnable(bEnabled);
}

bool UActorComponent::IsComponentTickEnabled() const
{
	return PrimaryComponentTick.IsTickFunctionEnabled();
}

void UActorComponent::DestroyComponent(bool bPromoteChildren)
{
	if (IsGarbage())
	{
		return;
	}
	// EndPlay runs while the component is still in its owner's list and not yet garbage, so
	// overrides can still reach both.
	DispatchEndPlay(EEndPlayReason::Destroyed);
	OnComponentDestroyed(false);
	if (AActor* Owner = GetOwner())
	{
		Owner->RemoveOwnedComponent(this);
	}
	MarkAsGarbage();
}

void UActorComponent::DispatchInitialize()
{
	if (bHasBeenInitialized)
	{
		return;
	}
	// Set before the calls below, so a call back into this method from Activate or
	// InitializeComponent returns at once.
	bHasBeenInitialized = true;
	if (bAutoActivate && !bIsActive)
	{
		Activate(true);
	}
	InitializeComponent();
}

void UActorComponent::DispatchBeginPlay()
{
	if (bHasBegunPlay)
	{
		return;
	}
	DispatchInitialize();
	// Set before BeginPlay runs: a component that destroys itself there still gets its EndPlay,
	// which DispatchEndPlay refuses without this flag.
	bHasBegunPlay = true;
	PrimaryComponentTick.RegisterTickFunction();
	BeginPlay();
}

void UActorComponent::DispatchEndPlay(EEndPlayReason::Type Reason)
{
	if (bEndPlayDispatched || !bHasBegunPlay)
	{
		return;
	}
	bEndPlayDispatched = true;
	EndPlay(Reason);
}

void UActorComponent::DispatchTick(float DeltaTime, bool bGamePaused)
{
	if (!bHasBegunPlay || bEndPlayDispatched)
	{
		return;
	}
	if (bGamePaused && !PrimaryComponentTick.bTickEvenWhenPaused)
	{
		return;
	}
	if (!PrimaryComponentTick.IsTickFunctionRegistered() || !PrimaryComponentTick.IsTickFunctionEnabled())
	{
		return;
	}
	float Delta = DeltaTime;
	if (PrimaryComponentTick.TickInterval > 0.0f)
	{
		// Time gathers until the interval is reached and is then handed over whole. With an
		// interval of 0.1 and frames of 0.04, two frames return early and the third ticks with
		// 0.12; the count restarts at zero, without the extra 0.02.
		PrimaryComponentTick.AccumulatedTime += DeltaTime;
		if (PrimaryComponentTick.AccumulatedTime < PrimaryComponentTick.TickInterval)
		{
			return;
		}
		Delta = PrimaryComponentTick.AccumulatedTime;
		PrimaryComponentTick.AccumulatedTime = 0.0f;
	}
	TickComponent(Delta, bGamePaused ? LEVELTICK_PauseTick : LEVELTICK_All, &PrimaryComponentTick);
}
