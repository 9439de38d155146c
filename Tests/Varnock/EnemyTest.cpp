/*
 * Exercises the enemy from the start of play to its removal: death with its ragdoll, coin and life
 * span, turning towards a seen player, the kill command, and what play start looks up and binds. A
 * test places its enemies in the fixture's world, sets properties that play start must see, starts
 * play, then acts through the damage interface or the enemy itself. Results are read from the
 * world's actors, the mesh's recorded physics calls and the listener log. Random draws come from
 * one process-wide source, so a test that needs exact impulses queues its raw draws just before
 * the call that uses them.
 */
#include "TestWorld.h"
#include "Combat/CombatTestSupport.h"
#include "Gameplay/Enemy.h"
#include "Gameplay/Coin.h"
#include "Gameplay/VarnockCharacter.h"
#include "Components/CapsuleComponent.h"
#include "Components/SkeletalMeshComponent.h"
#include "Content/ContentLoader.h"
#include "Math/RandomSource.h"
#include "UI/EnemyHealthBarWidget.h"

#include "Components/TextBlock.h"
#include "Blueprint/WidgetTree.h"

#include <gtest/gtest.h>

using namespace CombatTest;

namespace
{
	class EnemyTest : public ::testing::Test
	{
	protected:
		// The random source outlives the test, so draws left in its queue would be handed to
		// whichever test runs next. Clearing on both sides keeps a failed test from shifting
		// another's numbers.
		void SetUp() override { FRandomSource::Get().ClearQueue(); }
		void TearDown() override { FRandomSource::Get().ClearQueue(); }

		AEnemy* PlaceEnemy(const FVector& Location = FVector::ZeroVector, const FRotator& Rotation = FRotator::ZeroRotator)
		{
			return World.Place<AEnemy>(AEnemy::StaticClass(), Location, Rotation);
		}

		FTestWorld World;
	};

	// A coin with a root, so that it has a place (the native coin has no components).
	class ARootedCoin : public ACoin
	{
	public:
		ARootedCoin() { SetRootComponent(CreateDefaultSubobject<USceneComponent>(TEXT("Root"))); }
	};

	// The static local builds and finishes the class on the first call only; later calls return
	// the same class rather than registering the name again.
	UClass* RootedCoinClass()
	{
		static UClass* Class = [] {
			UClass* C = NewNativeClass<ARootedCoin>("EnemyTestRootedCoin", "/Script/VarnockTests", ACoin::StaticClass(), CLASS_Native, "");
			FinishNativeClass(C);
			return C;
		}();
		return Class;
	}

	TArray<ACoin*> Coins(FTestWorld& World)
	{
		return World->GetActorsOfClass<ACoin>();
	}
}

TEST_F(EnemyTest, DeathRagdollsStopsTheCapsuleDropsOneCoinAndEndsTwoSecondsLater)
{
	AEnemy* Enemy = PlaceEnemy(FVector(100, 200, 90), FRotator(0, 45, 0));
	// The enemy is destroyed during the test, so its end is watched through a weak pointer; the
	// raw pointer must not be used after that.
	const TWeakObjectPtr<AEnemy> Watched(Enemy);
	Enemy->Mycoin = RootedCoinClass();
	World.StartPlay();
	UObject* Listener = NewListener();
	Listen(Enemy->OnDeathDelegate, Listener, TEXT("OnDeath"));

	// One draw per axis, taken in the order Z, Y, X. 32767 gives the top of the Z range, 1; 0
	// gives the bottom of the Y range, -1; and 16384 gives X = 2 * 16384 / 32767 - 1, about
	// 0.00003. Three different values make a swapped order show.
	FRandomSource::Get().Queue({ 32767, 0, 16384 });
	IDamageable::Execute_DamageMe(Enemy, 100);
	EXPECT_EQ(Log(), TArray<FString>({ TEXT("Died ") + Enemy->GetName() }));

	// The ragdoll: physics on, physics-only collision, then the impulse (drawn Z, Y, X).
	const TArray<FRecordedPhysicsCall>& MeshCalls = Enemy->GetMesh()->GetRecordedPhysicsCalls();
	ASSERT_EQ(MeshCalls.Num(), 3);
	EXPECT_EQ(MeshCalls[0].Call, TEXT("SetSimulatePhysics"));
	EXPECT_TRUE(MeshCalls[0].bFlag);
	EXPECT_EQ(MeshCalls[1].Call, TEXT("SetCollisionEnabled"));
	EXPECT_EQ(MeshCalls[1].Value, int32(ECollisionEnabled::PhysicsOnly));
	EXPECT_EQ(MeshCalls[2].Call, TEXT("AddImpulse"));
	EXPECT_FLOAT_EQ(MeshCalls[2].Vector.Z, 1.0f);
	EXPECT_FLOAT_EQ(MeshCalls[2].Vector.Y, -1.0f);
	EXPECT_NEAR(MeshCalls[2].Vector.X, 2.0 * 16384.0 / 32767.0 - 1.0, 1e-6);
	EXPECT_EQ(MeshCalls[2].Bone, NAME_None);
	EXPECT_FALSE(MeshCalls[2].bFlag) << "an impulse, not a velocity change";
	EXPECT_EQ(Enemy->GetCapsuleComponent()->GetCollisionEnabled(), ECollisionEnabled::NoCollision);

	const TArray<ACoin*> Dropped = Coins(World);
	ASSERT_EQ(Dropped.Num(), 1);
	// The coin takes both the place and the turn of the enemy, which is why the enemy was placed
	// away from the origin with a yaw of 45.
	EXPECT_EQ(Dropped[0]->GetActorLocation(), FVector(100, 200, 90));
	EXPECT_EQ(Dropped[0]->GetActorRotation(), FRotator(0, 45, 0));

	// The two checks stand at 1.95 and 2.05 seconds after the death, on either side of the 2
	// second life span.
	World.AdvanceSeconds(1.95);
	EXPECT_TRUE(Watched.IsValid());
	World.AdvanceSeconds(0.1);
	EXPECT_FALSE(Watched.IsValid());
	EXPECT_EQ(Coins(World).Num(), 1) << "the coin stays";
}

