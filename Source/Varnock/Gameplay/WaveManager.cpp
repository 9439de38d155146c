#include "Gameplay/WaveManager.h"
#include "Engine/World.h"
#include "TimerManager.h"
#include "Gameplay/ActorConsoleCommand.h"
#include "HAL/IConsoleManager.h"

#include <limits>

DEFINE_LOG_CATEGORY_STATIC(LogWaveManager, Log, All);

AWaveManager::AWaveManager()
{
	PrimaryActorTick.bCanEverTick = true;
}

void AWaveManager::BeginPlay()
{
	Super::BeginPlay();
	AllEnemyActiv.Reserve(MaxAIActivated);
	EnemyPendingDelete.Reserve(MaxAIActivated / 3);
	Spawners.Reserve(InactiveSpawners.Num());
	PendingInactiveSpawners.Reserve(InactiveSpawners.Num());
	for (int32 i = 0; i < InactiveSpawners.Num(); ++i)
	{
		PendingInactiveSpawners.Add(nullptr);
		Spawners.Add(nullptr);
	}
	KillWaveCommand = RegisterActorConsoleCommand(this, TEXT("KillWave"), TEXT("Kills all the enemies of the wave"),
		[](AWaveManager& Manager) { Manager.KillWave(); });
}

void AWaveManager::EndPlay(const EEndPlayReason::Type EndPlayReason)
{
	// Only the command this manager registered: another manager may hold the name.
	if (KillWaveCommand)
	{
		IConsoleManager::Get().UnregisterConsoleObject(KillWaveCommand);
		KillWaveCommand = nullptr;
	}
	Super::EndPlay(EndPlayReason);
}

void AWaveManager::ActivateSpawner()
{
	++CurrentWave;
	OnWaveStarted.Broadcast();
	StartWave();
	ActivateAiSlots();
}

namespace
{
	// A spawner's share of a wave as it can be played: no negative count, and no more enemies
	// than the wave's count of enemies left (a uint8) still has room for. What the row asks beyond
	// that is dropped, Classic enemies kept first, and the row is named in a warning.
	FSpawnerDatas FitShare(const FSpawnerDatas& Share, int32 Room, int32 WaveNumber, int32 SpawnerIndex)
	{
		FSpawnerDatas Fitted = Share;
		for (int32* Count : {&Fitted.TotalToSpawnClassic, &Fitted.TotalToSpawnSprint, &Fitted.TotalToSpawnDistance})
		{
			*Count = FMath::Clamp(*Count, 0, Room);
			Room -= *Count;
		}
		if (Fitted.TotalToSpawnClassic != Share.TotalToSpawnClassic || Fitted.TotalToSpawnSprint != Share.TotalToSpawnSprint ||
			Fitted.TotalToSpawnDistance != Share.TotalToSpawnDistance)
		{
			VN_LOG(LogWaveManager, Warning,
				TEXT("Wave row \"%d\", spawner %d: the counts %d, %d, %d do not fit (none below 0, at most 255 enemies a wave); playing %d, %d, %d"),
				WaveNumber, SpawnerIndex, Share.TotalToSpawnClassic, Share.TotalToSpawnSprint, Share.TotalToSpawnDistance,
				Fitted.TotalToSpawnClassic, Fitted.TotalToSpawnSprint, Fitted.TotalToSpawnDistance);
		}
		return Fitted;
	}
}

void AWaveManager::StartWave()
{
	const FDataWave* Row = DataWave ? DataWave->FindRow<FDataWave>(FName(FString::Printf(TEXT("%d"), int32(CurrentWave))), FString()) : nullptr;
	if (Row == nullptr)
	{
		return;
	}

	Spawners = InactiveSpawners;
	for (ASpawner*& Slot : InactiveSpawners)
	{
		Slot = nullptr;
	}

	const TArray<FSpawnerDatas>& Shares = Row->EnemyDatas.EnemyPerSpawners;
	for (int32 i = 0; i < Spawners.Num() && i < Shares.Num(); ++i)
	{
		ASpawner* Spawner = Spawners[i];
		if (Spawner == nullptr)
		{
			continue;
		}
		const FSpawnerDatas Share = FitShare(Shares[i], int32(std::numeric_limits<uint8>::max()) - int32(LeftEnemyToSpawn), CurrentWave, i);
		LeftEnemyToSpawn += uint8(Share.TotalToSpawnClassic + Share.TotalToSpawnSprint + Share.TotalToSpawnDistance);
		Spawner->SetupSpawner(Share);
		Spawner->OnSpawnerDeactivatedEvent.AddUniqueDynamic(this, &AWaveManager::FreeActiveSpawnerSlot);
	}

	// Mortar enemies come on top of the cap and of the count left to spawn.
	const TArray<bool>& Mortars = Row->EnemyDatas.Mortars;
	for (int32 i = 0; i < MortarsSpawner.Num() && i < Mortars.Num(); ++i)
	{
		if (Mortars[i] && MortarsSpawner[i] != nullptr)
		{
			if (AEnemy* Mortar = MortarsSpawner[i]->Spawn())
			{
				Track(Mortar);
			}
		}
	}
}

