/*
 * Owns the actors of a level and runs them from spawn to destruction, frame by frame.
 * RegisterActor and UnregisterActor keep the level's list, the primitive registry and the name and
 * class indexes in agreement, and the lookups rely on that. BeginPlay starts the actors already
 * present; later ones begin play in their spawn. Tick drives input, actors, movement, timers,
 * cameras and widgets in a fixed order, since later stages work on what earlier ones changed.
 * EndWorld is final: bEnded stops further spawns, ticks and a second ending.
 */
#include "Engine/World.h"
#include "Engine/Level.h"
#include "Engine/Engine.h"
#include "Collision/PrimitiveRegistry.h"
#include "Components/PrimitiveComponent.h"
#include "GameFramework/PlayerController.h"
#include "UObject/GarbageCollection.h"
#include "UObject/Package.h"
#include "TimerManager.h"

#include <algorithm>

DEFINE_LOG_CATEGORY_STATIC(LogSpawn, Log, All);
DEFINE_LOG_CATEGORY_STATIC(LogWorld, Log, All);

UWorld::UWorld()
	: TimerManager(new FTimerManager()), Primitives(new FPrimitiveRegistry())
{
}

UWorld::~UWorld()
{
	// Both are plain owning pointers, created in the constructor.
	delete TimerManager;
	delete Primitives;
}

UWorld* UWorld::CreateWorld(const FString& MapPackagePath, UGameInstance* GameInstance)
{
	UPackage* Package = CreatePackage(*MapPackagePath);
	FString PackageName, MapName;
	SplitObjectPath(MapPackagePath, PackageName, MapName);
	// The package is the outer of the world and the world that of its level, so each can be
	// reached from what it contains.
	UWorld* World = NewObject<UWorld>(Package, UWorld::StaticClass(), FName(*MapName));
	World->PersistentLevel = NewObject<ULevel>(World, ULevel::StaticClass(), FName(TEXT("PersistentLevel")));
	World->OwningGameInstance = GameInstance;
	return World;
}

// Tells whether a sphere at the location would meet something that blocks spawning. The registry
// narrows the search to a box, then each component decides for itself.
bool UWorld::EncroachingBlockingGeometry(const FVector& Location, float Radius) const
{
	bool bBlocked = false;
	// A radius of 50 searches 51 units each way; a negative radius counts as zero and still
	// searches one unit.
	const FVector Reach(double(FMath::Max(Radius, 0.0f)) + 1.0);
	Primitives->ForEachNear(FBox(Location - Reach, Location + Reach), [&](const FPrimitiveRegistry::FEntry& E) {
		// The walk goes on after a hit, so the remaining entries are passed over cheaply.
		if (bBlocked)
		{
			return;
		}
		UPrimitiveComponent* P = E.Get();
		AActor* Owner = P ? P->GetOwner() : nullptr;
		// Components of actors on their way out do not block, so a replacement can be spawned
		// where its predecessor is being destroyed.
		if (P != nullptr && Owner != nullptr && IsValid(Owner) && !Owner->IsActorBeingDestroyed() && P->IsCollisionEnabled() && P->BlocksSpawnAt(Location, Radius))
		{
			bBlocked = true;
		}
	});
	return bBlocked;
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
	// A missing location or rotation means the world origin or no rotation.
	return SpawnActorInternal(Class, Location ? *Location : FVector::ZeroVector, Rotation ? *Rotation : FRotator::ZeroRotator, Scale, SpawnParameters);
}

AActor* UWorld::SpawnActorAbsolute(UClass* Class, const FTransform& AbsoluteTransform, const FActorSpawnParameters& SpawnParameters)
{
	return SpawnActor(Class, &AbsoluteTransform, SpawnParameters);
}

AActor* UWorld::SpawnActor(UClass* Class, const FTransform* InTransform, const FActorSpawnParameters& SpawnParameters)
{
	// Here the scale comes from the transform, not from the class; a null transform means the
	// origin at scale one.
	const FTransform T = InTransform ? *InTransform : FTransform::Identity;
	return SpawnActorInternal(Class, T.GetLocation(), T.Rotator(), T.GetScale3D(), SpawnParameters);
}