// The first death would end the enemy at 2.0 seconds. The second comes at 1.5 and moves the end to
// 3.5, so the enemy must still exist at 2.5 and be gone at 3.6.
TEST_F(EnemyTest, ARepeatedDeathDropsAnotherCoinAndRestartsTheLifeSpan)
{
	AEnemy* Enemy = PlaceEnemy();
	const TWeakObjectPtr<AEnemy> Watched(Enemy);
	// The plain coin class is enough here, since the coins are counted and their place is not
	// read.
	Enemy->Mycoin = ACoin::StaticClass();
	World.StartPlay();
	IDamageable::Execute_Death(Enemy);
	World.AdvanceSeconds(1.5);
	IDamageable::Execute_Death(Enemy);
	EXPECT_EQ(Coins(World).Num(), 2);
	World.AdvanceSeconds(1.0);
	EXPECT_TRUE(Watched.IsValid()) << "2 seconds from the second death";
	World.AdvanceSeconds(1.1);
	EXPECT_FALSE(Watched.IsValid());
}

TEST_F(EnemyTest, NoCoinWithoutACoinClass)
{
	AEnemy* Enemy = PlaceEnemy();
	World.StartPlay();
	IDamageable::Execute_Death(Enemy);
	EXPECT_TRUE(Coins(World).IsEmpty());
}

TEST_F(EnemyTest, TheRagdollImpulseStaysInItsRanges)
{
	AEnemy* Enemy = PlaceEnemy();
	World.StartPlay();
	struct FCase
	{
		// Raw draws in the order they are used: Z, Y, X. Both cases repeat one value, so they
		// check the ends of the ranges and not the order.
		int32 Draws[3];
		FVector Impulse;
	};
	const FCase Cases[] = {
		{{0, 0, 0}, FVector(-1, -1, 0.2)},
		{{32767, 32767, 32767}, FVector(1, 1, 1)},
	};
	for (const FCase& Case : Cases)
	{
		FRandomSource::Get().Queue({ Case.Draws[0], Case.Draws[1], Case.Draws[2] });
		Enemy->Ragdoll();
		const FVector Impulse = Enemy->GetMesh()->GetRecordedPhysicsCalls().Last().Vector;
		EXPECT_NEAR(Impulse.X, Case.Impulse.X, 1e-6);
		EXPECT_NEAR(Impulse.Y, Case.Impulse.Y, 1e-6);
		EXPECT_NEAR(Impulse.Z, Case.Impulse.Z, 1e-6);
	}
	// The queued draws are used up by now, so these rounds run on unqueued values and check just
	// the bounds. The small allowance at 0.2 covers rounding at the lower end.
	for (int32 I = 0; I < 50; ++I)
	{
		Enemy->Ragdoll();
		const FVector Impulse = Enemy->GetMesh()->GetRecordedPhysicsCalls().Last().Vector;
		EXPECT_TRUE(Impulse.X >= -1.0 && Impulse.X <= 1.0 && Impulse.Y >= -1.0 && Impulse.Y <= 1.0) << Impulse.ToString();
		EXPECT_TRUE(Impulse.Z >= 0.2 - 1e-6 && Impulse.Z <= 1.0) << Impulse.ToString();
	}
}

