// The wave manager: a wave read from its row, the spawners armed with their shares, spawn passes
// on the timer under the cap, mortar enemies on top, dead enemies dropped in the next tick, the
// end of a wave (once), "KillWave", and spawners that come back for the next wave.

#include <gtest/gtest.h>

#include "SpawnerShares.h"
#include "TestWorld.h"
#include "Components/StaticMeshComponent.h"
#include "Console/EngineConsole.h"
#include "Engine/DataTable.h"
#include "Gameplay/WaveManager.h"
#include "HAL/IConsoleManager.h"
#include "Misc/OutputDevice.h"
#include "TimerManager.h"
#include "UObject/BlueprintClass.h"
#include "UObject/GarbageCollection.h"
#include "UObject/ScriptDelegates.h"

namespace
{
	class WaveManagerTest : public ::testing::Test
	{
	protected:
		// What the wave events saw, in order: "started N" (N enemies tracked then) and "ended".
		static TArray<FString>& Events()
		{
			static TArray<FString> Lines;
			return Lines;
		}
		static AWaveManager*& Current()
		{
			static AWaveManager* Manager = nullptr;
			return Manager;
		}

		// Places the spawners, the mortar spawners and the wave manager, then starts play.
		void Build(int32 NumSpawners, int32 NumMortars = 0, uint8 MaxAI = 30)
		{
			Table = NewObject<UDataTable>(GetTransientPackage());
			Table->RowStruct = FDataWave::StaticStruct();
			Manager = W.Place<AWaveManager>();
			Manager->DataWave = Table;
			Manager->MaxAIActivated = MaxAI;
			for (int32 i = 0; i < NumSpawners; ++i)
			{
				ASpawner* S = W.Place<ASpawner>();
				S->SetRootComponent(NewObject<USceneComponent>(S));
				S->GetRootComponent()->SetWorldLocation(FVector(0, 300.0 * (i + 1), 0));
				S->enemyToSpawn = { AEnemy::StaticClass(), AEnemy::StaticClass(), AEnemy::StaticClass() };
				Spawner.Add(S);
				Manager->InactiveSpawners.Add(S);
			}
			for (int32 i = 0; i < NumMortars; ++i)
			{
				AMortierSpawner* M = W.Place<AMortierSpawner>();
				M->SetRootComponent(NewObject<UStaticMeshComponent>(M));
				M->GetRootComponent()->SetWorldLocation(FVector(2000, 300.0 * i, 0));
				EXPECT_TRUE(Blueprint::SetPropertyByText(M, TEXT("Mortier"), AEnemy::StaticClass()->GetPathName()));
				Manager->MortarsSpawner.Add(M);
			}
			W.StartPlay(nullptr, nullptr, false);

			static UClass* ListenerClass = [] {
				UClass* C = Blueprint::CreateClass(UObject::StaticClass(), TEXT("/Temp/BP_WaveListener"));
				Blueprint::OverrideFunction(C, FName(TEXT("WaveStarted")), [](UObject*, void*) {
					Events().Add(FString::Printf(TEXT("started %d"), Current()->AllEnemyActiv.Num()));
				});
				Blueprint::OverrideFunction(C, FName(TEXT("WaveEnded")), [](UObject*, void*) { Events().Add(TEXT("ended")); });
				return C;
			}();
			Events().Reset();
			Current() = Manager;
			Listener.Reset(NewObject<UObject>(GetTransientPackage(), ListenerClass));
			FScriptDelegate Started;
			Started.BindUFunction(Listener.Get(), FName(TEXT("WaveStarted")));
			Manager->OnWaveStarted.AddUnique(Started);
			FScriptDelegate Ended;
			Ended.BindUFunction(Listener.Get(), FName(TEXT("WaveEnded")));
			Manager->OnWaveEnded.AddUnique(Ended);
		}

		void TearDown() override { Current() = nullptr; }

		void AddRow(int32 Wave, const TArray<FSpawnerDatas>& Shares, const TArray<bool>& Mortars = {})
		{
			FDataWave Row;
			Row.EnemyDatas.EnemyPerSpawners = Shares;
			Row.EnemyDatas.Mortars = Mortars;
			Table->AddRow(FName(FString::Printf(TEXT("%d"), Wave)), Row);
		}

		FTimerManager& Timers() const { return W->GetTimerManager(); }
		bool PassPending() const { return Timers().IsTimerActive(Manager->SpawnTimerHandle); }