// All spawns end here. Everything that can refuse the spawn is checked before the object is
// created, so a refusal leaves nothing to undo. After that the order matters: place the actor,
// register it, initialise it, construct it, begin its play.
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
	// An ended world has already let go of its actors and would not end the play of a new one.
	if (bEnded || IsGarbage())
	{
		VN_LOG(LogSpawn, Warning, TEXT("SpawnActor failed because the world has ended"));
		return nullptr;
	}
	const FTransform Transform(Rotation, Location, Scale);

	AActor* Default = Class->GetDefaultObject<AActor>();
	ESpawnActorCollisionHandlingMethod Handling = SpawnParameters.SpawnCollisionHandlingOverride;
	// The caller's choice wins; Undefined leaves it to the class, and without a default object the
	// spawn is not refused for collision.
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
			// The actor does not exist yet, so the size comes from the class's default object.
			// Without a root the radius stays zero and the test is made for a point.
			Radius = float(Default->GetRootComponent()->Bounds.SphereRadius);
		}
		// When set, the override replaces the geometry test entirely.
		const bool bBlocked = SpawnBlockedOverride ? SpawnBlockedOverride(Class, Transform) : EncroachingBlockingGeometry(Transform.GetLocation(), Radius);
		if (bBlocked)
		{
			VN_LOG(LogSpawn, Log, TEXT("SpawnActor of %s refused: the spawn location is blocked"), *Class->GetName());
			return nullptr;
		}
	}

	// Only a live actor holds its name; one being destroyed does not stand in the way here.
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
	// Set before registration and the hooks below, so those can already read owner and instigator.
	Actor->SetOwner(SpawnParameters.Owner);
	Actor->SetInstigator(SpawnParameters.Instigator);
	if (USceneComponent* Root = Actor->GetRootComponent())
	{
		// The rotation is stored as given, so it reads back unchanged.
		Root->SetRelativeLocationAndRotation(Location, Rotation);
		Root->SetRelativeScale3D(Scale);
	}
	// Registered before the hooks run, so lookups made from inside them find the actor.
	RegisterActor(Actor);
	Actor->PostInitializeComponents();
	Actor->SetActorInitialized();
	Actor->OnConstruction(Transform);
	// The hooks above may have destroyed the actor. A deferred actor waits for
	// FinishSpawningActor, and before the world has begun play its BeginPlay takes care of the
	// actor.
	if (!SpawnParameters.bDeferConstruction && bBegunPlay && !Actor->IsActorBeingDestroyed())
	{
		Actor->DispatchBeginPlay();
	}
	return Actor;
}

void UWorld::FinishSpawningActor(AActor* Actor)
{
	// Before the world has begun play nothing is done here, since UWorld::BeginPlay will reach the
	// actor with the others.
	if (Actor != nullptr && bBegunPlay && !Actor->IsActorBeingDestroyed())
	{
		Actor->DispatchBeginPlay();
	}
}

void UWorld::RegisterActor(AActor* Actor)
{
	// An actor already in the list is not entered again, which keeps the indexes free of
	// duplicates.
	if (PersistentLevel && Actor != nullptr && !PersistentLevel->Actors.Contains(Actor))
	{
		PersistentLevel->Actors.Add(Actor);
		Primitives->AddActor(Actor);
		ActorsByName[Actor->GetFName()].push_back(Actor);
		// Filed under its exact class; lookups by a base class go through the classes and test
		// each.
		ActorsByClass[Actor->GetClass()].push_back(Actor);
	}
	// Outside the check above because AddController looks for duplicates itself.
	if (APlayerController* PC = Cast<APlayerController>(Actor))
	{
		AddController(PC);
	}
}

void UWorld::PrimitiveAdded(UPrimitiveComponent* Primitive)
{
	Primitives->AddComponent(Primitive);
}

void UWorld::PrimitiveRemoved(UActorComponent* Primitive)
{
	Primitives->RemoveComponent(Primitive);
}

void UWorld::UnregisterActor(AActor* Actor)
{
	if (PersistentLevel)
	{
		PersistentLevel->Actors.Remove(Actor);
	}
	Primitives->RemoveActor(Actor);
	if (Actor != nullptr)
	{
		// Takes the actor out of one index and drops a key whose list is empty. The key is read
		// from the actor now, so it must still be the one it was registered under.
		auto Drop = [Actor](auto& Map, const auto& Key) {
			const auto Found = Map.find(Key);
			if (Found != Map.end())
			{
				std::vector<AActor*>& List = Found->second;
				List.erase(std::remove(List.begin(), List.end(), Actor), List.end());
				if (List.empty())
				{
					Map.erase(Found);
				}
			}
		};
		Drop(ActorsByName, Actor->GetFName());
		Drop(ActorsByClass, Actor->GetClass());
	}
	if (AController* C = Cast<AController>(Actor))
	{
		RemoveController(C);
	}
}