TEST_F(EnemyTest, ASeenPlayerTurnsTheEnemyOnTheGroundOnly)
{
	AEnemy* Enemy = PlaceEnemy(FVector::ZeroVector, FRotator(0, 10, 0));
	World.StartPlay(nullptr, AVarnockCharacter::StaticClass());
	ASSERT_EQ(Enemy->player, World.GetPawn());
	// From the origin, a player at (0, 300) lies at yaw 90, well away from the starting yaw of 10.
	World.GetPawn()->SetActorLocation(FVector(0, 300, 0));
	World.Tick();
	EXPECT_EQ(Enemy->GetActorRotation(), FRotator(0, 10, 0)) << "not seen: left alone";

	Enemy->SeePlayer = true;
	World.Tick();
	EXPECT_NEAR(Enemy->GetActorRotation().Yaw, 90.0, 1e-4);

	// Up and ahead: the yaw follows, the pitch stays 0.
	World.GetPawn()->SetActorLocation(FVector(-100, 0, 1000));
	World.Tick();
	// A player at (-100, 0) is half a turn away, which can come out near 180 or near -180, so the
	// expected value takes its sign from the actor's own yaw.
	EXPECT_NEAR(FRotator::NormalizeAxis(Enemy->GetActorRotation().Yaw), 180.0 * (Enemy->GetActorRotation().Yaw > 0 ? 1 : -1), 1e-4);
	EXPECT_EQ(Enemy->GetActorRotation().Pitch, 0.0);
	EXPECT_EQ(Enemy->GetActorRotation().Roll, 0.0);
	// Straight overhead there is no horizontal direction to face, so the test asks only that the
	// pitch stays 0 and leaves the yaw open.
	World.GetPawn()->SetActorLocation(FVector(0, 0, 1000));
	World.Tick();
	EXPECT_EQ(Enemy->GetActorRotation().Pitch, 0.0);
}

TEST_F(EnemyTest, KillMeTakesAThousandThroughTheNativeDamage)
{
	AEnemy* Tough = PlaceEnemy();
	AEnemy* Shielded = PlaceEnemy(FVector(500, 0, 0));
	AEnemy* Dead = PlaceEnemy(FVector(1000, 0, 0));
	World.StartPlay();
	// 1500 less the thousand leaves 500, which shows that the kill is ordinary damage and that an
	// enemy with enough health survives it.
	SetHealth(Tough, 1500, 1500);
	Tough->KillMe();
	EXPECT_EQ(IntProperty(Tough, TEXT("CurrentHp")), 500);
	EXPECT_TRUE(IDamageable::Execute_GetIsAlive(Tough));

	SetHealth(Shielded, 1500, 1500);
	Shielded->SetInvulnerability(true);
	Shielded->KillMe();
	EXPECT_EQ(IntProperty(Shielded, TEXT("CurrentHp")), 1500);

	// This enemy dies before the listener is bound, so the log can only hold a death caused by the
	// later kill command.
	IDamageable::Execute_DamageMe(Dead, 100);
	UObject* Listener = NewListener();
	Listen(Dead->OnDeathDelegate, Listener, TEXT("OnDeath"));
	Dead->KillMe();
	EXPECT_EQ(IntProperty(Dead, TEXT("CurrentHp")), 0);
	EXPECT_TRUE(Log().IsEmpty()) << "no second death";
}

TEST_F(EnemyTest, BeginPlayFindsTheObjectiveAndThePlayerAndBindsOnlyAnEnemyHealthBar)
{
	FString Error;
	UClass* EnemyBar = Content::ResolveClass(TEXT("/Game/UI/WBP_EnemyHealthBar"), Error);
	UClass* PlainBar = Content::ResolveClass(TEXT("/Game/UI/WBP_HealthBar"), Error);
	ASSERT_NE(EnemyBar, nullptr);
	ASSERT_NE(PlainBar, nullptr);
	AEnemy* Bound = PlaceEnemy();
	AEnemy* Unbound = PlaceEnemy(FVector(500, 0, 0));
	AActor* Base = World.Place<AActor>(FindObject<UClass>(nullptr, TEXT("/Script/Varnock.KrobbleBase")), FVector(2000, 0, 0));
	// The widget classes, like the health below, are set before play starts because the binding
	// and the first health update happen in BeginPlay.
	Bound->HealthWidgetComponent->SetWidgetClass(EnemyBar);
	Unbound->HealthWidgetComponent->SetWidgetClass(PlainBar);
	EXPECT_EQ(Bound->HealthWidgetComponent->GetAttachParent(), Bound->GetCapsuleComponent());
	SetHealth(Bound, 40, 80);
	World.StartPlay(nullptr, AVarnockCharacter::StaticClass());

	EXPECT_EQ(Bound->allyBase, Base);
	EXPECT_EQ(Bound->player, World.GetPawn());
	UUserWidget* BoundWidget = Bound->HealthWidgetComponent->GetWidget();
	ASSERT_NE(BoundWidget, nullptr);
	EXPECT_TRUE(Bound->OnHpUpdateDelegate.Contains(BoundWidget, FName(TEXT("UpdateHealthBar"))));
	// A count of one shows that the health bar's function is the sole binding, with no duplicate.
	EXPECT_EQ(Bound->OnHpUpdateDelegate.Num(), 1);
	EXPECT_FALSE(Unbound->OnHpUpdateDelegate.IsBound());
	// The bound bar was given the starting health once, at BeginPlay.
	UTextBlock* MaxText = BoundWidget->WidgetTree->FindWidget<UTextBlock>(TEXT("HpMaxText"));
	ASSERT_NE(MaxText, nullptr);
	// No damage was dealt to this enemy, so the maximum of 80 can only have reached the bar
	// through the update made at play start.
	EXPECT_STREQ(*MaxText->GetText().ToString(), "80");

	// The other bar still works for damage and death.
	IDamageable::Execute_DamageMe(Unbound, 100);
	EXPECT_FALSE(IDamageable::Execute_GetIsAlive(Unbound));
}