		// Ticks until the pending spawn pass has run (its timer fired), at most two seconds.
		void RunPass()
		{
			ASSERT_TRUE(PassPending());
			for (int32 Frame = 0; Frame < 120; ++Frame)
			{
				const float Before = Timers().GetTimerRemaining(Manager->SpawnTimerHandle);
				W.Tick();
				if (!PassPending() || Timers().GetTimerRemaining(Manager->SpawnTimerHandle) > Before)
				{
					return;
				}
			}
			FAIL() << "no spawn pass ran";
		}

		static void Kill(AEnemy* Enemy) { Enemy->KillMe(); }
		void KillAll()
		{
			for (AEnemy* Enemy : TArray<AEnemy*>(Manager->AllEnemyActiv))
			{
				Kill(Enemy);
			}
		}

		FTestWorld W;
		// Bindings hold their object weakly: the test keeps the listener.
		TStrongObjectPtr<UObject> Listener;
		UDataTable* Table = nullptr;
		AWaveManager* Manager = nullptr;
		TArray<ASpawner*> Spawner;
		FStringOutputDevice Output;
	};
}

TEST_F(WaveManagerTest, BeginPlaySizesTheSlotsAndRegistersKillWave)
{
	Build(3);
	EXPECT_EQ(Manager->Spawners, TArray<ASpawner*>({ nullptr, nullptr, nullptr }));
	EXPECT_EQ(Manager->PendingInactiveSpawners, TArray<ASpawner*>({ nullptr, nullptr, nullptr }));
	IConsoleObject* Command = IConsoleManager::Get().FindConsoleObject(TEXT("KillWave"));
	ASSERT_NE(Command, nullptr);
	EXPECT_EQ(FString(Command->GetHelp()), TEXT("Kills all the enemies of the wave"));
}

// Slot 0 has (3 Classic, 0, 2 Distance), slot 1 one Classic: one enemy from each spawner at once,
// then one pass a second; slot 1 is back in InactiveSpawners at the end of the first pass.
TEST_F(WaveManagerTest, AWaveSpawnsPassByPass)
{
	Build(2);
	AddRow(1, { Share(3, 0, 2), Share(1, 0, 0) });

	Manager->ActivateSpawner();
	EXPECT_EQ(Manager->CurrentWave, 1);
	EXPECT_EQ(Events(), TArray<FString>({ TEXT("started 0") })) << "announced before any enemy exists";
	EXPECT_EQ(Manager->AllEnemyActiv.Num(), 2);
	EXPECT_EQ(Manager->LeftEnemyToSpawn, 4);
	EXPECT_EQ(Manager->Spawners, TArray<ASpawner*>({ Spawner[0], nullptr }));
	EXPECT_EQ(Manager->InactiveSpawners, TArray<ASpawner*>({ nullptr, Spawner[1] }));
	EXPECT_EQ(Manager->PendingInactiveSpawners, TArray<ASpawner*>({ nullptr, nullptr }));
	ASSERT_TRUE(PassPending());
	EXPECT_FLOAT_EQ(Timers().GetTimerRate(Manager->SpawnTimerHandle), 1.0f);

	W.Tick();
	EXPECT_EQ(Manager->TotalEnemieThisRound, 6);
	for (int32 Left : { 3, 2, 1, 0 })
	{
		SCOPED_TRACE(Left);
		RunPass();
		EXPECT_EQ(Manager->LeftEnemyToSpawn, Left);
		EXPECT_EQ(Manager->AllEnemyActiv.Num(), 6 - Left);
		W.Tick();
		EXPECT_EQ(Manager->TotalEnemieThisRound, 6);
	}
	EXPECT_FALSE(PassPending()) << "no timer after the last pass";
	EXPECT_FALSE(Manager->bIsSpawning);
	EXPECT_EQ(Manager->InactiveSpawners, TArray<ASpawner*>({ Spawner[0], Spawner[1] }));
	EXPECT_EQ(Manager->Spawners, TArray<ASpawner*>({ nullptr, nullptr }));
	for (AEnemy* Enemy : Manager->AllEnemyActiv)
	{
		EXPECT_TRUE(Enemy->OnDeathDelegate.IsBound());
	}
	EXPECT_EQ(Events().Num(), 1);
}

