// Character movement: walking on blocking ground, walking off a ledge, falling, landing,
// jumping, walls, turning toward the input, and the kill height.

#include <gtest/gtest.h>

#include "TestShapes.h"
#include "TestWorld.h"
#include "GameFramework/Character.h"
#include "GameFramework/CharacterMovementComponent.h"

namespace
{
	// A level with a floor: a 400 x 400 slab whose top is at Z = 0, and a lower floor far below.
	class CharacterMovementTest : public ::testing::Test
	{
	protected:
		void SetUp() override
		{
			World.StartPlay(nullptr, nullptr, false);
			Floor = AddBox(FVector(0.0, 0.0, -50.0), FVector(200.0, 200.0, 50.0));
			AddBox(FVector(0.0, 0.0, -1050.0), FVector(5000.0, 5000.0, 50.0));
		}

		AActor* AddBox(const FVector& Centre, const FVector& Extent) { return AddBlockingBox(World, Centre, Extent); }

		// A character standing with its feet at Feet.
		ACharacter* SpawnCharacter(const FVector& Feet)
		{
			ACharacter* Character = World.Spawn<ACharacter>();
			Character->SetActorLocation(Feet + FVector(0.0, 0.0, HalfHeight(Character)));
			return Character;
		}

		static double HalfHeight(const ACharacter* Character) { return Character->GetCapsuleComponent()->GetScaledCapsuleHalfHeight(); }
		static double Feet(const ACharacter* Character) { return Character->GetActorLocation().Z - HalfHeight(Character); }

		// Frames until the movement mode changes (or Limit frames), feeding the input each frame.
		int32 TickUntilModeChanges(ACharacter* Character, const FVector& Input, int32 Limit = 600)
		{
			const EMovementMode Start = Character->GetCharacterMovement()->MovementMode;
			for (int32 Frame = 1; Frame <= Limit; ++Frame)
			{
				if (!Input.IsZero())
				{
					Character->AddMovementInput(Input);
				}
				World.Tick();
				if (Character->GetCharacterMovement()->MovementMode != Start)
				{
					return Frame;
				}
			}
			return -1;
		}

		FTestWorld World;
		AActor* Floor = nullptr;
	};

	TEST_F(CharacterMovementTest, StandsStillOnGround)
	{
		ACharacter* Character = SpawnCharacter(FVector(0.0, 0.0, 0.0));
		UCharacterMovementComponent* Movement = Character->GetCharacterMovement();
		ASSERT_NE(Movement, nullptr);
		EXPECT_EQ(Movement->UpdatedComponent.Get(), Character->GetCapsuleComponent());

		World.Tick(30);
		EXPECT_TRUE(Movement->IsMovingOnGround());
		EXPECT_FALSE(Movement->IsFalling());
		EXPECT_NEAR(Feet(Character), 0.0, 1e-6);
		EXPECT_TRUE(Movement->Velocity.IsNearlyZero());
	}

	TEST_F(CharacterMovementTest, WalksAtMaxWalkSpeedAndBrakesWithoutInput)
	{
		ACharacter* Character = SpawnCharacter(FVector(-150.0, 0.0, 0.0));
		UCharacterMovementComponent* Movement = Character->GetCharacterMovement();
		Movement->MaxWalkSpeed = 120.0f;
		for (int32 I = 0; I < 30; ++I)
		{
			Character->AddMovementInput(FVector(1.0, 0.0, 0.0));
			World.Tick();
		}
		EXPECT_NEAR(Movement->Velocity.X, 120.0, 1e-3) << "2048/s reaches 120 within a few frames";
		EXPECT_NEAR(Movement->Velocity.Z, 0.0, 1e-9);
		EXPECT_NEAR(Feet(Character), 0.0, 1e-6) << "stays on the slab";

		// Half an input is half the speed, never below the analog minimum.
		Movement->MinAnalogWalkSpeed = 80.0f;
		for (int32 I = 0; I < 30; ++I)
		{
			Character->AddMovementInput(FVector(1.0, 0.0, 0.0), 0.5f);
			World.Tick();
		}
		EXPECT_NEAR(Movement->Velocity.X, 80.0, 1e-3);

		// Without input it brakes to a stop: 2048/s takes 80 to 0 in a few frames.
		World.Tick(10);
		EXPECT_TRUE(Movement->Velocity.IsNearlyZero());
		EXPECT_TRUE(Movement->IsMovingOnGround());
	}

