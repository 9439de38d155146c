// The mortar spawner: one mortar enemy at its first static mesh, only when it has a class and a
// spawn point, and only an enemy is handed back.

#include <gtest/gtest.h>

#include "TestWorld.h"
#include "Components/StaticMeshComponent.h"
#include "Gameplay/MortierSpawner.h"
#include "Kismet/GameplayStatics.h"
#include "UObject/BlueprintClass.h"

namespace
{
	class MortierSpawnerTest : public ::testing::Test
	{
	protected:
		// A spawner at (1000, 0, 0) whose spawn point sits 50 up and turned 30 degrees, behind a
		// second static mesh that is not the spawn point.
		AMortierSpawner* PlaceSpawner(UClass* Mortier, bool bWithMesh = true)
		{
			AMortierSpawner* Spawner = W.Place<AMortierSpawner>(AMortierSpawner::StaticClass(), FVector(1000, 0, 0));
			USceneComponent* Root = NewObject<USceneComponent>(Spawner);
			Spawner->SetRootComponent(Root);
			Root->SetWorldLocation(FVector(1000, 0, 0));
			if (bWithMesh)
			{
				UStaticMeshComponent* Point = NewObject<UStaticMeshComponent>(Spawner);
				Point->SetupAttachment(Root);
				Point->SetRelativeLocationAndRotation(FVector(0, 0, 50), FRotator(0, 30, 0));
				UStaticMeshComponent* Other = NewObject<UStaticMeshComponent>(Spawner);
				Other->SetupAttachment(Root);
				Other->SetRelativeLocation(FVector(0, 0, 500));
			}
			if (Mortier)
			{
				FString Error;
				EXPECT_TRUE(Blueprint::SetPropertyByText(Spawner, TEXT("Mortier"), Mortier->GetPathName(), &Error)) << *Error;
			}
			return Spawner;
		}

		int32 Count(UClass* Class) const
		{
			TArray<AActor*> Found;
			UGameplayStatics::GetAllActorsOfClass(W.Get(), Class, Found);
			return Found.Num();
		}

		FTestWorld W;
	};
}

TEST_F(MortierSpawnerTest, SpawnsOneMortarEnemyAtItsSpawnPointWithoutPath)
{
	AMortierSpawner* Spawner = PlaceSpawner(AEnemy::StaticClass());
	W.StartPlay(nullptr, nullptr, false);
	AEnemy* Mortar = Spawner->Spawn();
	ASSERT_NE(Mortar, nullptr);
	EXPECT_EQ(Count(AEnemy::StaticClass()), 1);
	EXPECT_TRUE(Mortar->GetActorLocation().Equals(FVector(1000, 0, 50)));
	EXPECT_TRUE(Mortar->GetActorRotation().Equals(FRotator(0, 30, 0)));
	EXPECT_EQ(Mortar->Spline, nullptr);
	// Each call is one more.
	EXPECT_NE(Spawner->Spawn(), nullptr);
	EXPECT_EQ(Count(AEnemy::StaticClass()), 2);
}

TEST_F(MortierSpawnerTest, AnActorThatIsNoEnemyStaysButIsNotHandedBack)
{
	UClass* Crate = Blueprint::CreateClass(AActor::StaticClass(), TEXT("/Temp/BP_MortierTestCrate"));
	AMortierSpawner* Spawner = PlaceSpawner(Crate);
	W.StartPlay(nullptr, nullptr, false);
	EXPECT_EQ(Spawner->Spawn(), nullptr);
	EXPECT_EQ(Count(Crate), 1);
}

TEST_F(MortierSpawnerTest, NothingSpawnsWithoutClassOrSpawnPoint)
{
	AMortierSpawner* NoClass = PlaceSpawner(nullptr);
	AMortierSpawner* NoPoint = PlaceSpawner(AEnemy::StaticClass(), false);
	W.StartPlay(nullptr, nullptr, false);
	EXPECT_EQ(NoClass->Spawn(), nullptr);
	EXPECT_EQ(NoPoint->Spawn(), nullptr);
	EXPECT_EQ(Count(AEnemy::StaticClass()), 0);
}
