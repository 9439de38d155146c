// The spawner: the shuffle of a wave's share on the process's random source, spawning from the
// end of the queue at the spawner's transform, the report when the queue runs out, and failed
// spawns that keep their queued type.

#include <gtest/gtest.h>

#include "SpawnerShares.h"
#include "TestWorld.h"
#include "Gameplay/Spawner.h"
#include "Gameplay/WaveManager.h"
#include "Math/RandomSource.h"
#include "UObject/BlueprintClass.h"
#include "UObject/GeneratedCppIncludes.h"
#include "UObject/Package.h"
#include "UObject/ScriptDelegates.h"

namespace
{
	// Counts the OnSpawnerDeactivatedEvent broadcasts and the spawner each one names.
	struct FDeactivatedParms { ASpawner* Spawner; };
	TArray<ASpawner*>& Reports()
	{
		static TArray<ASpawner*> Seen;
		return Seen;
	}

	UObject* NewReportListener()
	{
		static UClass* Class = [] {
			UClass* C = Blueprint::CreateClass(UObject::StaticClass(), TEXT("/Temp/BP_SpawnerReportListener"));
			UFunction* F = NewNativeFunction(C, "OnDeactivated", FUNC_Native, [](UObject*, void* P) {
				Reports().Add(static_cast<FDeactivatedParms*>(P)->Spawner);
			}, sizeof(FDeactivatedParms), alignof(FDeactivatedParms), [](void* P) { new (P) FDeactivatedParms{}; }, [](void*) {});
			F->AddProperty(MakeProperty<ASpawner*>("Spawner", CPF_Parm, [](void* P) -> void* { return &static_cast<FDeactivatedParms*>(P)->Spawner; }));
			return C;
		}();
		Reports().Reset();
		return NewObject<UObject>(GetTransientPackage(), Class);
	}

	class SpawnerTest : public ::testing::Test
	{
	protected:
		void SetUp() override
		{
			FRandomSource::Get().ClearQueue();
			Spawner = W.Place<ASpawner>(ASpawner::StaticClass());
			USceneComponent* Root = NewObject<USceneComponent>(Spawner);
			Spawner->SetRootComponent(Root);
			Root->SetWorldLocationAndRotation(FVector(100, 200, 30), FRotator(0, 90, 0));
			Spawner->enemyToSpawn = { AEnemy::StaticClass(), AEnemy::StaticClass(), AEnemy::StaticClass() };
			W.StartPlay(nullptr, nullptr, false);
			FScriptDelegate D;
			D.BindUFunction(NewReportListener(), FName(TEXT("OnDeactivated")));
			Spawner->OnSpawnerDeactivatedEvent.AddUnique(D);
		}
		void TearDown() override { FRandomSource::Get().ClearQueue(); }

		FTestWorld W;
		ASpawner* Spawner = nullptr;
	};
}

// Each draw takes entry i = trunc(float(r) * (1/32767 in float) * n), at most n - 1, of the
// ordered list (Classic first, then Sprint, then Distance); the last entry fills the gap.
struct FShuffleCase
{
	const char* Name;
	FSpawnerDatas Counts;
	std::initializer_list<int32> Draws;
	TArray<EEnnemyType> Expected;
};

TEST_F(SpawnerTest, ShuffleFollowsTheDrawsOfTheRandomSource)
{
	const FShuffleCase Cases[] = {
		// r = 0 takes the first entry, and the last one moves into its place.
		{ "r = 0", Share(2, 0, 1), { 0, 0, 0 }, { Classic, Distance, Classic } },
		// r = 32767 scales to exactly 1.0 and takes the last entry.
		{ "r = 32767", Share(2, 0, 1), { 32767, 32767, 32767 }, { Distance, Classic, Classic } },
		{ "middle", Share(1, 1, 1), { 16384, 0, 0 }, { Sprint, Classic, Distance } },
		// The last entry moved into the gap, so the next r = 32767 finds the one behind it.
		{ "gap filled from the end", Share(1, 1, 1), { 0, 32767, 0 }, { Classic, Sprint, Distance } },
	};
	for (const FShuffleCase& Case : Cases)
	{
		SCOPED_TRACE(Case.Name);
		FRandomSource::Get().Queue(Case.Draws);
		Spawner->SetupSpawner(Case.Counts);
		EXPECT_EQ(FRandomSource::Get().NumQueued(), 0);
		EXPECT_EQ(Spawner->GetSpawnQueue(), Case.Expected);
	}
}