	TEST_F(CharacterMovementTest, WalkingOffALedgeFallsThenLandsOnTheFloorBelow)
	{
		ACharacter* Character = SpawnCharacter(FVector(150.0, 0.0, 0.0));
		UCharacterMovementComponent* Movement = Character->GetCharacterMovement();

		const int32 FramesToLedge = TickUntilModeChanges(Character, FVector(1.0, 0.0, 0.0));
		ASSERT_GT(FramesToLedge, 0);
		EXPECT_TRUE(Movement->IsFalling());
		EXPECT_GT(Character->GetActorLocation().X, 200.0) << "falls once its centre has left the slab";
		EXPECT_GT(Movement->Velocity.X, 0.0) << "keeps its speed into the fall";

		const int32 FramesToLand = TickUntilModeChanges(Character, FVector::ZeroVector);
		ASSERT_GT(FramesToLand, 0);
		EXPECT_TRUE(Movement->IsMovingOnGround());
		EXPECT_NEAR(Feet(Character), -1000.0, 1e-6) << "stands on the lower floor";
		EXPECT_NEAR(Movement->Velocity.Z, 0.0, 1e-9);
		// 1000 units under gravity 980 take about 1.43 s.
		EXPECT_NEAR(FramesToLand / 60.0, 1.43, 0.05);
	}

	TEST_F(CharacterMovementTest, FallsWithGravityFromTheAir)
	{
		ACharacter* Character = SpawnCharacter(FVector(0.0, 0.0, 500.0));
		UCharacterMovementComponent* Movement = Character->GetCharacterMovement();
		World.Tick();
		EXPECT_TRUE(Movement->IsFalling()) << "no ground under it";
		EXPECT_EQ(Movement->Velocity.Z, 0.0) << "the step that finds no ground starts the fall";
		World.Tick(30);
		EXPECT_NEAR(Movement->Velocity.Z, -980.0 * 30 / 60.0, 1e-3);

		Movement->GravityScale = 0.0f;
		const double Z = Movement->Velocity.Z;
		World.Tick();
		EXPECT_DOUBLE_EQ(Movement->Velocity.Z, Z);
	}

	TEST_F(CharacterMovementTest, JumpIsTakenOnceFromTheGroundOnly)
	{
		ACharacter* Character = SpawnCharacter(FVector(0.0, 0.0, 0.0));
		UCharacterMovementComponent* Movement = Character->GetCharacterMovement();
		Movement->JumpZVelocity = 600.0f;
		World.Tick();
		EXPECT_TRUE(Character->CanJump());

		Character->Jump();
		World.Tick();
		EXPECT_TRUE(Movement->IsFalling());
		EXPECT_NEAR(Movement->Velocity.Z, 600.0 - 980.0 / 60.0, 1e-3);
		EXPECT_GT(Feet(Character), 0.0);
		EXPECT_FALSE(Character->bPressedJump) << "a request lasts one step";
		EXPECT_FALSE(Character->CanJump());

		// A request in the air changes nothing.
		const double Z = Movement->Velocity.Z;
		Character->Jump();
		World.Tick();
		EXPECT_NEAR(Movement->Velocity.Z, Z - 980.0 / 60.0, 1e-3);

		// Up and down again: 600 / 980 s up, as long down.
		const int32 Frames = TickUntilModeChanges(Character, FVector::ZeroVector);
		ASSERT_GT(Frames, 0);
		EXPECT_NEAR((Frames + 2) / 60.0, 2.0 * 600.0 / 980.0, 0.05);
		EXPECT_NEAR(Feet(Character), 0.0, 1e-6);

		// A request dropped by StopJumping before the step is never taken.
		Character->Jump();
		Character->StopJumping();
		World.Tick();
		EXPECT_TRUE(Movement->IsMovingOnGround());
	}

