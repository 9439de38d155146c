#pragma once

#include "CoreMinimal.h"
#include "Engine/Engine.h"
#include "Engine/World.h"
#include "GameFramework/GameModeBase.h"
#include "GameFramework/PlayerController.h"
#include "GameFramework/Pawn.h"
#include "UObject/GarbageCollection.h"
#include "Components/SceneComponent.h"
#include "Engine/LocalPlayer.h"

// A game world for one test. The process's engine is made on first use; each FTestWorld makes a
// fresh world, lets the test place actors, starts play with the game mode (and default pawn) the
// test names, advances frames of a chosen step, and ends the world (collecting its garbage) when
// it goes out of scope. The engine runs one world at a time: a new FTestWorld ends the one before.
class FTestWorld
{
public:
	explicit FTestWorld(const FString& MapPackagePath = TEXT("/Game/Maps/TestMap"));
	~FTestWorld();
	FTestWorld(const FTestWorld&) = delete;
	FTestWorld& operator=(const FTestWorld&) = delete;

	UWorld* operator->() const { return World; }
	UWorld* Get() const { return World; }

	// Before play: actors placed as a level would place them.
	template <typename T>
	T* Place(UClass* Class = T::StaticClass(), const FVector& Location = FVector::ZeroVector, const FRotator& Rotation = FRotator::ZeroRotator, FName Name = NAME_None)
	{
		FActorSpawnParameters Params;
		Params.Name = Name;
		return World->SpawnActor<T>(Class, Location, Rotation, Params);
	}

	// Game mode, player 0's controller and pawn, BeginPlay. A null pawn class keeps the game mode's.
	void StartPlay(UClass* GameModeClass = nullptr, UClass* DefaultPawnClass = nullptr, bool bSpawnPlayer = true);

	template <typename T>
	T* Spawn(UClass* Class = T::StaticClass(), const FVector& Location = FVector::ZeroVector, const FRotator& Rotation = FRotator::ZeroRotator,
		const FActorSpawnParameters& Params = FActorSpawnParameters())
	{
		return World->SpawnActor<T>(Class, Location, Rotation, Params);
	}

	// Frames of the engine's own loop while this is the engine's world; after a level change (an
	// "open" during a frame) World is the new level's world.
	void Tick(int32 Frames = 1);
	void AdvanceSeconds(double Seconds);
	float DeltaSeconds = 1.0f / 60.0f;

	APlayerController* GetPlayerController() const;
	APawn* GetPawn() const;

	UWorld* World = nullptr;

private:
	TWeakObjectPtr<UWorld> WeakWorld;
};