TEST_F(SpawnerTest, ShuffleScalesInSinglePrecision)
{
	// With 151 entries, r = 6727 is exactly 31/151 of 32767: divided exactly it would pick entry
	// 31 (the first Distance); the single-precision reciprocal lands just below and picks 30.
	FRandomSource::Get().Queue(6727);
	Spawner->SetupSpawner(Share(31, 0, 120));
	const TArray<EEnnemyType>& Queue = Spawner->GetSpawnQueue();
	ASSERT_EQ(Queue.Num(), 151);
	EXPECT_EQ(Queue[0], Classic);
	int32 Classics = 0;
	for (EEnnemyType Type : Queue)
	{
		Classics += Type == Classic ? 1 : 0;
	}
	EXPECT_EQ(Classics, 31);
}

TEST_F(SpawnerTest, SetupReplacesWhatIsLeftOfTheQueue)
{
	Spawner->SetupSpawner(Share(4, 4, 4));
	Spawner->SetupSpawner(Share(0, 1, 0));
	EXPECT_EQ(Spawner->GetSpawnQueue(), TArray<EEnnemyType>({ Sprint }));
	Spawner->SetupSpawner(Share(0, 0, 0));
	EXPECT_TRUE(Spawner->GetSpawnQueue().IsEmpty());
}

TEST_F(SpawnerTest, AnEmptyQueueSpawnsNothingAndReportsTheSpawner)
{
	Spawner->SetupSpawner(Share(0, 0, 0));
	EXPECT_EQ(Spawner->SpawnEnemy(), nullptr);
	EXPECT_EQ(Reports(), TArray<ASpawner*>({ Spawner }));
	// Asked again, it reports again.
	EXPECT_EQ(Spawner->SpawnEnemy(), nullptr);
	EXPECT_EQ(Reports().Num(), 2);
}

TEST_F(SpawnerTest, SpawnsFromTheEndOfTheQueueAtItsTransformAndReportsWithTheLast)
{
	UClass* Sprinter = Blueprint::CreateClass(AEnemy::StaticClass(), TEXT("/Temp/BP_SpawnerTestSprinter"));
	Spawner->enemyToSpawn[Sprint] = Sprinter;
	FRandomSource::Get().Queue({ 0, 0, 0 });
	Spawner->SetupSpawner(Share(2, 1, 0)); // queue: Classic, Sprint, Classic
	Spawner->SetActorScale3D(FVector(2, 2, 2));

	AEnemy* First = Spawner->SpawnEnemy();
	ASSERT_NE(First, nullptr);
	EXPECT_EQ(First->GetClass(), AEnemy::StaticClass());
	EXPECT_TRUE(First->GetActorLocation().Equals(FVector(100, 200, 30)));
	EXPECT_TRUE(First->GetActorRotation().Equals(FRotator(0, 90, 0)));
	EXPECT_TRUE(First->GetActorScale3D().Equals(FVector(2, 2, 2)));
	AEnemy* Second = Spawner->SpawnEnemy();
	ASSERT_NE(Second, nullptr);
	EXPECT_EQ(Second->GetClass(), Sprinter);
	EXPECT_TRUE(Reports().IsEmpty());

	// The third empties the queue: it returns its enemy and reports in the same call.
	AEnemy* Third = Spawner->SpawnEnemy();
	ASSERT_NE(Third, nullptr);
	EXPECT_EQ(Reports(), TArray<ASpawner*>({ Spawner }));
	EXPECT_TRUE(Spawner->GetSpawnQueue().IsEmpty());
}

