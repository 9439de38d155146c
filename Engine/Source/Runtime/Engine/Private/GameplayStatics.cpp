/*
 * Static helpers that reach the game through any object that knows its world. Each query resolves
 * the world with WorldOf and answers null, zero, false or an empty result when there is none, so
 * callers need no check of their own. Opening a level only leaves a travel request with GEngine.
 * The sound calls fill a FRecordedSound and pass it through RecordSound, which completes it and
 * hands it to the world.
 */
#include "Kismet/GameplayStatics.h"
#include "Engine/Engine.h"
#include "Engine/GameInstance.h"
#include "Engine/World.h"
#include "GameFramework/Character.h"
#include "GameFramework/GameModeBase.h"
#include "GameFramework/PlayerController.h"
#include "Sound/SoundBase.h"
#include "Sound/SoundAttenuation.h"
#include "Sound/SoundConcurrency.h"

static UWorld* WorldOf(const UObject* WorldContextObject)
{
	return WorldContextObject ? WorldContextObject->GetWorld() : nullptr;
}

APlayerController* UGameplayStatics::GetPlayerController(const UObject* WorldContextObject, int32 PlayerIndex)
{
	UWorld* World = WorldOf(WorldContextObject);
	if (World == nullptr)
	{
		return nullptr;
	}
	int32 Index = 0;
	for (const TWeakObjectPtr<APlayerController>& PC : World->GetPlayerControllers())
	{
		if (APlayerController* Controller = PC.Get())
		{
			// Only live controllers are counted. With a dead entry followed by A and B, index 0
			// gives A and index 1 gives B; a negative index matches none.
			if (Index++ == PlayerIndex)
			{
				return Controller;
			}
		}
	}
	return nullptr;
}

APawn* UGameplayStatics::GetPlayerPawn(const UObject* WorldContextObject, int32 PlayerIndex)
{
	APlayerController* PC = GetPlayerController(WorldContextObject, PlayerIndex);
	return PC ? PC->GetPawn() : nullptr;
}

ACharacter* UGameplayStatics::GetPlayerCharacter(const UObject* WorldContextObject, int32 PlayerIndex)
{
	// The cast gives null for a pawn that is not a character, and also when there is no pawn.
	return Cast<ACharacter>(GetPlayerPawn(WorldContextObject, PlayerIndex));
}

AGameModeBase* UGameplayStatics::GetGameMode(const UObject* WorldContextObject)
{
	UWorld* World = WorldOf(WorldContextObject);
	return World ? World->GetAuthGameMode() : nullptr;
}

UGameInstance* UGameplayStatics::GetGameInstance(const UObject* WorldContextObject)
{
	UWorld* World = WorldOf(WorldContextObject);
	return World ? World->GetGameInstance() : nullptr;
}

AActor* UGameplayStatics::GetActorOfClass(const UObject* WorldContextObject, TSubclassOf<AActor> ActorClass)
{
	UWorld* World = WorldOf(WorldContextObject);
	if (World == nullptr || !ActorClass)
	{
		return nullptr;
	}
	// Of several live matches the world returns the one spawned first, subclasses included.
	return World->FindActorOfClass(ActorClass.Get());
}

void UGameplayStatics::GetAllActorsOfClass(const UObject* WorldContextObject, TSubclassOf<AActor> ActorClass, TArray<AActor*>& OutActors)
{
	// Emptied before the checks, so a failed call does not leave the caller with the results of an
	// earlier one.
	OutActors.Reset();
	UWorld* World = WorldOf(WorldContextObject);
	if (World == nullptr || !ActorClass)
	{
		return;
	}
	// The results come in spawn order, also when they belong to different subclasses.
	World->GetActorsOfClass(ActorClass.Get(), OutActors);
}

void UGameplayStatics::GetAllActorsWithTag(const UObject* WorldContextObject, FName Tag, TArray<AActor*>& OutActors)
{
	OutActors.Reset();
	UWorld* World = WorldOf(WorldContextObject);
	// None is refused as a tag, so it cannot be used to ask for untagged actors.
	if (World == nullptr || Tag.IsNone())
	{
		return;
	}
	// GetActors returns its own array of live actors, so actors being destroyed are already left
	// out.
	for (AActor* A : World->GetActors())
	{
		if (A->ActorHasTag(Tag))
		{
			OutActors.Add(A);
		}
	}
}

