/*
 * Checks that a coin pays, sounds and disappears when the player character touches it, ignores
 * another pawn-typed actor, and hovers and spins over game time. The fixture starts play with the
 * player parked away from the coins, and each test spawns its own. A touch shows its effect in a
 * tick, so the tests move or add an actor, tick the world and only then read money, sounds or
 * position.
 */
#include "TestWorld.h"
#include "Gameplay/Coin.h"
#include "Gameplay/VarnockCharacter.h"
#include "Components/SphereComponent.h"
#include "Sound/SoundCue.h"
#include "UObject/BlueprintClass.h"

#include <gtest/gtest.h>

namespace
{
	// A coin with a pickup sphere that overlaps pawns, as the coin blueprint builds it.
	ACoin* SpawnCoin(FTestWorld& World, const FVector& Location)
	{
		const FTransform Transform(FRotator::ZeroRotator, Location);
		// The spawn is deferred so that the sphere is root, placed and set to overlap before the
		// coin finishes spawning. The start location the coin bobs from must already be right by
		// then.
		ACoin* Coin = World->SpawnActorDeferred<ACoin>(ACoin::StaticClass(), Transform);
		USphereComponent* Sphere = NewObject<USphereComponent>(Coin, USphereComponent::StaticClass(), FName(TEXT("PickupSphere")));
		Coin->SetRootComponent(Sphere);
		Sphere->InitSphereRadius(40.0f);
		Sphere->SetWorldLocation(Location);
		Sphere->SetCollisionEnabled(ECollisionEnabled::QueryOnly);
		Sphere->SetCollisionObjectType(ECC_WorldDynamic);
		// Clears the channels first; after the pawn line it would wipe out the overlap.
		Sphere->SetCollisionResponseToAllChannels(ECR_Ignore);
		Sphere->SetCollisionResponseToChannel(ECC_Pawn, ECR_Overlap);
		World->FinishSpawningActor(Coin);
		return Coin;
	}

	class CoinTest : public ::testing::Test
	{
	protected:
		void SetUp() override
		{
			World.StartPlay(nullptr, AVarnockCharacter::StaticClass());
			Player = Cast<AVarnockCharacter>(World.GetPawn());
			ASSERT_NE(Player, nullptr);
			Player->SetActorLocation(FVector(0, 0, 100));
			World.Tick();
		}

		FTestWorld World;
		AVarnockCharacter* Player = nullptr;
	};
}

TEST_F(CoinTest, ThePlayerTouchingACoinGetsItsValueTruncatedHearsItAndTheCoinGoes)
{
	struct FCase
	{
		float Value;
		int32 Money;
	};
	// Truncation is toward zero: -2.9 takes 2, where rounding down would take 3. The running total
	// moves by 10, 12 and then 10 again.
	const FCase Cases[] = { {10.0f, 10}, {2.9f, 2}, {-2.9f, -2} };
	int32 Expected = Player->GetMoney();
	int32 Index = 0;
	for (const FCase& Case : Cases)
	{
		const FVector Spot(1000.0f * float(++Index), 0, 100);
		ACoin* Coin = SpawnCoin(World, Spot);
		// The pickup destroys the coin during the tick, so afterwards only this weak pointer may
		// be asked about it.
		const TWeakObjectPtr<ACoin> Watched(Coin);
		Coin->Value = Case.Value;
		// Kept by the test: only the coin refers to it, and the coin goes.
		const TStrongObjectPtr<USoundCue> KeptSound(NewObject<USoundCue>());
		USoundCue* Sound = KeptSound.Get();
		FString Error;
		ASSERT_TRUE(Blueprint::SetPropertyByText(Coin, TEXT("PickupSound"), Sound->GetPathName(), &Error)) << Error;
		World.Tick();
		EXPECT_EQ(Player->GetMoney(), Expected) << "not touched yet";

		World->ClearRecordedSounds();
		Player->SetActorLocation(Spot);
		World.Tick();
		Expected += Case.Money;
		EXPECT_EQ(Player->GetMoney(), Expected) << Case.Value;
		EXPECT_FALSE(Watched.IsValid());
		ASSERT_EQ(World->GetRecordedSounds().Num(), 1);
		EXPECT_TRUE(World->GetRecordedSounds()[0].bIs2D);
		EXPECT_TRUE(World->GetRecordedSounds()[0].bIsUISound);
		EXPECT_EQ(World->GetRecordedSounds()[0].SoundPath, Sound->GetPathName());
	}
}

TEST_F(CoinTest, ACoinTouchedByAnyOtherActorStays)
{
	ACoin* Coin = SpawnCoin(World, FVector(500, 0, 0));
	World.Tick();
	// Another pawn-typed shape: it overlaps the coin, but it is not the player character.
	AActor* Other = World.Spawn<AActor>(AActor::StaticClass(), FVector(500, 0, 0));
	USphereComponent* Shape = NewObject<USphereComponent>(Other, USphereComponent::StaticClass());
	Other->SetRootComponent(Shape);
	Shape->SetWorldLocation(FVector(500, 0, 0));
	Shape->SetCollisionObjectType(ECC_Pawn);
	World.Tick(2);
	// Without a real overlap the two checks below would pass for the wrong reason.
	ASSERT_EQ(World->GetOverlappingComponents(Shape).Num(), 1) << "the other actor does touch the coin";
	EXPECT_TRUE(IsValid(Coin));
	EXPECT_EQ(Player->GetMoney(), 0);
}

TEST_F(CoinTest, ACoinSpinsAndBobsFromItsStartHeightUpToTwiceItsAmplitude)
{
	ACoin* Coin = SpawnCoin(World, FVector(300, 200, 50));
	EXPECT_EQ(Coin->StartLocation, FVector(300, 200, 50));
	double Lowest = 1e9;
	double Highest = -1e9;
	// The loop turns the coin by 400 / 60 * 50 = 333.3 degrees, which normalizes to -26.7, so both
	// sides of the final comparison are normalized.
	const FRotator Before = Coin->GetActorRotation();
	// 400 frames are about 6.7 s, just over two periods of sin(2t), so both extremes are met: sine
	// -1 gives 50, 0 gives 90 and 1 gives 130.
	for (int32 Frame = 0; Frame < 400; ++Frame)
	{
		World.Tick();
		const FVector At = Coin->GetActorLocation();
		EXPECT_EQ(At.X, 300.0);
		EXPECT_EQ(At.Y, 200.0);
		Lowest = FMath::Min(Lowest, At.Z);
		Highest = FMath::Max(Highest, At.Z);
		// The height follows the game time.
		const double Time = World->GetTimeSeconds();
		EXPECT_NEAR(At.Z, 50.0 + (std::sin(Time * 2.0) + 1.0) * 40.0, 1e-3);
	}
	EXPECT_NEAR(Lowest, 50.0, 0.1);
	EXPECT_NEAR(Highest, 130.0, 0.1);
	EXPECT_GE(Lowest, 50.0 - 1e-3);
	EXPECT_LE(Highest, 130.0 + 1e-3);
	// 50 degrees a second.
	EXPECT_NEAR(FRotator::NormalizeAxis(Coin->GetActorRotation().Yaw - Before.Yaw), FRotator::NormalizeAxis(400.0 / 60.0 * 50.0), 1e-2);
}