	TEST_F(CharacterMovementTest, CeilingStopsTheRise)
	{
		ACharacter* Character = SpawnCharacter(FVector(0.0, 0.0, 0.0));
		// A ceiling 100 above the head.
		AddBox(FVector(0.0, 0.0, 2.0 * HalfHeight(Character) + 100.0 + 10.0), FVector(200.0, 200.0, 10.0));
		// Without the ceiling 700 would rise 250.
		Character->GetCharacterMovement()->JumpZVelocity = 700.0f;
		World.Tick();
		Character->Jump();
		double Highest = 0.0;
		for (int32 I = 0; I < 60; ++I)
		{
			World.Tick();
			Highest = FMath::Max(Highest, Feet(Character));
		}
		EXPECT_LE(Highest, 100.0 + 1e-6);
		EXPECT_GT(Highest, 90.0);
		EXPECT_TRUE(Character->GetCharacterMovement()->IsMovingOnGround()) << "falls back and lands";
	}

	TEST_F(CharacterMovementTest, WallsStopTheHorizontalMoveAndHighStepsAreNotClimbed)
	{
		ACharacter* Character = SpawnCharacter(FVector(-150.0, 0.0, 0.0));
		const double Radius = Character->GetCapsuleComponent()->GetScaledCapsuleRadius();
		// A wall standing on the slab at X = 0, from the ground to well above the head.
		AddBox(FVector(10.0, 0.0, 150.0), FVector(10.0, 200.0, 150.0));
		for (int32 I = 0; I < 120; ++I)
		{
			Character->AddMovementInput(FVector(1.0, 0.0, 0.0));
			World.Tick();
		}
		EXPECT_LE(Character->GetActorLocation().X, -Radius + 1e-3);
		EXPECT_GT(Character->GetActorLocation().X, -Radius - 10.0);
		EXPECT_TRUE(Character->GetCharacterMovement()->IsMovingOnGround());
	}

	// A move that ends against a wall leaves the character touching it. From there it walks away
	// from the wall, and along it when pushed in at a slant; only the push into it is lost.
	TEST_F(CharacterMovementTest, ACharacterTouchingAWallWalksAwayFromItAndSlidesAlongIt)
	{
		ACharacter* Character = SpawnCharacter(FVector(-150.0, 0.0, 0.0));
		const double Radius = Character->GetCapsuleComponent()->GetScaledCapsuleRadius();
		AddBox(FVector(10.0, 0.0, 150.0), FVector(10.0, 200.0, 150.0));
		auto Walk = [&](const FVector& Input, int32 Frames) {
			for (int32 I = 0; I < Frames; ++I)
			{
				Character->AddMovementInput(Input);
				World.Tick();
			}
		};
		Walk(FVector(1.0, 0.0, 0.0), 60);
		ASSERT_GT(Character->GetActorLocation().X, -Radius - 1.0) << "against the wall";

		Walk(FVector(1.0, 1.0, 0.0).GetSafeNormal(), 20);
		EXPECT_LE(Character->GetActorLocation().X, -Radius + 1e-3);
		EXPECT_GT(Character->GetActorLocation().Y, 50.0) << "slides along the wall";

		Walk(FVector(-1.0, 0.0, 0.0), 30);
		EXPECT_LT(Character->GetActorLocation().X, -Radius - 50.0) << "walks away from the wall";
	}

	// Two characters that walked into each other part again when one walks away.
	TEST_F(CharacterMovementTest, CharactersThatTouchWalkApart)
	{
		ACharacter* Front = SpawnCharacter(FVector(50.0, 0.0, 0.0));
		ACharacter* Back = SpawnCharacter(FVector(-150.0, 0.0, 0.0));
		for (int32 I = 0; I < 60; ++I)
		{
			Back->AddMovementInput(FVector(1.0, 0.0, 0.0));
			World.Tick();
		}
		const double Gap = Front->GetActorLocation().X - Back->GetActorLocation().X;
		ASSERT_LT(Gap, 2.0 * Front->GetCapsuleComponent()->GetScaledCapsuleRadius() + 1.0) << "they touch";

		for (int32 I = 0; I < 20; ++I)
		{
			Front->AddMovementInput(FVector(1.0, 0.0, 0.0));
			Back->AddMovementInput(FVector(1.0, 0.0, 0.0));
			World.Tick();
		}
		EXPECT_GT(Front->GetActorLocation().X, 100.0);
		EXPECT_GT(Back->GetActorLocation().X, -50.0);
	}