double UGameplayStatics::GetTimeSeconds(const UObject* WorldContextObject)
{
	UWorld* World = WorldOf(WorldContextObject);
	return World ? World->GetTimeSeconds() : 0.0;
}

double UGameplayStatics::GetRealTimeSeconds(const UObject* WorldContextObject)
{
	UWorld* World = WorldOf(WorldContextObject);
	return World ? World->GetRealTimeSeconds() : 0.0;
}

double UGameplayStatics::GetUnpausedTimeSeconds(const UObject* WorldContextObject)
{
	UWorld* World = WorldOf(WorldContextObject);
	return World ? World->GetUnpausedTimeSeconds() : 0.0;
}

float UGameplayStatics::GetWorldDeltaSeconds(const UObject* WorldContextObject)
{
	UWorld* World = WorldOf(WorldContextObject);
	return World ? World->GetDeltaSeconds() : 0.0f;
}

bool UGameplayStatics::SetGamePaused(const UObject* WorldContextObject, bool bPaused)
{
	UWorld* World = WorldOf(WorldContextObject);
	if (World == nullptr)
	{
		return false;
	}
	World->SetPaused(bPaused);
	// True says that a world was found and told, not that its pause state changed.
	return true;
}

bool UGameplayStatics::IsGamePaused(const UObject* WorldContextObject)
{
	UWorld* World = WorldOf(WorldContextObject);
	return World && World->IsPaused();
}

FString UGameplayStatics::GetCurrentLevelName(const UObject* WorldContextObject, bool bRemovePrefixString)
{
	UWorld* World = WorldOf(WorldContextObject);
	return World ? World->GetName() : FString();
}

void UGameplayStatics::OpenLevel(const UObject* WorldContextObject, FName LevelName, bool bAbsolute, FString Options)
{
	// The request goes to the engine, not to a world, so it is GEngine that has to exist here.
	if (GEngine == nullptr || LevelName.IsNone())
	{
		return;
	}
	FString Map = LevelName.ToString();
	// A bare level name is looked for among the project's maps.
	if (!Map.StartsWith(TEXT("/")) && !Map.EndsWith(TEXT(".json")) && !Map.Contains(TEXT("/")))
	{
		// "Arena" becomes "/Game/Maps/Arena", while "/Game/Other/Arena", "Maps/Arena" and
		// "Arena.json" are passed on as they are.
		Map = TEXT("/Game/Maps/") + Map;
	}
	// The current world is not touched here; the engine just receives the name.
	GEngine->SetPendingTravel(Map);
}

void UGameplayStatics::OpenLevelBySoftObjectPtr(const UObject* WorldContextObject, const TSoftObjectPtr<UWorld>& Level, bool bAbsolute, FString Options)
{
	if (GEngine == nullptr || Level.IsNull())
	{
		return;
	}
	// The package name comes from the soft pointer's path, so the level need not be loaded to
	// travel to it.
	GEngine->SetPendingTravel(Level.GetLongPackageName());
}

// First half of a two-step spawn: the caller can set up the returned actor, then must call
// FinishSpawningActor, or the actor does not begin play through its spawn.
AActor* UGameplayStatics::BeginDeferredActorSpawnFromClass(const UObject* WorldContextObject, TSubclassOf<AActor> ActorClass, const FTransform& SpawnTransform,
	uint8 CollisionHandlingOverride, AActor* Owner)
{
	UWorld* World = WorldOf(WorldContextObject);
	if (World == nullptr)
	{
		return nullptr;
	}
	return World->SpawnActorDeferred<AActor>(ActorClass.Get(), SpawnTransform, Owner, nullptr, ESpawnActorCollisionHandlingMethod(CollisionHandlingOverride));
}

