#pragma once

#include "CoreMinimal.h"
#include "UObject/Object.h"
#include "UObject/Casts.h"
#include "Engine/EngineTypes.h"
#include "GameFramework/Actor.h"
#include "Engine/CollisionQueryParams.h"
#include "Sound/RecordedSound.h"

#include <memory>
#include <unordered_map>
#include <vector>

#include "World.generated.h"

class ULevel;
class AGameModeBase;
class APlayerController;
class AController;
class APawn;
class FTimerManager;
class UGameInstance;
class UPrimitiveComponent;
class FPrimitiveRegistry;

struct FActorSpawnParameters
{
	FName Name;
	AActor* Template = nullptr;
	AActor* Owner = nullptr;
	APawn* Instigator = nullptr;
	ULevel* OverrideLevel = nullptr;
	ESpawnActorCollisionHandlingMethod SpawnCollisionHandlingOverride = ESpawnActorCollisionHandlingMethod::Undefined;
	// Spawned without BeginPlay; the caller finishes it with FinishSpawning.
	bool bDeferConstruction = false;
	bool bNoFail = false;
	EObjectFlags ObjectFlags = RF_NoFlags;
};

// One game world: its actors, its time, its timers and the game framework that runs it. A frame
// (Tick) runs, in order: player input, actor and component ticks in spawn order, the movement
// and overlap step, timers and life spans, camera managers, then garbage collection when
// anything died (or the engine's schedule says so). Game time stops while the game is paused.
UCLASS()
class UWorld : public UObject
{
	GENERATED_BODY()

public:
	UWorld();
	~UWorld() override;

	// A world made for play: its level, timer manager and time. The name is the map's name.
	static UWorld* CreateWorld(const FString& MapPackagePath, UGameInstance* GameInstance = nullptr);

	UWorld* GetWorld() const override { return const_cast<UWorld*>(this); }
	ULevel* GetCurrentLevel() const { return PersistentLevel; }
	FString GetMapName() const { return GetName(); }

	// Spawning. Null for a null or abstract class, a class that is not an actor, or a spawn refused
	// because the spot is blocked. When the world has begun play the new actor's BeginPlay runs
	// inside the call.
	AActor* SpawnActor(UClass* Class, const FVector* Location = nullptr, const FRotator* Rotation = nullptr, const FActorSpawnParameters& SpawnParameters = FActorSpawnParameters());
	AActor* SpawnActor(UClass* Class, const FTransform* Transform, const FActorSpawnParameters& SpawnParameters = FActorSpawnParameters());
	AActor* SpawnActorAbsolute(UClass* Class, const FTransform& AbsoluteTransform, const FActorSpawnParameters& SpawnParameters = FActorSpawnParameters());

	template <typename T>
	T* SpawnActor(const FActorSpawnParameters& SpawnParameters = FActorSpawnParameters())
	{
		return Cast<T>(SpawnActor(T::StaticClass(), static_cast<const FVector*>(nullptr), nullptr, SpawnParameters));
	}
	template <typename T>
	T* SpawnActor(const FVector& Location, const FRotator& Rotation, const FActorSpawnParameters& SpawnParameters = FActorSpawnParameters())
	{
		return Cast<T>(SpawnActor(T::StaticClass(), &Location, &Rotation, SpawnParameters));
	}
	template <typename T>
	T* SpawnActor(UClass* Class, const FVector& Location, const FRotator& Rotation, const FActorSpawnParameters& SpawnParameters = FActorSpawnParameters())
	{
		return Cast<T>(SpawnActor(Class, &Location, &Rotation, SpawnParameters));
	}
	template <typename T>
	T* SpawnActor(UClass* Class, const FTransform& Transform, const FActorSpawnParameters& SpawnParameters = FActorSpawnParameters())
	{
		return Cast<T>(SpawnActor(Class, &Transform, SpawnParameters));
	}
	template <typename T>
	T* SpawnActor(UClass* Class, const FActorSpawnParameters& SpawnParameters = FActorSpawnParameters())
	{
		return Cast<T>(SpawnActor(Class, static_cast<const FVector*>(nullptr), nullptr, SpawnParameters));
	}
	template <typename T>
	T* SpawnActorDeferred(UClass* Class, const FTransform& Transform, AActor* Owner = nullptr, APawn* Instigator = nullptr,
		ESpawnActorCollisionHandlingMethod Handling = ESpawnActorCollisionHandlingMethod::Undefined)
	{
		FActorSpawnParameters P;
		P.Owner = Owner;
		P.Instigator = Instigator;
		P.SpawnCollisionHandlingOverride = Handling;
		P.bDeferConstruction = true;
		return Cast<T>(SpawnActor(Class, &Transform, P));
	}
	// Ends a deferred spawn: the actor begins play if the world has.
	void FinishSpawningActor(AActor* Actor);

