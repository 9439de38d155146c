#include "Engine/World.h"
#include "Engine/Level.h"
#include "Engine/Engine.h"
#include "Components/PrimitiveComponent.h"
#include "GameFramework/PlayerController.h"
#include "UObject/GarbageCollection.h"
#include "UObject/Package.h"
#include "TimerManager.h"

DEFINE_LOG_CATEGORY_STATIC(LogSpawn, Log, All);
DEFINE_LOG_CATEGORY_STATIC(LogWorld, Log, All);

UWorld::UWorld()
	: TimerManager(new FTimerManager())
{
}

UWorld::~UWorld()
{
	delete TimerManager;
}

UWorld* UWorld::CreateWorld(const FString& MapPackagePath, UGameInstance* GameInstance)
{
	UPackage* Package = CreatePackage(*MapPackagePath);
	FString PackageName, MapName;
	SplitObjectPath(MapPackagePath, PackageName, MapName);
	UWorld* World = NewObject<UWorld>(Package, UWorld::StaticClass(), FName(*MapName));
	World->PersistentLevel = NewObject<ULevel>(World, ULevel::StaticClass(), FName(TEXT("PersistentLevel")));
	World->OwningGameInstance = GameInstance;
	return World;
}

bool UWorld::EncroachingBlockingGeometry(const FVector& Location, float Radius) const
{
	for (AActor* A : GetActors())
	{
		TArray<UPrimitiveComponent*> Primitives;
		A->GetComponents(Primitives);
		for (UPrimitiveComponent* P : Primitives)
		{
			if (P->IsCollisionEnabled() && P->BlocksSpawnAt(Location, Radius))
			{
				return true;
			}
		}
	}
	return false;
}

AActor* UWorld::SpawnActor(UClass* Class, const FVector* Location, const FRotator* Rotation, const FActorSpawnParameters& SpawnParameters)
{
	// A spawn by location and rotation keeps the class's default scale.
	FVector Scale = FVector::OneVector;
	if (Class != nullptr && Class->IsChildOf(AActor::StaticClass()))
	{
		if (AActor* Default = Class->GetDefaultObject<AActor>())
		{
			if (USceneComponent* Root = Default->GetRootComponent())
			{
				Scale = Root->GetRelativeScale3D();
			}
		}
	}
	return SpawnActorInternal(Class, Location ? *Location : FVector::ZeroVector, Rotation ? *Rotation : FRotator::ZeroRotator, Scale, SpawnParameters);
}

AActor* UWorld::SpawnActorAbsolute(UClass* Class, const FTransform& AbsoluteTransform, const FActorSpawnParameters& SpawnParameters)
{
	return SpawnActor(Class, &AbsoluteTransform, SpawnParameters);
}

AActor* UWorld::SpawnActor(UClass* Class, const FTransform* InTransform, const FActorSpawnParameters& SpawnParameters)
{
	const FTransform T = InTransform ? *InTransform : FTransform::Identity;
	return SpawnActorInternal(Class, T.GetLocation(), T.Rotator(), T.GetScale3D(), SpawnParameters);
}