// A spawner with an empty share, or past the row's shares, is never asked for an enemy; it goes
// back to its slot all the same when the wave has nothing left to spawn.
TEST_F(WaveManagerTest, SpawnersNotAskedComeBackForTheNextWave)
{
	Build(3);
	AddRow(1, { Share(1, 0, 0), Share(0, 0, 0) });
	AddRow(2, { Share(1, 0, 0), Share(1, 0, 0), Share(1, 0, 0) });

	Manager->ActivateSpawner();
	EXPECT_EQ(Manager->AllEnemyActiv.Num(), 1);
	EXPECT_EQ(Manager->LeftEnemyToSpawn, 0);
	EXPECT_FALSE(PassPending());
	EXPECT_EQ(Manager->InactiveSpawners, TArray<ASpawner*>({ Spawner[0], Spawner[1], Spawner[2] }));
	EXPECT_EQ(Manager->Spawners, TArray<ASpawner*>({ nullptr, nullptr, nullptr }));
	KillAll();
	W.Tick();
	EXPECT_EQ(Events(), TArray<FString>({ TEXT("started 0"), TEXT("ended") }));

	Manager->ActivateSpawner();
	ASSERT_EQ(Manager->AllEnemyActiv.Num(), 3);
	for (int32 i = 0; i < 3; ++i)
	{
		EXPECT_TRUE(Manager->AllEnemyActiv[i]->GetActorLocation().Equals(Spawner[i]->GetActorLocation())) << i;
	}
}

TEST_F(WaveManagerTest, TheCapHoldsPassesBackUntilATrackedEnemyIsRemoved)
{
	Build(3, 0, 2);
	AddRow(1, { Share(2, 0, 0), Share(2, 0, 0), Share(2, 0, 0) });

	Manager->ActivateSpawner();
	ASSERT_EQ(Manager->AllEnemyActiv.Num(), 2);
	EXPECT_EQ(Manager->LeftEnemyToSpawn, 4);
	AEnemy* FirstOfSlot0 = Manager->AllEnemyActiv[0];

	// Passes go on every second and spawn nothing while two are tracked.
	for (int32 Pass = 0; Pass < 3; ++Pass)
	{
		RunPass();
		EXPECT_EQ(Manager->AllEnemyActiv.Num(), 2);
		EXPECT_EQ(Manager->LeftEnemyToSpawn, 4);
	}
	ASSERT_TRUE(PassPending());

	// A death frees one place once the next tick has removed the enemy; slot 0 is asked first.
	Kill(FirstOfSlot0);
	W.Tick();
	EXPECT_EQ(Manager->AllEnemyActiv.Num(), 1);
	RunPass();
	ASSERT_EQ(Manager->AllEnemyActiv.Num(), 2);
	EXPECT_EQ(Manager->LeftEnemyToSpawn, 3);
	EXPECT_TRUE(Manager->AllEnemyActiv[1]->GetActorLocation().Equals(Spawner[0]->GetActorLocation()));
}

TEST_F(WaveManagerTest, MortarEnemiesComeAboveTheCapAndHoldTheWaveOpen)
{
	Build(1, 2, 0);
	AddRow(1, { Share(0, 0, 0) }, { true, true });

	Manager->ActivateSpawner();
	ASSERT_EQ(Manager->AllEnemyActiv.Num(), 2);
	EXPECT_EQ(Manager->LeftEnemyToSpawn, 0);
	AEnemy* First = Manager->AllEnemyActiv[0];
	AEnemy* Second = Manager->AllEnemyActiv[1];
	EXPECT_TRUE(First->GetActorLocation().Equals(FVector(2000, 0, 0)));
	EXPECT_TRUE(Second->GetActorLocation().Equals(FVector(2000, 300, 0)));

	Kill(First);
	W.Tick();
	EXPECT_EQ(Events(), TArray<FString>({ TEXT("started 0") }));
	EXPECT_EQ(Manager->TotalEnemieThisRound, 1);
	Kill(Second);
	W.Tick();
	EXPECT_EQ(Events(), TArray<FString>({ TEXT("started 0"), TEXT("ended") }));
}

TEST_F(WaveManagerTest, TheWaveEndsInTheTickAfterTheLastDeath)
{
	Build(1);
	AddRow(1, { Share(1, 0, 0) });
	Manager->ActivateSpawner();
	ASSERT_EQ(Manager->AllEnemyActiv.Num(), 1);
	AEnemy* Enemy = Manager->AllEnemyActiv[0];

	Kill(Enemy);
	EXPECT_EQ(Events().Num(), 1) << "nothing during the death's own broadcast";
	EXPECT_EQ(Manager->EnemyPendingDelete, TArray<AEnemy*>({ Enemy }));
	EXPECT_EQ(Manager->AllEnemyActiv.Num(), 1);

	W.Tick();
	EXPECT_EQ(Events(), TArray<FString>({ TEXT("started 0"), TEXT("ended") }));
	EXPECT_TRUE(Manager->AllEnemyActiv.IsEmpty());
	EXPECT_TRUE(Manager->EnemyPendingDelete.IsEmpty());
	EXPECT_EQ(Manager->TotalEnemieThisRound, 0);
}

