// What the game's blueprints do once their behaviours are attached: enemies march their path
// to the objective and hit it, a player in reach or a door on the way; the traps hurt enemies
// by the stats of their level, the cannon only inside its detection area.

#include <gtest/gtest.h>

#include <cmath>

#include "TestShapes.h"
#include "TestWorld.h"
#include "Components/StaticMeshComponent.h"
#include "Construction/Base_Trap.h"
#include "Construction/Base_Turret.h"
#include "Content/ContentLoader.h"
#include "Gameplay/Enemy.h"
#include "Gameplay/KrobbleBase.h"
#include "Gameplay/LittleDoor.h"
#include "Gameplay/MySpline.h"
#include "Gameplay/VarnockGameMode.h"
#include "UObject/BlueprintClass.h"
#include "ContentClass.h"
#include "TurretControlComponent.h"

namespace
{
	// Gives a rootless actor a place.
	template <typename T>
	T* SpawnAt(FTestWorld& World, const FVector& Location, UClass* Class = T::StaticClass())
	{
		T* Actor = World.Spawn<T>(Class, Location);
		if (Actor->GetRootComponent() == nullptr)
		{
			USceneComponent* Root = NewObject<USceneComponent>(Actor);
			Actor->SetRootComponent(Root);
			Root->SetWorldLocation(Location);
		}
		return Actor;
	}

	void SetHealth(AActor* Actor, int32 Hp)
	{
		EXPECT_TRUE(Blueprint::SetPropertyByText(Actor, TEXT("MaxHp"), FString::FromInt(Hp)));
		EXPECT_TRUE(Blueprint::SetPropertyByText(Actor, TEXT("CurrentHp"), FString::FromInt(Hp)));
	}

	int32 Health(AActor* Actor)
	{
		return FMath::RoundToInt(IDamageable::Execute_GetHPNormalized(Actor) * float(IDamageable::Execute_GetHPMax(Actor)));
	}

	// Runs the world to half a second past the next whole second, so that a span of N seconds
	// after it holds exactly N of the blows that fall on whole seconds.
	void AlignToHalfSecond(FTestWorld& World)
	{
		const double Now = World->GetTimeSeconds();
		World.AdvanceSeconds(std::ceil(Now) + 0.5 - Now);
	}

	class BehaviourTest : public ::testing::Test
	{
	protected:
		void SetUp() override
		{
			Content::SetContentDir(FString(VARNOCK_PROJECT_DIR) / TEXT("Content"));
			W.StartPlay(nullptr, nullptr, false);
			AddBlockingBox(W, FVector(0, 0, -50), FVector(4000, 4000, 50));
		}

		// A path through the points, in order.
		AMySpline* Path(std::initializer_list<FVector> Points)
		{
			AMySpline* Spline = SpawnAt<AMySpline>(W, FVector::ZeroVector);
			for (const FVector& P : Points)
			{
				UStaticMeshComponent* Point = NewObject<UStaticMeshComponent>(Spline);
				Point->SetupAttachment(Spline->GetRootComponent());
				Point->SetWorldLocation(P);
				Spline->ListPoint.Add(Point);
			}
			return Spline;
		}

		AEnemy* MarchingEnemy(const FVector& Location, AMySpline* Spline)
		{
			AEnemy* Enemy = W.Spawn<AEnemy>(ClassAt(TEXT("/Game/Gameplay/BP_Enemy")), Location);
			Enemy->Spline = Spline;
			return Enemy;
		}

		void TearDown() override { Content::SetContentDir(FString(VARNOCK_TEST_CONTENT_DIR)); }

		FTestWorld W;
	};
}

TEST_F(BehaviourTest, EnemyWalksEveryPointOfItsPathThenHitsTheObjective)
{
	AKrobbleBase* Base = SpawnAt<AKrobbleBase>(W, FVector(1200, 800, 0));
	SetHealth(Base, 100);
	AMySpline* Spline = Path({FVector(600, 0, 0), FVector(600, 800, 0)});
	AEnemy* Enemy = MarchingEnemy(FVector(0, 0, 100), Spline);
	ASSERT_EQ(Enemy->allyBase, Base);

	// The corner is passed on the way: the enemy does not cut straight to the objective.
	double NearestToCorner = 1e9;
	for (int32 Frame = 0; Frame < 60 * 8 && !Enemy->AtBase; ++Frame)
	{
		W.Tick();
		NearestToCorner = FMath::Min(NearestToCorner, FVector::Dist2D(Enemy->GetActorLocation(), FVector(600, 0, 0)));
	}
	EXPECT_LT(NearestToCorner, 80.0);
	EXPECT_EQ(Enemy->SplineNum, 2) << "both points reached";
	ASSERT_TRUE(Enemy->AtBase) << "at " << Enemy->GetActorLocation().ToString();
	EXPECT_LT(FVector::Dist2D(Enemy->GetActorLocation(), Base->GetActorLocation()), 260.0);

	// Power (5) once per attackSpeed (1 s), standing still.
	AlignToHalfSecond(W);
	const FVector Stand = Enemy->GetActorLocation();
	const int32 Before = Health(Base);
	W.AdvanceSeconds(3.0);
	EXPECT_EQ(Health(Base), Before - 15);
	EXPECT_LT(FVector::Dist2D(Enemy->GetActorLocation(), Stand), 1.0);
}