AActor* UWorld::SpawnActorInternal(UClass* Class, const FVector& Location, const FRotator& Rotation, const FVector& Scale, const FActorSpawnParameters& SpawnParameters)
{
	if (Class == nullptr)
	{
		VN_LOG(LogSpawn, Warning, TEXT("SpawnActor failed because no class was specified"));
		return nullptr;
	}
	if (!Class->IsChildOf(AActor::StaticClass()))
	{
		VN_LOG(LogSpawn, Warning, TEXT("SpawnActor failed because %s is not an actor class"), *Class->GetName());
		return nullptr;
	}
	if (Class->HasAnyClassFlags(CLASS_Abstract))
	{
		VN_LOG(LogSpawn, Warning, TEXT("SpawnActor failed because class %s is abstract"), *Class->GetName());
		return nullptr;
	}
	if (bEnded || IsGarbage())
	{
		VN_LOG(LogSpawn, Warning, TEXT("SpawnActor failed because the world has ended"));
		return nullptr;
	}
	const FTransform Transform(Rotation, Location, Scale);

	AActor* Default = Class->GetDefaultObject<AActor>();
	ESpawnActorCollisionHandlingMethod Handling = SpawnParameters.SpawnCollisionHandlingOverride;
	if (Handling == ESpawnActorCollisionHandlingMethod::Undefined)
	{
		Handling = Default ? Default->SpawnCollisionHandlingMethod : ESpawnActorCollisionHandlingMethod::AlwaysSpawn;
	}
	if (Handling == ESpawnActorCollisionHandlingMethod::DontSpawnIfColliding
		|| Handling == ESpawnActorCollisionHandlingMethod::AdjustIfPossibleButDontSpawnIfColliding)
	{
		float Radius = 0.0f;
		if (Default && Default->GetRootComponent())
		{
			Radius = float(Default->GetRootComponent()->Bounds.SphereRadius);
		}
		const bool bBlocked = SpawnBlockedOverride ? SpawnBlockedOverride(Class, Transform) : EncroachingBlockingGeometry(Transform.GetLocation(), Radius);
		if (bBlocked)
		{
			VN_LOG(LogSpawn, Log, TEXT("SpawnActor of %s refused: the spawn location is blocked"), *Class->GetName());
			return nullptr;
		}
	}

	if (!SpawnParameters.Name.IsNone() && FindActorByName(SpawnParameters.Name) != nullptr)
	{
		VN_LOG(LogSpawn, Error, TEXT("SpawnActor failed: an actor named %s already exists"), *SpawnParameters.Name.ToString());
		return nullptr;
	}

	ULevel* Level = SpawnParameters.OverrideLevel ? SpawnParameters.OverrideLevel : PersistentLevel.Get();
	AActor* Actor = NewObject<AActor>(Level, Class, SpawnParameters.Name, SpawnParameters.ObjectFlags);
	if (Actor == nullptr)
	{
		return nullptr;
	}
	Actor->SetOwner(SpawnParameters.Owner);
	Actor->SetInstigator(SpawnParameters.Instigator);
	if (USceneComponent* Root = Actor->GetRootComponent())
	{
		// The rotation is stored as given, so it reads back unchanged.
		Root->SetRelativeLocationAndRotation(Location, Rotation);
		Root->SetRelativeScale3D(Scale);
	}
	RegisterActor(Actor);
	Actor->PostInitializeComponents();
	Actor->SetActorInitialized();
	Actor->OnConstruction(Transform);
	if (!SpawnParameters.bDeferConstruction && bBegunPlay && !Actor->IsActorBeingDestroyed())
	{
		Actor->DispatchBeginPlay();
	}
	return Actor;
}

void UWorld::FinishSpawningActor(AActor* Actor)
{
	if (Actor != nullptr && bBegunPlay && !Actor->IsActorBeingDestroyed())
	{
		Actor->DispatchBeginPlay();
	}
}

void UWorld::RegisterActor(AActor* Actor)
{
	if (PersistentLevel && Actor != nullptr && !PersistentLevel->Actors.Contains(Actor))
	{
		PersistentLevel->Actors.Add(Actor);
	}
	if (APlayerController* PC = Cast<APlayerController>(Actor))
	{
		AddController(PC);
	}
}

void UWorld::UnregisterActor(AActor* Actor)
{
	if (PersistentLevel)
	{
		PersistentLevel->Actors.Remove(Actor);
	}
	if (AController* C = Cast<AController>(Actor))
	{
		RemoveController(C);
	}
}

bool UWorld::DestroyActor(AActor* Actor, bool bNetForce, bool bShouldModifyLevel)
{
	if (Actor == nullptr || Actor->bActorIsBeingDestroyed || Actor->IsGarbage())
	{
		return false;
	}
	Actor->bActorIsBeingDestroyed = true;
	Actor->DispatchEndPlay(EEndPlayReason::Destroyed);
	Actor->Destroyed();
	Actor->OnDestroyed.Broadcast(Actor);
	UnregisterActor(Actor);
	if (USceneComponent* Root = Actor->GetRootComponent())
	{
		Root->DetachFromComponent(FDetachmentTransformRules::KeepWorldTransform);
	}
	TimerManager->ClearAllTimersForObject(Actor);
	Actor->MarkComponentsAsGarbage();
	Actor->MarkAsGarbage();
	return true;
}