// A death raised again, in the same frame or later, removes nothing and ends nothing.
TEST_F(WaveManagerTest, ARepeatedDeathEndsTheWaveOnce)
{
	Build(1);
	AddRow(1, { Share(2, 0, 0) });
	Manager->ActivateSpawner();
	RunPass();
	ASSERT_EQ(Manager->AllEnemyActiv.Num(), 2);
	AEnemy* A = Manager->AllEnemyActiv[0];
	AEnemy* B = Manager->AllEnemyActiv[1];

	Kill(A);
	IDamageable::Execute_Death(A);
	W.Tick();
	EXPECT_EQ(Manager->AllEnemyActiv, TArray<AEnemy*>({ B }));
	Kill(B);
	IDamageable::Execute_Death(B);
	W.Tick();
	IDamageable::Execute_Death(B);
	W.Tick();
	EXPECT_EQ(Events(), TArray<FString>({ TEXT("started 0"), TEXT("ended") }));
}

TEST_F(WaveManagerTest, KillWaveHitsEveryTrackedEnemyNatively)
{
	Build(3);
	AddRow(1, { Share(1, 0, 0), Share(1, 0, 0), Share(1, 0, 0) });
	Manager->ActivateSpawner();
	ASSERT_EQ(Manager->AllEnemyActiv.Num(), 3);
	AEnemy* Shielded = Manager->AllEnemyActiv[1];
	Shielded->SetInvulnerability(true);

	EXPECT_TRUE(FEngineConsole::Exec(TEXT("KillWave"), Output));
	EXPECT_EQ(Manager->EnemyPendingDelete.Num(), 2);
	W.Tick();
	EXPECT_EQ(Manager->AllEnemyActiv, TArray<AEnemy*>({ Shielded }));
	EXPECT_EQ(Events().Num(), 1);

	Shielded->SetInvulnerability(false);
	EXPECT_TRUE(FEngineConsole::Exec(TEXT("KillWave"), Output));
	W.Tick();
	EXPECT_EQ(Events(), TArray<FString>({ TEXT("started 0"), TEXT("ended") }));
}

TEST_F(WaveManagerTest, KillWaveGoesPastABlueprintsDamage)
{
	UClass* Stubborn = Blueprint::CreateClass(AEnemy::StaticClass(), TEXT("/Temp/BP_WaveTestStubborn"));
	Blueprint::OverrideFunction(Stubborn, FName(TEXT("DamageMe")), [](UObject*, void*) {});
	Build(1);
	Spawner[0]->enemyToSpawn = { Stubborn };
	AddRow(1, { Share(1, 0, 0) });
	Manager->ActivateSpawner();
	ASSERT_EQ(Manager->AllEnemyActiv.Num(), 1);
	AEnemy* Enemy = Manager->AllEnemyActiv[0];
	IDamageable::Execute_DamageMe(Enemy, 1000);
	EXPECT_TRUE(IDamageable::Execute_GetIsAlive(Enemy));

	EXPECT_TRUE(FEngineConsole::Exec(TEXT("KillWave"), Output));
	EXPECT_FALSE(IDamageable::Execute_GetIsAlive(Enemy));
	W.Tick();
	EXPECT_EQ(Events(), TArray<FString>({ TEXT("started 0"), TEXT("ended") }));
}