TEST_F(BehaviourTest, EnemyStopsForADoorAndFightsAPlayerInReach)
{
	AKrobbleBase* Base = SpawnAt<AKrobbleBase>(W, FVector(2000, 0, 0));
	SetHealth(Base, 100);
	ALittleDoor* Door = SpawnAt<ALittleDoor>(W, FVector(900, 0, 0));
	SetHealth(Door, 50);
	AEnemy* Enemy = MarchingEnemy(FVector(0, 0, 100), Path({}));
	Enemy->littleDoorTarget = Door;

	W.AdvanceSeconds(4.0);
	EXPECT_TRUE(Enemy->AtLittleDoorBase);
	EXPECT_LT(Health(Door), 50);
	EXPECT_EQ(Health(Base), 100);
	const FVector AtDoor = Enemy->GetActorLocation();
	IDamageable::Execute_DamageMe(Door, 1000);
	W.AdvanceSeconds(0.5);
	EXPECT_FALSE(Enemy->AtLittleDoorBase) << "a broken door is no obstacle";
	EXPECT_GT(Enemy->GetActorLocation().X, AtDoor.X + 50.0);

	// A living character in reach takes the blows instead, and is faced.
	AEnemy* Victim = W.Spawn<AEnemy>(AEnemy::StaticClass(), Enemy->GetActorLocation() + FVector(100, 0, 0));
	Enemy->player = Victim;
	W.Tick();
	AlignToHalfSecond(W);
	const int32 VictimBefore = Health(Victim);
	W.AdvanceSeconds(2.0);
	EXPECT_TRUE(Enemy->AttackPlayer);
	EXPECT_TRUE(Enemy->SeePlayer);
	EXPECT_EQ(Health(Victim), VictimBefore - 10);
}

// An enemy that came while the player held a turret (the player's pawn no character) still
// fights the character once it is in reach.
TEST_F(BehaviourTest, EnemyThatCameWhileThePlayerHeldATurretFightsTheCharacter)
{
	FTestWorld Play;
	Play.StartPlay(ClassAt(TEXT("/Game/Gameplay/BP_VarnockGameMode")));
	AVarnockGameMode* GameMode = Cast<AVarnockGameMode>(Play->GetAuthGameMode());
	ASSERT_NE(GameMode, nullptr);
	ACharacterBase* Hero = GameMode->playerCharacter;
	ASSERT_NE(Hero, nullptr);
	Play.GetPlayerController()->UnPossess();

	AEnemy* Enemy = Play.Spawn<AEnemy>(ClassAt(TEXT("/Game/Gameplay/BP_Enemy")), Hero->GetActorLocation() + FVector(100, 0, 0));
	ASSERT_EQ(Enemy->player, nullptr) << "no character to find as it came";
	const int32 Before = Health(Hero);
	Play.AdvanceSeconds(2.5);
	EXPECT_EQ(Enemy->player, Hero);
	EXPECT_TRUE(Enemy->AttackPlayer);
	EXPECT_LT(Health(Hero), Before);
}

// The level's doors, as the game's blueprint makes them: a gate across the enemy's way stops it
// and takes its blows until it falls and opens; a door beside the way, though in reach, is left.
TEST_F(BehaviourTest, EnemyBreaksTheDoorAcrossItsWayAndWalksThroughTheOpening)
{
	AKrobbleBase* Base = SpawnAt<AKrobbleBase>(W, FVector(2000, 0, 0));
	SetHealth(Base, 100);
	UClass* DoorClass = ClassAt(TEXT("/Game/Objectives/BP_LittleDoor"));
	ALittleDoor* Gate = W.Spawn<ALittleDoor>(DoorClass, FVector(900, 0, 100));
	SetHealth(Gate, 20);
	// Its near side is 80 from the lane: in reach of a blow, but nothing walks into it.
	ALittleDoor* Aside = W.Spawn<ALittleDoor>(DoorClass, FVector(500, 230, 100));
	SetHealth(Aside, 20);
	AEnemy* Enemy = MarchingEnemy(FVector(0, 0, 100), Path({}));

	W.AdvanceSeconds(3.0);
	EXPECT_EQ(Enemy->littleDoorTarget, Gate);
	EXPECT_TRUE(Enemy->AtLittleDoorBase);
	EXPECT_LT(Enemy->GetActorLocation().X, 875.0 - 30.0) << "held on the gate's near side";
	EXPECT_LT(Health(Gate), 20);
	EXPECT_EQ(Health(Aside), 20);

	W.AdvanceSeconds(4.0);
	EXPECT_FALSE(IDamageable::Execute_GetIsAlive(Gate));
	EXPECT_FALSE(Gate->GetActorEnableCollision()) << "a fallen door lets everything through";
	EXPECT_TRUE(Gate->IsHidden());
	EXPECT_FALSE(Enemy->AtLittleDoorBase);
	EXPECT_GT(Enemy->GetActorLocation().X, 925.0) << "through the opening";
	EXPECT_EQ(Health(Aside), 20);
}