	// Tests the spot a new actor would stand on (its root a sphere of the radius). The default
	// asks every primitive in the world; tests may install their own answer.
	bool EncroachingBlockingGeometry(const FVector& Location, float Radius) const;
	TFunction<bool(UClass* Class, const FTransform& Transform)> SpawnBlockedOverride;

	// Destroys an actor: EndPlay at once, then garbage. False when already on its way out.
	bool DestroyActor(AActor* Actor, bool bNetForce = false, bool bShouldModifyLevel = true);

	// Play: first every actor's components are made ready (auto-activating ones become active),
	// then every actor begins play in spawn order, each followed by its components.
	void BeginPlay();
	bool HasBegunPlay() const { return bBegunPlay; }
	// Ends play for every actor (level change, shutdown, test teardown) and marks the world and
	// everything in it as garbage.
	void EndWorld(EEndPlayReason::Type Reason = EEndPlayReason::LevelTransition);
	bool HasEnded() const { return bEnded; }

	// One frame of DeltaSeconds.
	void Tick(ELevelTick TickType, float DeltaSeconds);
	// True while Tick runs.
	bool IsInTick() const { return TickDepth > 0; }

	// Time.
	double GetTimeSeconds() const { return TimeSeconds; }
	double GetRealTimeSeconds() const { return RealTimeSeconds; }
	double GetUnpausedTimeSeconds() const { return UnpausedTimeSeconds; }
	float GetDeltaSeconds() const { return DeltaTimeSeconds; }
	bool IsPaused() const { return bPaused; }
	void SetPaused(bool bInPaused) { bPaused = bInPaused; }

	FTimerManager& GetTimerManager() const { return *TimerManager; }

	// Actors in spawn order; actors on their way out are left out.
	TArray<AActor*> GetActors() const;
	template <typename T>
	TArray<T*> GetActorsOfClass() const
	{
		TArray<AActor*> Found;
		GetActorsOfClass(T::StaticClass(), Found);
		TArray<T*> Out;
		Out.Reserve(Found.Num());
		for (AActor* A : Found)
		{
			Out.Add(static_cast<T*>(A));
		}
		return Out;
	}
	// The live actors of the class (or a child of it) in spawn order, and the first of them;
	// found through the actors kept by class, not by walking every actor.
	void GetActorsOfClass(const UClass* Class, TArray<AActor*>& OutActors) const;
	AActor* FindActorOfClass(const UClass* Class) const;
	AActor* FindActorByName(FName Name) const;

	// The game framework.
	AGameModeBase* GetAuthGameMode() const { return AuthorityGameMode; }
	template <typename T>
	T* GetAuthGameMode() const { return Cast<T>(GetAuthGameMode()); }
	void SetGameMode(AGameModeBase* GameMode) { AuthorityGameMode = GameMode; }
	APlayerController* GetFirstPlayerController() const;
	const TArray<TWeakObjectPtr<APlayerController>>& GetPlayerControllers() const { return PlayerControllers; }
	void AddController(AController* Controller);
	void RemoveController(AController* Controller);
	UGameInstance* GetGameInstance() const { return OwningGameInstance; }
	void SetGameInstance(UGameInstance* In) { OwningGameInstance = In; }

	// Below this height characters fall out of the world.
	UPROPERTY(EditAnywhere)
	float KillZ = -1048575.0f;

	// Work that runs once per frame at the movement step (character movement, overlaps), added by
	// the systems that need it; each returns false to be removed.
	using FFrameStep = TFunction<bool(float DeltaSeconds)>;
	int32 AddMovementStep(FFrameStep Step);
	void RemoveMovementStep(int32 Id);
	// Work at the camera step (camera managers).
	int32 AddCameraStep(FFrameStep Step);
	void RemoveCameraStep(int32 Id);
	// Work at the widget step; runs also while paused.
	int32 AddWidgetStep(FFrameStep Step);
	void RemoveWidgetStep(int32 Id);