// Ends the actor's play, takes it out of the world and marks it as garbage. The memory is freed by
// a later collection, so pointers held during the same frame can still be tested with IsValid.
bool UWorld::DestroyActor(AActor* Actor, bool bNetForce, bool bShouldModifyLevel)
{
	if (Actor == nullptr || Actor->bActorIsBeingDestroyed || Actor->IsGarbage())
	{
		return false;
	}
	// Set before any hook runs: a hook that destroys the same actor again gets false instead of
	// starting over.
	Actor->bActorIsBeingDestroyed = true;
	Actor->DispatchEndPlay(EEndPlayReason::Destroyed);
	Actor->Destroyed();
	Actor->OnDestroyed.Broadcast(Actor);
	// After the hooks, which still find the actor in the level's list; the lookups by name and
	// class already leave it out because of the flag.
	UnregisterActor(Actor);
	if (USceneComponent* Root = Actor->GetRootComponent())
	{
		Root->DetachFromComponent(FDetachmentTransformRules::KeepWorldTransform);
	}
	// Also after the hooks, so timers they set for the actor are cleared too.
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
	// Set before the walks, so an actor spawned during them begins play in its own spawn.
	bBegunPlay = true;
	// Every component of the level is ready (auto-activating ones active) before the first
	// actor begins play, so that BeginPlay may change what another actor's components do.
	for (int32 I = 0; PersistentLevel && I < PersistentLevel->Actors.Num(); ++I)
	{
		// Read by index with the count checked each time, because the calls below may add to the
		// list and would invalidate an iterator.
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
	// Set first, so nothing can be spawned by an actor that is ending its play.
	bEnded = true;
	// A copy, since EndPlay may destroy actors and change the level's list.
	const TArray<AActor*> Actors = PersistentLevel ? PersistentLevel->Actors : TArray<AActor*>();
	for (AActor* A : Actors)
	{
		if (A != nullptr && IsValid(A))
		{
			A->DispatchEndPlay(Reason);
		}
	}
	// A second walk, so that while actors end their play the others are not yet marked as garbage
	// by it.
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
	Primitives->Clear();
	ActorsByName.clear();
	ActorsByClass.clear();
	PlayerControllers.Empty();
	// Clearing a list that is running only marks its entries, so this may be called from one of
	// its steps.
	MovementSteps.Clear();
	CameraSteps.Clear();
	WidgetSteps.Clear();
	delete TimerManager;
	TimerManager = new FTimerManager();
	// Everything made inside the world (its level, actors, widgets made for its controllers...)
	// goes with it at the next collection.
	MarkAsGarbage();
}

void UWorld::FStepList::Add(int32 Id, FFrameStep Step)
{
	// Allocated one by one: a step that adds another may make the vector grow, and the running
	// entry must not move.
	auto Entry = std::make_unique<FEntry>();
	Entry->Id = Id;
	Entry->Step = MoveTemp(Step);
	Entries.push_back(MoveTemp(Entry));
}

void UWorld::FStepList::Remove(int32 Id)
{
	// Ids grow, so the list is in id order.
	const auto It = std::lower_bound(Entries.begin(), Entries.end(), Id, [](const std::unique_ptr<FEntry>& E, int32 Value) { return E->Id < Value; });
	// An unknown id or one already removed is ignored, so NumRemoved counts an entry once.
	if (It == Entries.end() || (*It)->Id != Id || (*It)->bRemoved)
	{
		return;
	}
	(*It)->bRemoved = true;
	++NumRemoved;
	// Marked entries are swept only outside a run and when they are many. Of 40 entries, 20
	// removed still wait and the 21st triggers the sweep.
	if (RunDepth == 0 && NumRemoved > 16 && NumRemoved * 2 > int32(Entries.size()))
	{
		Sweep();
	}
}

void UWorld::FStepList::Clear()
{
	if (RunDepth == 0)
	{
		Entries.clear();
		NumRemoved = 0;
		return;
	}
	// A step that ends the world is still running: its body goes after the run.
	for (const std::unique_ptr<FEntry>& E : Entries)
	{
		if (!E->bRemoved)
		{
			E->bRemoved = true;
			++NumRemoved;
		}
	}
}

void UWorld::FStepList::Sweep()
{
	// The remaining entries keep their order, which the binary search in Remove depends on.
	Entries.erase(std::remove_if(Entries.begin(), Entries.end(), [](const std::unique_ptr<FEntry>& E) { return E->bRemoved; }), Entries.end());
	NumRemoved = 0;
}

// Calls each step once, in the order they were added. Entries are only marked while it runs, so
// indexes stay put even if a step removes itself, removes others or starts another run.
void UWorld::FStepList::Run(float DeltaSeconds)
{
	// Taken before the first call, so steps added during the run wait for the next one.
	const size_t Count = Entries.size();
	++RunDepth;
	for (size_t I = 0; I < Count && I < Entries.size(); ++I)
	{
		FEntry* E = Entries[I].get();
		if (E->bRemoved)
		{
			continue;
		}
		// A step asks for its own removal by returning false. The second test keeps it from being
		// counted twice when it was already removed during its call.
		if (!E->Step(DeltaSeconds) && !E->bRemoved)
		{
			E->bRemoved = true;
			++NumRemoved;
		}
	}
	--RunDepth;
	// Only the outermost run sweeps, as an inner one would shift the entries its caller is
	// walking.
	if (RunDepth == 0 && NumRemoved > 0)
	{
		Sweep();
	}
}

void UWorld::Tick(ELevelTick TickType, float DeltaSeconds)
{
	if (bEnded)
	{
		return;
	}
	// Lowers the depth on every way out, including the early returns.
	struct FTickScope
	{
		int32& Depth;
		explicit FTickScope(int32& In) : Depth(In) { ++Depth; }
		~FTickScope() { --Depth; }
	} Scope(TickDepth);
	++FrameNumber;
	DeltaTimeSeconds = DeltaSeconds;
	// Runs on while paused, unlike the game time below.
	RealTimeSeconds += DeltaSeconds;
	if (!bPaused)
	{
		TimeSeconds += DeltaSeconds;
		UnpausedTimeSeconds += DeltaSeconds;
	}

	// The lists as they were when the frame began, copied into buffers kept from frame to frame
	// (a frame run from inside a frame gets its own).
	TArray<TWeakObjectPtr<APlayerController>> OwnControllers;
	TArray<AActor*> OwnActors;
	// An inner frame must not reset the shared buffers, because the outer frame is still walking
	// them.
	TArray<TWeakObjectPtr<APlayerController>>& Controllers = TickDepth > 1 ? OwnControllers : TickControllers;
	TArray<AActor*>& Actors = TickDepth > 1 ? OwnActors : TickActors;
	Controllers.Reset();
	Controllers.Append(PlayerControllers);
	Actors.Reset();
	if (PersistentLevel)
	{
		Actors.Append(PersistentLevel->Actors);
	}

	// 1. Input: controllers run what their input triggered (also while paused).
	for (const TWeakObjectPtr<APlayerController>& PC : Controllers)
	{
		// The pointers are weak, so a controller that has been destroyed is skipped.
		if (APlayerController* Controller = PC.Get())
		{
			Controller->PlayerTick(DeltaSeconds);
		}
	}

	// 2. Actors in spawn order, each followed by its components.
	for (AActor* A : Actors)
	{
		// The previous actor's tick may have ended the world, in which case none of the later
		// stages may run.
		if (bEnded)
		{
			return;
		}
		// The copied list can hold actors destroyed earlier in this frame; they are marked as
		// garbage and passed over.
		if (A != nullptr && IsValid(A))
		{
			// The actor is told about the pause rather than skipped, so it is decided further down
			// what still ticks.
			A->DispatchTick(DeltaSeconds, bPaused);
		}
	}

	// 3. Movement, then the overlap events of where things now stand.
	if (!bPaused)
	{
		MovementSteps.Run(DeltaSeconds);
		// A movement step may also have ended the world.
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
		CameraSteps.Run(DeltaSeconds);
	}
	if (!bEnded)
	{
		WidgetSteps.Run(DeltaSeconds);
	}

	// 7. What died this frame is freed, and on a schedule of game time whatever nothing reaches.
	const double Interval = GEngine != nullptr ? double(GEngine->TimeBetweenGarbageCollections) : 60.0;
	// The interval is 60 seconds when there is no engine. Game time stands still during a pause,
	// so then only pending garbage can bring on a collection.
	if (HasPendingGarbage() || TimeSeconds - LastGarbageCollectionTime >= Interval)
	{
		CollectGarbage();
		LastGarbageCollectionTime = TimeSeconds;
	}
}

// Returns an array of its own, so the caller may spawn or destroy actors while going through it.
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

namespace
{
	bool IsLiveActor(const AActor* A)
	{
		return A != nullptr && IsValid(A) && !A->IsActorBeingDestroyed();
	}
}

AActor* UWorld::FindActorByName(FName Name) const
{
	const auto Found = ActorsByName.find(Name);
	if (Found != ActorsByName.end())
	{
		for (AActor* A : Found->second)
		{
			// A dying actor can still be listed under the name, so the first entry is not
			// necessarily the answer.
			if (IsLiveActor(A))
			{
				return A;
			}
		}
	}
	return nullptr;
}

AActor* UWorld::FindActorOfClass(const UClass* Class) const
{
	if (Class == nullptr)
	{
		return nullptr;
	}
	// The first live actor of each matching class; of those, the one spawned first.
	AActor* Best = nullptr;
	// The index is kept by class and says nothing of order between classes, so the registry's
	// numbers decide: of orders 7 and 3, 3 wins.
	uint32 BestOrder = 0;
	for (const auto& Entry : ActorsByClass)
	{
		if (!Entry.first->IsChildOf(Class))
		{
			continue;
		}
		for (AActor* A : Entry.second)
		{
			if (IsLiveActor(A))
			{
				const uint32 Order = Primitives->GetActorOrder(A);
				if (Best == nullptr || Order < BestOrder)
				{
					Best = A;
					BestOrder = Order;
				}
				// Each class list is in registration order, so its first live actor is the only
				// candidate.
				break;
			}
		}
	}
	return Best;
}

void UWorld::GetActorsOfClass(const UClass* Class, TArray<AActor*>& OutActors) const
{
	OutActors.Reset();
	if (Class == nullptr)
	{
		return;
	}
	// Gathered class by class together with their order, then sorted, so actors of different
	// subclasses come out in spawn order.
	std::vector<std::pair<uint32, AActor*>> Found;
	for (const auto& Entry : ActorsByClass)
	{
		if (Entry.first->IsChildOf(Class))
		{
			for (AActor* A : Entry.second)
			{
				if (IsLiveActor(A))
				{
					Found.emplace_back(Primitives->GetActorOrder(A), A);
				}
			}
		}
	}
	std::sort(Found.begin(), Found.end(), [](const auto& X, const auto& Y) { return X.first < Y.first; });
	OutActors.Reserve(int32(Found.size()));
	for (const auto& Entry : Found)
	{
		OutActors.Add(Entry.second);
	}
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
		// A controller can arrive here more than once, and a second entry would tick it twice a
		// frame.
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
	// Entries whose controller no longer exists are cleared out on the same occasion.
	PlayerControllers.RemoveAll([Controller](const TWeakObjectPtr<APlayerController>& PC) {
		return !PC.IsValid() || static_cast<AController*>(PC.Get()) == Controller;
	});
}

int32 UWorld::AddMovementStep(FFrameStep Step)
{
	// One counter serves the movement, camera and widget lists. It only grows, which keeps each
	// list sorted by id, though with gaps.
	const int32 Id = NextStepId++;
	MovementSteps.Add(Id, MoveTemp(Step));
	return Id;
}

void UWorld::RemoveMovementStep(int32 Id)
{
	// An id from another list is not found here and changes nothing.
	MovementSteps.Remove(Id);
}

int32 UWorld::AddCameraStep(FFrameStep Step)
{
	// The caller needs this id to remove the step, unless the step ends itself by returning false.
	const int32 Id = NextStepId++;
	CameraSteps.Add(Id, MoveTemp(Step));
	return Id;
}

void UWorld::RemoveCameraStep(int32 Id)
{
	CameraSteps.Remove(Id);
}

int32 UWorld::AddWidgetStep(FFrameStep Step)
{
	const int32 Id = NextStepId++;
	// Widget steps run last in the frame, after the cameras, and also while paused.
	WidgetSteps.Add(Id, MoveTemp(Step));
	return Id;
}

void UWorld::RemoveWidgetStep(int32 Id)
{
	WidgetSteps.Remove(Id);
}
