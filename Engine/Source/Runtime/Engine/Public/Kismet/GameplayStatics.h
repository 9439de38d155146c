#pragma once

#include "CoreMinimal.h"
#include "Kismet/BlueprintFunctionLibrary.h"
#include "Templates/SubclassOf.h"
#include "UObject/SoftObjectPtr.h"
#include "GameplayStatics.generated.h"

class AActor;
class APawn;
class ACharacter;
class APlayerController;
class APlayerCameraManager;
class AGameModeBase;
class UGameInstance;
class UWorld;
class USoundBase;
class USoundAttenuation;
class USoundConcurrency;
class UInitialActiveSoundParams;

// The game framework reached from any object of a world: player 0, actors by class, time,
// levels. Every function tolerates a null or worldless context and answers none.
UCLASS()
class UGameplayStatics : public UBlueprintFunctionLibrary
{
	GENERATED_BODY()

public:
	UFUNCTION(BlueprintPure)
	static APlayerController* GetPlayerController(const UObject* WorldContextObject, int32 PlayerIndex);
	UFUNCTION(BlueprintPure)
	static APawn* GetPlayerPawn(const UObject* WorldContextObject, int32 PlayerIndex);
	UFUNCTION(BlueprintPure)
	static ACharacter* GetPlayerCharacter(const UObject* WorldContextObject, int32 PlayerIndex);
	// The camera manager of the player's controller, or none.
	UFUNCTION(BlueprintPure)
	static APlayerCameraManager* GetPlayerCameraManager(const UObject* WorldContextObject, int32 PlayerIndex);
	UFUNCTION(BlueprintPure)
	static AGameModeBase* GetGameMode(const UObject* WorldContextObject);
	UFUNCTION(BlueprintPure)
	static UGameInstance* GetGameInstance(const UObject* WorldContextObject);

	// The first live actor of the class in spawn order, or none.
	UFUNCTION(BlueprintCallable)
	static AActor* GetActorOfClass(const UObject* WorldContextObject, TSubclassOf<AActor> ActorClass);
	// Every live actor of the class, in spawn order (OutActors is emptied first).
	UFUNCTION(BlueprintCallable)
	static void GetAllActorsOfClass(const UObject* WorldContextObject, TSubclassOf<AActor> ActorClass, TArray<AActor*>& OutActors);
	UFUNCTION(BlueprintCallable)
	static void GetAllActorsWithTag(const UObject* WorldContextObject, FName Tag, TArray<AActor*>& OutActors);

	// Game time: stops while the game is paused.
	UFUNCTION(BlueprintPure)
	static double GetTimeSeconds(const UObject* WorldContextObject);
	UFUNCTION(BlueprintPure)
	static double GetRealTimeSeconds(const UObject* WorldContextObject);
	UFUNCTION(BlueprintPure)
	static double GetUnpausedTimeSeconds(const UObject* WorldContextObject);
	UFUNCTION(BlueprintPure)
	static float GetWorldDeltaSeconds(const UObject* WorldContextObject);

	UFUNCTION(BlueprintCallable)
	static bool SetGamePaused(const UObject* WorldContextObject, bool bPaused);
	UFUNCTION(BlueprintPure)
	static bool IsGamePaused(const UObject* WorldContextObject);

	// The current level's name ("PlayLevel"); with bRemovePrefixString the streaming prefix goes.
	UFUNCTION(BlueprintPure)
	static FString GetCurrentLevelName(const UObject* WorldContextObject, bool bRemovePrefixString = true);
	// Travels to the level at the end of the frame.
	UFUNCTION(BlueprintCallable)
	static void OpenLevel(const UObject* WorldContextObject, FName LevelName, bool bAbsolute = true, FString Options = FString());
	static void OpenLevelBySoftObjectPtr(const UObject* WorldContextObject, const TSoftObjectPtr<UWorld>& Level, bool bAbsolute = true, FString Options = FString());

	// Spawning a class's actor that the caller finishes later.
	static AActor* BeginDeferredActorSpawnFromClass(const UObject* WorldContextObject, TSubclassOf<AActor> ActorClass, const FTransform& SpawnTransform,
		uint8 CollisionHandlingOverride = 0, AActor* Owner = nullptr);
	static AActor* FinishSpawningActor(AActor* Actor, const FTransform& SpawnTransform);

	// Sounds. Nothing is heard: each sound played is recorded in the context's world
	// (UWorld::GetRecordedSounds). A null sound or a context without a world plays nothing.
	static void PlaySoundAtLocation(const UObject* WorldContextObject, USoundBase* Sound, FVector Location, FRotator Rotation,
		float VolumeMultiplier = 1.0f, float PitchMultiplier = 1.0f, float StartTime = 0.0f, USoundAttenuation* AttenuationSettings = nullptr,
		USoundConcurrency* ConcurrencySettings = nullptr, const AActor* OwningActor = nullptr, const UInitialActiveSoundParams* InitialParams = nullptr);
	static void PlaySoundAtLocation(const UObject* WorldContextObject, USoundBase* Sound, FVector Location, float VolumeMultiplier = 1.0f,
		float PitchMultiplier = 1.0f, float StartTime = 0.0f, USoundAttenuation* AttenuationSettings = nullptr,
		USoundConcurrency* ConcurrencySettings = nullptr, const UInitialActiveSoundParams* InitialParams = nullptr);
	static void PlaySound2D(const UObject* WorldContextObject, USoundBase* Sound, float VolumeMultiplier = 1.0f, float PitchMultiplier = 1.0f,
		float StartTime = 0.0f, USoundConcurrency* ConcurrencySettings = nullptr, const AActor* OwningActor = nullptr, bool bIsUISound = true);
};
