#pragma once

#include "CoreMinimal.h"
#include "GameFramework/Actor.h"
#include "Engine/DataTable.h"
#include "Engine/TimerHandle.h"
#include "WaveManager.generated.h"

// How many enemies of each type one spawner releases in a wave.
USTRUCT(BlueprintType)
struct FSpawnerDatas
{
	GENERATED_BODY()

	UPROPERTY(EditAnywhere, BlueprintReadWrite)
	int32 TotalToSpawnClassic = 0;
	UPROPERTY(EditAnywhere, BlueprintReadWrite)
	int32 TotalToSpawnSprint = 0;
	UPROPERTY(EditAnywhere, BlueprintReadWrite)
	int32 TotalToSpawnDistance = 0;

	bool operator==(const FSpawnerDatas&) const = default;
};

// A wave's enemies: entry i for the spawner in slot i, and whether mortar spawner i fires.
USTRUCT(BlueprintType)
struct FEnemyPerWave
{
	GENERATED_BODY()

	UPROPERTY(EditAnywhere, BlueprintReadWrite)
	TArray<FSpawnerDatas> EnemyPerSpawners;
	UPROPERTY(EditAnywhere, BlueprintReadWrite)
	TArray<bool> Mortars;
};

// A row of the wave table, named by the wave number ("1", "2", ...).
USTRUCT(BlueprintType)
struct FDataWave : public FTableRowBase
{
	GENERATED_BODY()

	UPROPERTY(EditAnywhere, BlueprintReadWrite)
	FEnemyPerWave EnemyDatas;
};

// An older row layout that content tables still use; the game does not read it.
USTRUCT(BlueprintType)
struct FwaveData : public FTableRowBase
{
	GENERATED_BODY()

	UPROPERTY(EditAnywhere, BlueprintReadWrite)
	int32 Enemy1Spawn1 = 0;
	UPROPERTY(EditAnywhere, BlueprintReadWrite)
	int32 Enemy2Spawn1 = 0;
	UPROPERTY(EditAnywhere, BlueprintReadWrite)
	int32 Enemy3Spawn1 = 0;
	UPROPERTY(EditAnywhere, BlueprintReadWrite)
	int32 Enemy1Spawn2 = 0;
	UPROPERTY(EditAnywhere, BlueprintReadWrite)
	int32 Enemy2Spawn2 = 0;
	UPROPERTY(EditAnywhere, BlueprintReadWrite)
	int32 Enemy3Spawn2 = 0;
	UPROPERTY(EditAnywhere, BlueprintReadWrite)
	int32 Enemy1Spawn3 = 0;
	UPROPERTY(EditAnywhere, BlueprintReadWrite)
	int32 Enemy2Spawn3 = 0;
	UPROPERTY(EditAnywhere, BlueprintReadWrite)
	int32 Enemy3Spawn3 = 0;
	UPROPERTY(EditAnywhere, BlueprintReadWrite)
	int32 MortierSpawn1 = 0;
	UPROPERTY(EditAnywhere, BlueprintReadWrite)
	int32 MortierSpawn2 = 0;
};

DECLARE_DYNAMIC_MULTICAST_DELEGATE(FWaveSignature);

// Runs the waves of a play level and announces their start and end. The spawning itself
// comes with the spawners.
UCLASS()
class AWaveManager : public AActor
{
	GENERATED_BODY()

public:
	AWaveManager();

	UPROPERTY(EditAnywhere, BlueprintReadWrite)
	TObjectPtr<UDataTable> DataWave;

	// 0 before the first wave.
	UPROPERTY(EditAnywhere, BlueprintReadOnly)
	uint8 CurrentWave = 0;

	UPROPERTY(EditAnywhere, BlueprintReadOnly)
	uint8 MaxAIActivated = 30;

	UPROPERTY(VisibleAnywhere, BlueprintReadOnly)
	uint8 LeftEnemyToSpawn = 0;

	FTimerHandle SpawnTimerHandle;

	UPROPERTY(EditAnywhere, BlueprintReadOnly)
	float SpawnTimer = 1.0f;

	UPROPERTY(EditAnywhere, BlueprintReadWrite)
	int32 TotalEnemieThisRound = 0;

	UPROPERTY(BlueprintAssignable)
	FWaveSignature OnWaveEnded;

	UPROPERTY(BlueprintAssignable)
	FWaveSignature OnWaveStarted;

	bool bIsSpawning = false;

	// Starts the next wave.
	UFUNCTION(BlueprintCallable)
	void ActivateSpawner();

protected:
	UPROPERTY(EditAnywhere, BlueprintReadWrite)
	uint8 MaxAiToUpdatePerFrame = 10;

	UFUNCTION()
	void FreeActiveAiSlot(const AActor* DeadActor);
};
