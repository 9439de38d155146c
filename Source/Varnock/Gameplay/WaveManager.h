#pragma once

#include "CoreMinimal.h"
#include "GameFramework/Actor.h"
#include "Engine/DataTable.h"
#include "Engine/TimerHandle.h"
#include "Gameplay/Enemy.h"
#include "Gameplay/Spawner.h"
#include "Gameplay/MortierSpawner.h"
#include "WaveManager.generated.h"

class IConsoleObject;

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

// Runs the waves of a play level: counts the wave up, arms the spawners with the wave's row,
// spawns their enemies in capped passes on a timer, tracks every enemy it spawned until its death
// is reported, and announces the start and the end of each wave. Registers "KillWave".
//
// Spawners, PendingInactiveSpawners and InactiveSpawners are parallel: slot i of each (and entry
// i of a row's EnemyPerSpawners) belongs to the same spawner, which sits in InactiveSpawners while
// idle, in Spawners while armed, and also in PendingInactiveSpawners once finished until it is put
// back at the end of the spawn pass.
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

	// A spawn pass spawns only while fewer enemies than this are tracked.
	UPROPERTY(EditAnywhere, BlueprintReadOnly)
	uint8 MaxAIActivated = 30;

	// The tracked enemies, in spawn order.
	UPROPERTY(EditAnywhere, BlueprintReadOnly)
	TArray<AEnemy*> AllEnemyActiv;

	// Enemies whose death was reported since the last tick.
	UPROPERTY(EditAnywhere, BlueprintReadOnly)
	TArray<AEnemy*> EnemyPendingDelete;

	// The armed spawners, null where a slot is not armed. Sized at BeginPlay.
	UPROPERTY(EditAnywhere, BlueprintReadWrite)
	TArray<ASpawner*> Spawners;

	// Spawners that finished during the current spawn pass. Sized at BeginPlay.
	UPROPERTY(EditAnywhere, BlueprintReadWrite)
	TArray<ASpawner*> PendingInactiveSpawners;

	// Content lists every spawner of the level here, in the order the wave rows index.
	UPROPERTY(EditAnywhere, BlueprintReadWrite)
	TArray<ASpawner*> InactiveSpawners;

	// In the order the rows' Mortars flags index.
	UPROPERTY(EditAnywhere, BlueprintReadWrite)
	TArray<AMortierSpawner*> MortarsSpawner;

	// Enemies of the armed spawners not spawned yet.
	UPROPERTY(VisibleAnywhere, BlueprintReadOnly)
	uint8 LeftEnemyToSpawn = 0;

	FTimerHandle SpawnTimerHandle;

	UPROPERTY(EditAnywhere, BlueprintReadOnly)
	float SpawnTimer = 1.0f;

	// Tracked enemies plus enemies left to spawn, recomputed every tick.
	UPROPERTY(EditAnywhere, BlueprintReadWrite)
	int32 TotalEnemieThisRound = 0;

	UPROPERTY(BlueprintAssignable)
	FWaveSignature OnWaveEnded;

	UPROPERTY(BlueprintAssignable)
	FWaveSignature OnWaveStarted;

	// From the first spawn pass of a wave until a pass finds nothing left to spawn.
	bool bIsSpawning = false;

	// Starts the next wave.
	UFUNCTION(BlueprintCallable)
	void ActivateSpawner();

	void BeginPlay() override;
	void Tick(float DeltaSeconds) override;
	void EndPlay(const EEndPlayReason::Type EndPlayReason) override;

protected:
	// Tuning kept for content; the native waves do not read it.
	UPROPERTY(EditAnywhere, BlueprintReadWrite)
	uint8 MaxAiToUpdatePerFrame = 10;

	// Bound to each spawned enemy's death: queues it for removal in the next tick.
	UFUNCTION()
	void FreeActiveAiSlot(const AActor* DeadActor);

	// Bound to each armed spawner's end of queue.
	UFUNCTION()
	void FreeActiveSpawnerSlot(ASpawner* DeactivatedSpawner);

private:
	// Reads the wave's row, arms the spawners with their shares and spawns the mortar enemies.
	void StartWave();
	// One spawn pass, then the timer of the next while enemies are left to spawn.
	void ActivateAiSlots();
	// Finished spawners go back to their slots in InactiveSpawners.
	void PutBackFinishedSpawners();
	// Every spawner still armed goes back to its slot in InactiveSpawners.
	void PutBackArmedSpawners();
	// Every tracked enemy that still exists takes 1000 damage.
	void KillWave();
	void Track(AEnemy* Enemy);

	IConsoleObject* KillWaveCommand = nullptr;
};