AActor* UGameplayStatics::FinishSpawningActor(AActor* Actor, const FTransform& SpawnTransform)
{
	if (Actor != nullptr)
	{
		// The actor's own world finishes the spawn, so no context object is needed.
		if (UWorld* World = Actor->GetWorld())
		{
			World->FinishSpawningActor(Actor);
		}
	}
	// Returned in either case, null included, so the call can be chained.
	return Actor;
}

DEFINE_LOG_CATEGORY_STATIC(LogAudio, Log, All);

namespace
{
	// Shared end of the sound calls. The caller fills in what is particular to its kind of sound;
	// the fields taken from the sound and the world are set here. Without a world or a sound
	// nothing is recorded.
	void RecordSound(const UObject* WorldContextObject, USoundBase* Sound, FRecordedSound&& Record)
	{
		UWorld* World = WorldOf(WorldContextObject);
		if (World == nullptr || Sound == nullptr)
		{
			return;
		}
		Record.Sound = Sound;
		Record.SoundPath = Sound->GetPathName();
		// The multiplier stays in its own field beside the product: 0.5 on a sound of volume 0.8
		// records 0.5 and 0.4.
		Record.Volume = Record.VolumeMultiplier * Sound->GetVolume();
		// Game time, which stands still while the world is paused; the frame number still advances
		// then.
		Record.WorldTime = World->GetTimeSeconds();
		Record.FrameNumber = World->GetFrameNumber();
		VN_LOG(LogAudio, Verbose, TEXT("Playing %s"), *Record.SoundPath);
		World->RecordSound(Record);
	}
}

void UGameplayStatics::PlaySoundAtLocation(const UObject* WorldContextObject, USoundBase* Sound, FVector Location, FRotator Rotation,
	float VolumeMultiplier, float PitchMultiplier, float StartTime, USoundAttenuation* AttenuationSettings,
	USoundConcurrency* ConcurrencySettings, const AActor* OwningActor, const UInitialActiveSoundParams* InitialParams)
{
	FRecordedSound Record;
	Record.Location = Location;
	Record.Rotation = Rotation;
	Record.VolumeMultiplier = VolumeMultiplier;
	Record.PitchMultiplier = PitchMultiplier;
	Record.StartTime = StartTime;
	Record.Attenuation = AttenuationSettings;
	Record.Concurrency = ConcurrencySettings;
	// The record holds a non-const pointer, so the const of the parameter has to be cast away.
	Record.OwningActor = const_cast<AActor*>(OwningActor);
	RecordSound(WorldContextObject, Sound, MoveTemp(Record));
}

void UGameplayStatics::PlaySoundAtLocation(const UObject* WorldContextObject, USoundBase* Sound, FVector Location, float VolumeMultiplier,
	float PitchMultiplier, float StartTime, USoundAttenuation* AttenuationSettings, USoundConcurrency* ConcurrencySettings,
	const UInitialActiveSoundParams* InitialParams)
{
	// Without a rotation or an owner the sound is recorded with zero rotation and no owning actor.
	PlaySoundAtLocation(WorldContextObject, Sound, Location, FRotator::ZeroRotator, VolumeMultiplier, PitchMultiplier, StartTime,
		AttenuationSettings, ConcurrencySettings, nullptr, InitialParams);
}

void UGameplayStatics::PlaySound2D(const UObject* WorldContextObject, USoundBase* Sound, float VolumeMultiplier, float PitchMultiplier,
	float StartTime, USoundConcurrency* ConcurrencySettings, const AActor* OwningActor, bool bIsUISound)
{
	FRecordedSound Record;
	// Marks the record as having no place in the world; Location, Rotation and Attenuation keep
	// their defaults.
	Record.bIs2D = true;
	Record.bIsUISound = bIsUISound;
	Record.VolumeMultiplier = VolumeMultiplier;
	Record.PitchMultiplier = PitchMultiplier;
	Record.StartTime = StartTime;
	Record.Concurrency = ConcurrencySettings;
	Record.OwningActor = const_cast<AActor*>(OwningActor);
	RecordSound(WorldContextObject, Sound, MoveTemp(Record));
}