// An enemy destroyed without dying is skipped by "KillWave" and dropped from the tracked enemies
// in the next tick as a death would be, so the wave still ends.
TEST_F(WaveManagerTest, DestroyedEnemiesAreDroppedAndTheWaveStillEnds)
{
	Build(2);
	AddRow(1, { Share(1, 0, 0), Share(1, 0, 0) });
	AddRow(2, { Share(1, 0, 0) });

	// Destroyed and not yet collected: KillWave skips it, the next tick drops it.
	Manager->ActivateSpawner();
	ASSERT_EQ(Manager->AllEnemyActiv.Num(), 2);
	AEnemy* Gone = Manager->AllEnemyActiv[0];
	Gone->Destroy();
	EXPECT_TRUE(FEngineConsole::Exec(TEXT("KillWave"), Output));
	EXPECT_EQ(Manager->EnemyPendingDelete.Num(), 1);
	W.Tick();
	EXPECT_TRUE(Manager->AllEnemyActiv.IsEmpty());
	EXPECT_EQ(Events(), TArray<FString>({ TEXT("started 0"), TEXT("ended") }));

	// Destroyed and already collected, which clears the entry: the tick after drops it.
	Manager->ActivateSpawner();
	ASSERT_EQ(Manager->AllEnemyActiv.Num(), 1);
	Manager->AllEnemyActiv[0]->Destroy();
	CollectGarbage();
	EXPECT_EQ(Manager->AllEnemyActiv, TArray<AEnemy*>({ nullptr }));
	EXPECT_TRUE(FEngineConsole::Exec(TEXT("KillWave"), Output));
	W.Tick();
	EXPECT_TRUE(Manager->AllEnemyActiv.IsEmpty());
	EXPECT_EQ(Events(), TArray<FString>({ TEXT("started 0"), TEXT("ended"), TEXT("started 0"), TEXT("ended") }));
}

// No table, a table of another row structure, a missing row or a row without enemies: the wave
// is announced, nothing spawns, it does not end by itself, and the spawner stays available.
struct FEmptyWaveCase
{
	const char* Name;
	void (*Prepare)(AWaveManager*, UDataTable*);
};

void PrintTo(const FEmptyWaveCase& Case, std::ostream* Out)
{
	*Out << Case.Name;
}

class WaveManagerEmptyWaveTest : public WaveManagerTest, public ::testing::WithParamInterface<FEmptyWaveCase>
{
};

TEST_P(WaveManagerEmptyWaveTest, IsAnnouncedAndNeverEnds)
{
	Build(1);
	GetParam().Prepare(Manager, Table);
	Manager->ActivateSpawner();
	EXPECT_EQ(Manager->CurrentWave, 1);
	W.AdvanceSeconds(3.0);
	EXPECT_TRUE(Manager->AllEnemyActiv.IsEmpty());
	EXPECT_EQ(Manager->TotalEnemieThisRound, 0);
	EXPECT_FALSE(PassPending());
	EXPECT_EQ(Events(), TArray<FString>({ TEXT("started 0") }));
	EXPECT_EQ(Manager->InactiveSpawners, TArray<ASpawner*>({ Spawner[0] }));

	// The next wave reads the next row.
	Table->RowStruct = FDataWave::StaticStruct();
	AddRow(2, { Share(1, 0, 0) });
	Manager->DataWave = Table;
	Manager->ActivateSpawner();
	EXPECT_EQ(Manager->CurrentWave, 2);
	EXPECT_EQ(Manager->AllEnemyActiv.Num(), 1);
}

INSTANTIATE_TEST_SUITE_P(Rows, WaveManagerEmptyWaveTest,
	::testing::Values(
		FEmptyWaveCase{ "NoTable", [](AWaveManager* M, UDataTable*) { M->DataWave = nullptr; } },
		FEmptyWaveCase{ "OtherRows", [](AWaveManager*, UDataTable* T) {
			T->RowStruct = FwaveData::StaticStruct();
			T->AddRow(FName(TEXT("1")), FwaveData());
		} },
		FEmptyWaveCase{ "NoRowForTheWave", [](AWaveManager*, UDataTable* T) { T->AddRow(FName(TEXT("3")), FDataWave()); } },
		FEmptyWaveCase{ "RowWithoutEnemies", [](AWaveManager*, UDataTable* T) { T->AddRow(FName(TEXT("1")), FDataWave()); } }),
	[](const ::testing::TestParamInfo<FEmptyWaveCase>& Info) { return std::string(Info.param.Name); });

// A wave number without a row is reported with the table's usual warning.
TEST_F(WaveManagerTest, AMissingWaveRowIsWarnedAbout)
{
	Build(1);
	AddRow(2, { Share(1, 0, 0) });
	FLogCapture Capture(true);
	Manager->ActivateSpawner();
	EXPECT_EQ(Capture.Count(ELogVerbosity::Warning), 1);
	EXPECT_TRUE(Capture.Contains("no row named '1'"));
	EXPECT_TRUE(Manager->AllEnemyActiv.IsEmpty());
}