	TEST_F(CharacterMovementTest, StepsUpAndDownWithinMaxStepHeight)
	{
		ACharacter* Character = SpawnCharacter(FVector(-150.0, 0.0, 0.0));
		// A 30 high step on the slab from X = 0 on (below the 45 limit).
		AddBox(FVector(100.0, 0.0, 15.0), FVector(100.0, 200.0, 15.0));
		for (int32 I = 0; I < 60 && Character->GetActorLocation().X < 50.0; ++I)
		{
			Character->AddMovementInput(FVector(1.0, 0.0, 0.0));
			World.Tick();
		}
		EXPECT_GE(Character->GetActorLocation().X, 50.0);
		EXPECT_NEAR(Feet(Character), 30.0, 1e-6);
		EXPECT_TRUE(Character->GetCharacterMovement()->IsMovingOnGround());
	}

	TEST_F(CharacterMovementTest, OrientsTowardTheInputAtTheRotationRate)
	{
		ACharacter* Character = SpawnCharacter(FVector(0.0, 0.0, 0.0));
		UCharacterMovementComponent* Movement = Character->GetCharacterMovement();
		Movement->MaxWalkSpeed = 1.0f;
		Movement->bOrientRotationToMovement = true;
		Movement->RotationRate = FRotator(0.0, 600.0, 0.0);

		// Yaw 0 toward the input at yaw -90: 10 degrees a frame, the short way.
		Character->AddMovementInput(FVector(0.0, -1.0, 0.0));
		World.Tick();
		EXPECT_NEAR(Character->GetActorRotation().Yaw, -10.0, 1e-6);
		for (int32 I = 0; I < 20; ++I)
		{
			Character->AddMovementInput(FVector(0.0, -1.0, 0.0));
			World.Tick();
		}
		EXPECT_NEAR(Character->GetActorRotation().Yaw, -90.0, 1e-6);

		// Without input it keeps its yaw; a negative rate turns at once.
		World.Tick(5);
		EXPECT_NEAR(Character->GetActorRotation().Yaw, -90.0, 1e-6);
		Movement->RotationRate = FRotator(0.0, -1.0, 0.0);
		Character->AddMovementInput(FVector(-1.0, 0.0, 0.0));
		World.Tick();
		EXPECT_NEAR(FMath::Abs(Character->GetActorRotation().Yaw), 180.0, 1e-6);
	}

	TEST_F(CharacterMovementTest, ModeChangesAreMadeOnlyOnRealChanges)
	{
		ACharacter* Character = SpawnCharacter(FVector(0.0, 0.0, 500.0));
		UCharacterMovementComponent* Movement = Character->GetCharacterMovement();
		Movement->Velocity = FVector(0.0, 0.0, 300.0);
		Movement->SetMovementMode(MOVE_Walking);
		EXPECT_EQ(Movement->Velocity.Z, 300.0) << "already walking: nothing changes";
		Movement->SetMovementMode(MOVE_Falling);
		EXPECT_TRUE(Movement->IsFalling());
		Movement->SetMovementMode(MOVE_Walking);
		EXPECT_EQ(Movement->Velocity.Z, 0.0) << "walking drops the vertical speed";

		// No mode moves nothing; the kill height still counts.
		Movement->SetMovementMode(MOVE_None);
		const FVector Before = Character->GetActorLocation();
		World.Tick(10);
		EXPECT_EQ(Character->GetActorLocation(), Before);
	}

	TEST_F(CharacterMovementTest, FallingBelowKillZCallsFellOutOfWorld)
	{
		// The engine's answer to a fall out of the world destroys the actor.
		World->KillZ = -2000.0f;
		ACharacter* Character = SpawnCharacter(FVector(10000.0, 0.0, 0.0));
		TWeakObjectPtr<ACharacter> Weak(Character);
		World.AdvanceSeconds(1.5);
		ASSERT_TRUE(Weak.IsValid()) << "still above the kill height";
		World.AdvanceSeconds(1.0);
		EXPECT_FALSE(Weak.IsValid());
	}
}