TEST_F(SpawnerTest, EveryEnemyGetsTheSpawnersPathNullIncluded)
{
	Spawner->SetupSpawner(Share(2, 0, 0));
	AEnemy* Unpathed = Spawner->SpawnEnemy();
	ASSERT_NE(Unpathed, nullptr);
	EXPECT_EQ(Unpathed->Spline, nullptr);

	AMySpline* Path = W.Spawn<AMySpline>();
	Spawner->SplineToFollow = Path;
	AEnemy* Pathed = Spawner->SpawnEnemy();
	ASSERT_NE(Pathed, nullptr);
	EXPECT_EQ(Pathed->Spline, Path);
}

TEST_F(SpawnerTest, AFailedSpawnKeepsItsTypeQueued)
{
	struct FCase
	{
		const char* Name;
		TFunction<void(ASpawner*, UWorld*)> Break;
	};
	const FCase Cases[] = {
		{ "no class for the type", [](ASpawner* S, UWorld*) { S->enemyToSpawn.SetNum(1); } },
		{ "unset class", [](ASpawner* S, UWorld*) { S->enemyToSpawn[Sprint] = nullptr; } },
		{ "spot refused", [](ASpawner*, UWorld* World) { World->SpawnBlockedOverride = [](UClass*, const FTransform&) { return true; }; } },
	};
	// An enemy that is not spawned where something blocks it.
	UClass* Careful = Blueprint::CreateClass(AEnemy::StaticClass(), TEXT("/Temp/BP_SpawnerTestCareful"));
	FString Error;
	ASSERT_TRUE(Blueprint::AddPropertyOverride(Careful, TEXT("SpawnCollisionHandlingMethod"), TEXT("DontSpawnIfColliding"), &Error)) << *Error;
	for (const FCase& Case : Cases)
	{
		SCOPED_TRACE(Case.Name);
		FRandomSource::Get().Queue({ 0, 0 });
		Spawner->SetupSpawner(Share(1, 1, 0)); // queue: Classic, Sprint
		Spawner->enemyToSpawn = { Careful, Careful, Careful };
		Case.Break(Spawner, W.Get());
		Reports().Reset();

		EXPECT_EQ(Spawner->SpawnEnemy(), nullptr);
		EXPECT_EQ(Spawner->GetSpawnQueue().Num(), 2);
		EXPECT_EQ(Spawner->GetSpawnQueue().Last(), Sprint);
		EXPECT_TRUE(Reports().IsEmpty());

		// Once the class is there and the spot free, the same type spawns.
		W->SpawnBlockedOverride = nullptr;
		UClass* Sprinter = Blueprint::CreateClass(AEnemy::StaticClass(), FString::Printf(TEXT("/Temp/BP_SpawnerTestSprinter_%d"), int32(&Case - Cases)));
		Spawner->enemyToSpawn = { AEnemy::StaticClass(), Sprinter, AEnemy::StaticClass() };
		AEnemy* Spawned = Spawner->SpawnEnemy();
		ASSERT_NE(Spawned, nullptr);
		EXPECT_EQ(Spawned->GetClass(), Sprinter);
		EXPECT_EQ(Spawner->GetSpawnQueue(), TArray<EEnnemyType>({ Classic }));
	}
}

TEST(EnnemyType, IsRegisteredAsAPlainEnumOfTheGame)
{
	UEnum* Enum = FindEnumByName(TEXT("EEnnemyType"));
	ASSERT_NE(Enum, nullptr);
	EXPECT_EQ(Enum->GetOutermost()->GetName(), TEXT("/Script/Varnock"));
	EXPECT_EQ(FindEnumByName(TEXT("EnnemyType")), nullptr);
	ASSERT_GE(Enum->NumEnums(), 3);
	EXPECT_EQ(Enum->GetNameByIndex(0), FName(TEXT("Classic")));
	EXPECT_EQ(Enum->GetValueByName(FName(TEXT("Classic"))), 0);
	EXPECT_EQ(Enum->GetValueByName(FName(TEXT("Sprint"))), 1);
	EXPECT_EQ(Enum->GetValueByName(FName(TEXT("Distance"))), 2);
}