	// Called by spawning; public for the content loader, which places a level's actors.
	void RegisterActor(AActor* Actor);
	void UnregisterActor(AActor* Actor);
	// Called when a primitive is made for an actor of the world (once it is constructed) or taken
	// from one.
	void PrimitiveAdded(UPrimitiveComponent* Primitive);
	void PrimitiveRemoved(UActorComponent* Primitive);

	int32 GetFrameNumber() const { return FrameNumber; }

	// Collision queries. They meet the simple shapes of the primitives of live actors (spheres,
	// capsules, boxes; a primitive without a shape is never met) whose query collision is on and
	// that the params do not ignore; actors are taken in spawn order and an actor's components in
	// creation order, so equal results come in that order. A trace by channel is blocked by a
	// primitive as far as both the primitive's response to the channel and the query's response
	// to the primitive's object type allow (the weaker wins). A query that starts touching a shape
	// meets it at distance 0, bStartPenetrating set. Sweeps move a sphere; a box or capsule sweeps
	// as the sphere that holds it. On a miss the hit result is reset (keeping the trace ends).
	bool LineTraceSingleByChannel(FHitResult& OutHit, const FVector& Start, const FVector& End, ECollisionChannel TraceChannel,
		const FCollisionQueryParams& Params = FCollisionQueryParams::DefaultQueryParam,
		const FCollisionResponseParams& ResponseParam = FCollisionResponseParams::DefaultResponseParam) const;
	// Every overlapping primitive met before the first blocking one, nearest first, then that one.
	// True when a blocking primitive was met.
	bool LineTraceMultiByChannel(TArray<FHitResult>& OutHits, const FVector& Start, const FVector& End, ECollisionChannel TraceChannel,
		const FCollisionQueryParams& Params = FCollisionQueryParams::DefaultQueryParam,
		const FCollisionResponseParams& ResponseParam = FCollisionResponseParams::DefaultResponseParam) const;
	bool SweepSingleByChannel(FHitResult& OutHit, const FVector& Start, const FVector& End, const FQuat& Rot, ECollisionChannel TraceChannel,
		const FCollisionShape& CollisionShape, const FCollisionQueryParams& Params = FCollisionQueryParams::DefaultQueryParam,
		const FCollisionResponseParams& ResponseParam = FCollisionResponseParams::DefaultResponseParam) const;
	// The nearest primitive of one of the object types.
	bool LineTraceSingleByObjectType(FHitResult& OutHit, const FVector& Start, const FVector& End, const FCollisionObjectQueryParams& ObjectQueryParams,
		const FCollisionQueryParams& Params = FCollisionQueryParams::DefaultQueryParam) const;
	// Every primitive of one of the object types that the shape overlaps. True when any.
	bool OverlapMultiByObjectType(TArray<FOverlapResult>& OutOverlaps, const FVector& Pos, const FQuat& Rot, const FCollisionObjectQueryParams& ObjectQueryParams,
		const FCollisionShape& CollisionShape, const FCollisionQueryParams& Params = FCollisionQueryParams::DefaultQueryParam) const;
	// Every primitive that overlaps or blocks the channel and that the shape overlaps. True when
	// one of them blocks.
	bool OverlapMultiByChannel(TArray<FOverlapResult>& OutOverlaps, const FVector& Pos, const FQuat& Rot, ECollisionChannel TraceChannel,
		const FCollisionShape& CollisionShape, const FCollisionQueryParams& Params = FCollisionQueryParams::DefaultQueryParam,
		const FCollisionResponseParams& ResponseParam = FCollisionResponseParams::DefaultResponseParam) const;