void AWaveManager::ActivateAiSlots()
{
	bIsSpawning = true;

	if (AllEnemyActiv.Num() < int32(MaxAIActivated))
	{
		// At most one enemy per armed spawner; a spawner that cannot spawn is asked again next pass.
		for (int32 i = 0; i < Spawners.Num(); ++i)
		{
			ASpawner* Spawner = Spawners[i];
			if (Spawner == nullptr)
			{
				continue;
			}
			if (AllEnemyActiv.Num() >= int32(MaxAIActivated) || LeftEnemyToSpawn == 0)
			{
				break;
			}
			if (AEnemy* Enemy = Spawner->SpawnEnemy())
			{
				Track(Enemy);
				--LeftEnemyToSpawn;
			}
		}
		PutBackFinishedSpawners();
	}

	if (LeftEnemyToSpawn == 0)
	{
		// Spawners that were never asked (an empty share, a slot past the row's shares) are still
		// armed: put them back too, or no later wave would arm them again.
		PutBackArmedSpawners();
		bIsSpawning = false;
		return;
	}

	GetWorldTimerManager().SetTimer(SpawnTimerHandle, this, &AWaveManager::ActivateAiSlots, SpawnTimer, false);
}

void AWaveManager::Track(AEnemy* Enemy)
{
	Enemy->OnDeathDelegate.AddUniqueDynamic(this, &AWaveManager::FreeActiveAiSlot);
	AllEnemyActiv.Add(Enemy);
}

void AWaveManager::PutBackFinishedSpawners()
{
	for (int32 i = PendingInactiveSpawners.Num() - 1; i >= 0; --i)
	{
		if (ASpawner* Finished = PendingInactiveSpawners[i])
		{
			if (Spawners.IsValidIndex(i))
			{
				Spawners[i] = nullptr;
			}
			if (InactiveSpawners.IsValidIndex(i))
			{
				InactiveSpawners[i] = Finished;
			}
			PendingInactiveSpawners[i] = nullptr;
		}
	}
}

void AWaveManager::PutBackArmedSpawners()
{
	PutBackFinishedSpawners();
	for (int32 i = 0; i < Spawners.Num(); ++i)
	{
		if (Spawners[i] != nullptr && InactiveSpawners.IsValidIndex(i))
		{
			InactiveSpawners[i] = Spawners[i];
			Spawners[i] = nullptr;
		}
	}
}

void AWaveManager::FreeActiveAiSlot(const AActor* DeadActor)
{
	EnemyPendingDelete.Add(const_cast<AEnemy*>(Cast<AEnemy>(DeadActor)));
}

void AWaveManager::FreeActiveSpawnerSlot(ASpawner* DeactivatedSpawner)
{
	if (!bIsSpawning)
	{
		PutBackFinishedSpawners();
		return;
	}
	for (int32 i = 0; i < Spawners.Num() && i < PendingInactiveSpawners.Num(); ++i)
	{
		if (Spawners[i] == DeactivatedSpawner)
		{
			PendingInactiveSpawners[i] = DeactivatedSpawner;
		}
	}
}

void AWaveManager::Tick(float DeltaSeconds)
{
	Super::Tick(DeltaSeconds);

	// The wave ends on a removal that leaves nothing tracked and nothing to spawn; a death
	// reported twice removes nothing the second time and ends nothing.
	for (int32 i = EnemyPendingDelete.Num() - 1; i >= 0; --i)
	{
		const int32 Removed = AllEnemyActiv.Num() > 0 ? AllEnemyActiv.Remove(EnemyPendingDelete[i]) : 0;
		EnemyPendingDelete.RemoveAt(i);
		TotalEnemieThisRound = AllEnemyActiv.Num() + LeftEnemyToSpawn;
		if (Removed > 0 && TotalEnemieThisRound < 1)
		{
			OnWaveEnded.Broadcast();
		}
	}

	// Enemies that are gone without a reported death are dropped as a death would be.
	const int32 Gone = AllEnemyActiv.RemoveAll([](const AEnemy* Enemy) { return !IsValid(Enemy); });
	TotalEnemieThisRound = AllEnemyActiv.Num() + LeftEnemyToSpawn;
	if (Gone > 0 && TotalEnemieThisRound < 1)
	{
		OnWaveEnded.Broadcast();
	}
}

void AWaveManager::KillWave()
{
	// Deaths only queue their enemy, so the list stays as it is while it is walked.
	for (int32 i = 0; i < AllEnemyActiv.Num(); ++i)
	{
		AEnemy* Enemy = AllEnemyActiv[i];
		if (IsValid(Enemy))
		{
			Enemy->ACharacterBase::DamageMe_Implementation(1000);
		}
	}
}