void UWorld::BeginPlay()
{
	if (bBegunPlay || bEnded)
	{
		return;
	}
	bBegunPlay = true;
	// Every component of the level is ready (auto-activating ones active) before the first
	// actor begins play, so that BeginPlay may change what another actor's components do.
	for (int32 I = 0; PersistentLevel && I < PersistentLevel->Actors.Num(); ++I)
	{
		AActor* A = PersistentLevel->Actors[I];
		if (A != nullptr && IsValid(A) && !A->IsActorBeingDestroyed())
		{
			A->InitializeComponents();
		}
	}
	// Actors spawned by an earlier actor's BeginPlay begin play inside their spawn; the walk
	// skips them.
	for (int32 I = 0; PersistentLevel && I < PersistentLevel->Actors.Num(); ++I)
	{
		AActor* A = PersistentLevel->Actors[I];
		if (A != nullptr && IsValid(A) && !A->IsActorBeingDestroyed())
		{
			A->DispatchBeginPlay();
		}
	}
}

void UWorld::EndWorld(EEndPlayReason::Type Reason)
{
	if (bEnded)
	{
		return;
	}
	bEnded = true;
	const TArray<AActor*> Actors = PersistentLevel ? PersistentLevel->Actors : TArray<AActor*>();
	for (AActor* A : Actors)
	{
		if (A != nullptr && IsValid(A))
		{
			A->DispatchEndPlay(Reason);
		}
	}
	for (AActor* A : Actors)
	{
		if (A != nullptr)
		{
			A->bActorIsBeingDestroyed = true;
			A->MarkComponentsAsGarbage();
			A->MarkAsGarbage();
		}
	}
	if (PersistentLevel)
	{
		PersistentLevel->Actors.Empty();
	}
	PlayerControllers.Empty();
	MovementSteps.Empty();
	CameraSteps.Empty();
	WidgetSteps.Empty();
	delete TimerManager;
	TimerManager = new FTimerManager();
	// Everything made inside the world (its level, actors, widgets made for its controllers...)
	// goes with it at the next collection.
	MarkAsGarbage();
}

void UWorld::RunSteps(TArray<FStepEntry>& Steps, float DeltaSeconds)
{
	TArray<int32> Ids;
	for (const FStepEntry& E : Steps)
	{
		Ids.Add(E.Id);
	}
	for (int32 Id : Ids)
	{
		int32 Index = Steps.IndexOfByPredicate([Id](const FStepEntry& E) { return E.Id == Id; });
		if (Index == INDEX_NONE)
		{
			continue;
		}
		FFrameStep Step = Steps[Index].Step;
		if (!Step(DeltaSeconds))
		{
			Index = Steps.IndexOfByPredicate([Id](const FStepEntry& E) { return E.Id == Id; });
			if (Index != INDEX_NONE)
			{
				Steps.RemoveAt(Index);
			}
		}
	}
}