// Counts that a wave cannot hold are clamped, not wrapped or reserved: none below 0, at most 255
// enemies left to spawn in all, with the row named in one warning.
struct FWaveCountsCase
{
	TArray<FSpawnerDatas> Shares;
	TArray<int32> Queued; // per spawner, what it will spawn
	int32 Warnings;
};

class WaveCountsTest : public WaveManagerTest, public ::testing::WithParamInterface<FWaveCountsCase>
{
};

TEST_P(WaveCountsTest, CountsThatDoNotFitTheWaveAreClampedAndWarnedAbout)
{
	const FWaveCountsCase& Case = GetParam();
	Build(Case.Shares.Num(), 0, 1);
	AddRow(1, Case.Shares);
	FLogCapture Capture(true);
	Manager->ActivateSpawner();
	EXPECT_EQ(Capture.Count(ELogVerbosity::Warning), Case.Warnings);
	if (Case.Warnings > 0)
	{
		EXPECT_TRUE(Capture.Contains("Wave row \"1\", spawner"));
	}
	int32 Total = 0;
	for (int32 i = 0; i < Case.Queued.Num(); ++i)
	{
		const int32 Spawned = i == 0 ? Manager->AllEnemyActiv.Num() : 0; // the first pass: one enemy, from the first spawner
		EXPECT_EQ(Spawner[i]->GetSpawnQueue().Num() + Spawned, Case.Queued[i]) << "spawner " << i;
		Total += Case.Queued[i];
	}
	EXPECT_EQ(int32(Manager->LeftEnemyToSpawn) + Manager->AllEnemyActiv.Num(), Total);
}

INSTANTIATE_TEST_SUITE_P(Rows, WaveCountsTest,
	::testing::Values(FWaveCountsCase{ { Share(300, 0, 0) }, { 255 }, 1 },
		FWaveCountsCase{ { Share(INT32_MAX, INT32_MAX, 1) }, { 255 }, 1 },
		FWaveCountsCase{ { Share(-5, 2, -1) }, { 2 }, 1 },
		FWaveCountsCase{ { Share(200, 0, 0), Share(50, 10, 0) }, { 200, 55 }, 1 },
		FWaveCountsCase{ { Share(100, 100, 55) }, { 255 }, 0 }));

// A new wave while one runs: the busy spawner drops out, its queue is never spawned, and the
// wave does not end.
TEST_F(WaveManagerTest, ANewWaveWhileOneRunsLeavesTheBusySpawnerOut)
{
	Build(2);
	AddRow(1, { Share(3, 0, 0), Share(1, 0, 0) });
	AddRow(2, { Share(1, 0, 0), Share(1, 0, 0) });
	Manager->ActivateSpawner();
	EXPECT_EQ(Manager->LeftEnemyToSpawn, 2);
	EXPECT_EQ(Manager->InactiveSpawners, TArray<ASpawner*>({ nullptr, Spawner[1] }));

	Manager->ActivateSpawner();
	EXPECT_EQ(Manager->CurrentWave, 2);
	EXPECT_EQ(Manager->AllEnemyActiv.Num(), 3);
	EXPECT_EQ(Manager->LeftEnemyToSpawn, 2);
	EXPECT_EQ(Manager->Spawners, TArray<ASpawner*>({ nullptr, nullptr }));
	EXPECT_EQ(Manager->InactiveSpawners, TArray<ASpawner*>({ nullptr, Spawner[1] }));

	W.AdvanceSeconds(3.0);
	EXPECT_EQ(Manager->AllEnemyActiv.Num(), 3) << "the first spawner's queue is never spawned";
	KillAll();
	W.AdvanceSeconds(3.0);
	EXPECT_TRUE(Manager->AllEnemyActiv.IsEmpty());
	EXPECT_EQ(Manager->TotalEnemieThisRound, 2);
	EXPECT_EQ(Events(), TArray<FString>({ TEXT("started 0"), TEXT("started 2") }));
}

// The engine runs one world at a time, so this one has no fixture.
TEST(WaveManagerCommand, LeavesWithTheManager)
{
	{
		FTestWorld W;
		W.Place<AWaveManager>();
		W.StartPlay(nullptr, nullptr, false);
		EXPECT_NE(IConsoleManager::Get().FindConsoleObject(TEXT("KillWave")), nullptr);
	}
	EXPECT_EQ(IConsoleManager::Get().FindConsoleObject(TEXT("KillWave")), nullptr);
	FStringOutputDevice Output;
	EXPECT_FALSE(FEngineConsole::Exec(TEXT("KillWave"), Output));
}