	// Overlap events. At the movement step of every frame, after the movement itself, the world
	// compares which pairs of primitives overlap with the frame before and raises begin events for
	// the pairs that start (moved into each other, spawned inside, collision or overlap events just
	// turned on) and end events for those that stop. Two primitives of different actors that have
	// begun play form a pair when both have a shape, query collision on (their actor's collision
	// too) and overlap events on, each responds to the other's object type with Overlap or Block,
	// not both with Block (the weaker response must be Overlap), and their shapes overlap.
	// Ending pairs come before beginning ones; each group runs in a fixed order: by the first
	// primitive's actor (spawn order) and the primitive (creation order), then the second's. For
	// one pair: OnComponentBegin/EndOverlap on the first primitive, then on the second, each with
	// the other; then, when it is the first pair of the two actors to start (or the last to stop),
	// NotifyActorBegin/EndOverlap and OnActorBegin/EndOverlap on the first actor, then the second.
	// Once either actor of a pair is on its way out (destroyed, also by a handler of the same
	// pair), the pair ends silently: no further events of it, to either side.
	// The primitives that overlap this one as of the last update, in event order.
	TArray<UPrimitiveComponent*> GetOverlappingComponents(const UPrimitiveComponent* Component) const;
	// How many pairs overlapped at the last update.
	int32 GetNumOverlapPairs() const { return OverlapPairs.Num(); }
	// How many collision queries (traces, sweeps, overlap tests) this world has answered.
	int64 GetNumQueries() const { return NumQueries; }

	// Sounds played in this world, in the order they were played (UGameplayStatics::PlaySound*).
	void RecordSound(const FRecordedSound& Sound) { RecordedSounds.Add(Sound); }
	const TArray<FRecordedSound>& GetRecordedSounds() const { return RecordedSounds; }
	void ClearRecordedSounds() { RecordedSounds.Reset(); }

private:
	TArray<FRecordedSound> RecordedSounds;

	UPROPERTY()
	TObjectPtr<ULevel> PersistentLevel;
	UPROPERTY()
	TObjectPtr<AGameModeBase> AuthorityGameMode;
	UPROPERTY()
	TObjectPtr<UGameInstance> OwningGameInstance;

	TArray<TWeakObjectPtr<APlayerController>> PlayerControllers;
	FTimerManager* TimerManager = nullptr;
	// The steps of one stage in the order added (so by id). Each step keeps its place in memory
	// while it runs, whatever it adds or removes; removed steps are skipped and swept out once
	// no run is under way. Steps added during a run wait for the next frame.
	struct FStepList
	{
		struct FEntry
		{
			int32 Id = 0;
			FFrameStep Step;
			bool bRemoved = false;
		};
		std::vector<std::unique_ptr<FEntry>> Entries;
		int32 NumRemoved = 0;
		int32 RunDepth = 0;

		void Add(int32 Id, FFrameStep Step);
		void Remove(int32 Id);
		void Clear();
		void Run(float DeltaSeconds);
		void Sweep();
	};
	FStepList MovementSteps;
	FStepList CameraSteps;
	FStepList WidgetSteps;
	int32 NextStepId = 1;
	// The pairs of primitives that overlapped at the last overlap update.
	struct FOverlapPair
	{
		TWeakObjectPtr<UPrimitiveComponent> First;
		TWeakObjectPtr<UPrimitiveComponent> Second;
	};
	TArray<FOverlapPair> OverlapPairs;
	void UpdateOverlaps();
	AActor* SpawnActorInternal(UClass* Class, const FVector& Location, const FRotator& Rotation, const FVector& Scale, const FActorSpawnParameters& SpawnParameters);

	mutable int64 NumQueries = 0;
	// What a frame walks, copied at its start into buffers kept between frames.
	TArray<TWeakObjectPtr<APlayerController>> TickControllers;
	TArray<AActor*> TickActors;
	// The level's actors by name and by class, each list in spawn order, kept as actors come and go.
	std::unordered_map<FName, std::vector<AActor*>> ActorsByName;
	std::unordered_map<const UClass*, std::vector<AActor*>> ActorsByClass;
	// Every primitive of the world's actors, by place, for the queries and the overlap update.
	FPrimitiveRegistry* Primitives = nullptr;

	double TimeSeconds = 0.0;
	double LastGarbageCollectionTime = 0.0;
	double RealTimeSeconds = 0.0;
	double UnpausedTimeSeconds = 0.0;
	float DeltaTimeSeconds = 0.0f;
	int32 FrameNumber = 0;
	int32 TickDepth = 0;
	bool bBegunPlay = false;
	bool bEnded = false;
	bool bPaused = false;
};