void UWorld::Tick(ELevelTick TickType, float DeltaSeconds)
{
	if (bEnded)
	{
		return;
	}
	struct FTickScope
	{
		int32& Depth;
		explicit FTickScope(int32& In) : Depth(In) { ++Depth; }
		~FTickScope() { --Depth; }
	} Scope(TickDepth);
	++FrameNumber;
	DeltaTimeSeconds = DeltaSeconds;
	RealTimeSeconds += DeltaSeconds;
	if (!bPaused)
	{
		TimeSeconds += DeltaSeconds;
		UnpausedTimeSeconds += DeltaSeconds;
	}

	// 1. Input: controllers run what their input triggered (also while paused).
	TArray<TWeakObjectPtr<APlayerController>> Controllers = PlayerControllers;
	for (const TWeakObjectPtr<APlayerController>& PC : Controllers)
	{
		if (APlayerController* Controller = PC.Get())
		{
			Controller->PlayerTick(DeltaSeconds);
		}
	}

	// 2. Actors in spawn order, each followed by its components.
	const TArray<AActor*> Actors = PersistentLevel ? PersistentLevel->Actors : TArray<AActor*>();
	for (AActor* A : Actors)
	{
		if (bEnded)
		{
			return;
		}
		if (A != nullptr && IsValid(A))
		{
			A->DispatchTick(DeltaSeconds, bPaused);
		}
	}

	// 3. Movement, then the overlap events of where things now stand.
	if (!bPaused)
	{
		RunSteps(MovementSteps, DeltaSeconds);
		if (!bEnded)
		{
			UpdateOverlaps();
		}
	}

	// 4. Timers and life spans run on game time.
	if (!bPaused && !bEnded)
	{
		TimerManager->Tick(DeltaSeconds);
	}

	// 5. Cameras, 6. widgets (these also while paused).
	if (!bEnded)
	{
		RunSteps(CameraSteps, DeltaSeconds);
	}
	if (!bEnded)
	{
		RunSteps(WidgetSteps, DeltaSeconds);
	}

	// 7. What died this frame is freed, and on a schedule of game time whatever nothing reaches.
	const double Interval = GEngine != nullptr ? double(GEngine->TimeBetweenGarbageCollections) : 60.0;
	if (HasPendingGarbage() || TimeSeconds - LastGarbageCollectionTime >= Interval)
	{
		CollectGarbage();
		LastGarbageCollectionTime = TimeSeconds;
	}
}

TArray<AActor*> UWorld::GetActors() const
{
	TArray<AActor*> Result;
	if (PersistentLevel)
	{
		for (AActor* A : PersistentLevel->Actors)
		{
			if (A != nullptr && IsValid(A) && !A->IsActorBeingDestroyed())
			{
				Result.Add(A);
			}
		}
	}
	return Result;
}

AActor* UWorld::FindActorByName(FName Name) const
{
	for (AActor* A : GetActors())
	{
		if (A->GetFName() == Name)
		{
			return A;
		}
	}
	return nullptr;
}

APlayerController* UWorld::GetFirstPlayerController() const
{
	for (const TWeakObjectPtr<APlayerController>& PC : PlayerControllers)
	{
		if (APlayerController* Controller = PC.Get())
		{
			return Controller;
		}
	}
	return nullptr;
}

void UWorld::AddController(AController* Controller)
{
	if (APlayerController* PC = Cast<APlayerController>(Controller))
	{
		for (const TWeakObjectPtr<APlayerController>& Existing : PlayerControllers)
		{
			if (Existing.Get() == PC)
			{
				return;
			}
		}
		PlayerControllers.Add(TWeakObjectPtr<APlayerController>(PC));
	}
}

void UWorld::RemoveController(AController* Controller)
{
	PlayerControllers.RemoveAll([Controller](const TWeakObjectPtr<APlayerController>& PC) {
		return !PC.IsValid() || static_cast<AController*>(PC.Get()) == Controller;
	});
}

int32 UWorld::AddMovementStep(FFrameStep Step)
{
	const int32 Id = NextStepId++;
	MovementSteps.Add(FStepEntry{Id, MoveTemp(Step)});
	return Id;
}

void UWorld::RemoveMovementStep(int32 Id)
{
	MovementSteps.RemoveAll([Id](const FStepEntry& E) { return E.Id == Id; });
}

int32 UWorld::AddCameraStep(FFrameStep Step)
{
	const int32 Id = NextStepId++;
	CameraSteps.Add(FStepEntry{Id, MoveTemp(Step)});
	return Id;
}

void UWorld::RemoveCameraStep(int32 Id)
{
	CameraSteps.RemoveAll([Id](const FStepEntry& E) { return E.Id == Id; });
}

int32 UWorld::AddWidgetStep(FFrameStep Step)
{
	const int32 Id = NextStepId++;
	WidgetSteps.Add(FStepEntry{Id, MoveTemp(Step)});
	return Id;
}

void UWorld::RemoveWidgetStep(int32 Id)
{
	WidgetSteps.RemoveAll([Id](const FStepEntry& E) { return E.Id == Id; });
}