TEST_F(BehaviourTest, TrapsHurtTheEnemiesInTheirReachByTheirLevel)
{
	struct FCase
	{
		const TCHAR* Trap;
		FVector Inside;  // an enemy here is hurt
		FVector Outside; // one here is not
		double Seconds;
		int32 Damage; // to the enemy inside in that time
		FRotator Rotation = FRotator::ZeroRotator;
		double Turn = 0.0; // the player's turn of a wall trap about the wall's normal
	};
	// A dart wall as the construction turns it onto a wall that faces +X: its up axis leaves the wall.
	const FRotator OnAWallFacingX(-90.0, 0.0, 0.0);
	const FCase Cases[] = {
		// 10 a second on the footprint.
		{TEXT("/Game/Construction/BP_SpikeTrap"), FVector(20, -30, 88), FVector(120, 0, 88), 3.5, 30},
		{TEXT("/Game/Construction/BP_SpikeTrap_3"), FVector(0, 0, 88), FVector(0, 200, 88), 1.5, 30},
		// 25 a second in the lane in front of the wall; not behind it, nor far off to its side.
		{TEXT("/Game/Construction/BP_DartWall"), FVector(300, 50, 88), FVector(-100, 0, 88), 2.5, 50, OnAWallFacingX},
		{TEXT("/Game/Construction/BP_DartWall"), FVector(450, -180, 88), FVector(0, -3000, 88), 2.5, 50, OnAWallFacingX},
		// Turned on the wall by the player, it still shoots straight out.
		{TEXT("/Game/Construction/BP_DartWall"), FVector(300, 50, 88), FVector(3000, 0, 88), 2.5, 50, OnAWallFacingX, 90.0},
		// 35 a shot, every 1.5 s at level 1 and 0.8 s at level 3, inside the area only.
		{TEXT("/Game/Construction/BP_CannonTurret"), FVector(500, 0, 88), FVector(1500, 0, 88), 3.2, 70},
		{TEXT("/Game/Construction/BP_CannonTurret_3"), FVector(500, 0, 88), FVector(0, 900, 88), 1.7, 70},
	};
	for (const FCase& Case : Cases)
	{
		FTestWorld World;
		World.StartPlay(nullptr, nullptr, false);
		AddBlockingBox(World, FVector(0, 0, -50), FVector(4000, 4000, 50));
		AEnemy* Inside = World.Spawn<AEnemy>(AEnemy::StaticClass(), Case.Inside);
		AEnemy* Outside = World.Spawn<AEnemy>(AEnemy::StaticClass(), Case.Outside);
		ABase_Trap* Trap = World.Spawn<ABase_Trap>(ClassAt(Case.Trap), FVector::ZeroVector, Case.Rotation);
		ASSERT_NE(Trap, nullptr) << Case.Trap;
		Trap->AddActorLocalRotation(FRotator(0.0, Case.Turn, 0.0));
		const int32 Full = Health(Inside);
		World.AdvanceSeconds(Case.Seconds);
		EXPECT_EQ(Health(Inside), Full - Case.Damage) << Case.Trap;
		EXPECT_EQ(Health(Outside), Full) << Case.Trap;
	}
}

TEST_F(BehaviourTest, CannonAimsAtTheNearestEnemyInItsArea)
{
	AEnemy* Far = W.Spawn<AEnemy>(AEnemy::StaticClass(), FVector(700, 0, 88));
	AEnemy* Near = W.Spawn<AEnemy>(AEnemy::StaticClass(), FVector(300, 0, 88));
	ABase_Trap* Turret = W.Spawn<ABase_Trap>(ClassAt(TEXT("/Game/Construction/BP_CannonTurret")), FVector::ZeroVector);
	ASSERT_NE(Turret, nullptr);
	const int32 Full = Health(Far);
	W.AdvanceSeconds(1.6);
	EXPECT_EQ(Health(Near), Full - 35);
	EXPECT_EQ(Health(Far), Full);
	// Once the near one is dead, the next shots go to the other.
	IDamageable::Execute_DamageMe(Near, 1000);
	W.AdvanceSeconds(1.5);
	EXPECT_EQ(Health(Far), Full - 35);

	// Its shots hurt by the same tuning as the player's shots from it.
	UTurretControlComponent* Control = Turret->FindComponentByClass<UTurretControlComponent>();
	ASSERT_NE(Control, nullptr);
	Control->ShotDamage = 50;
	W.AdvanceSeconds(1.5);
	EXPECT_EQ(Health(Far), Full - 35 - 50);
}
