// The glider: PlannerEffect's air control and broadcast, and the lift in Tick that keeps a
// gliding character from sinking faster than gliderZSpeed while the glider effect is on.

#include <gtest/gtest.h>

#include "EventLog.h"
#include "TestWorld.h"
#include "Gameplay/VarnockCharacter.h"

namespace
{
	class GliderTest : public ::testing::Test
	{
	protected:
		void SetUp() override
		{
			World.StartPlay(nullptr, AVarnockCharacter::StaticClass());
			Character = Cast<AVarnockCharacter>(World.GetPawn());
			ASSERT_NE(Character, nullptr);
			// High in the air, with nothing under it.
			Character->SetActorLocation(FVector(0.0, 0.0, 100000.0));
			World.Tick();
			ASSERT_EQ(Character->CharacterState, ECharacterState::InAir);
			SetGliderZSpeed(-100.0f);
		}

		void SetGliderZSpeed(float Speed)
		{
			FProperty* P = Character->GetClass()->FindPropertyByName(FName(TEXT("gliderZSpeed")));
			ASSERT_NE(P, nullptr);
			*static_cast<float*>(P->ContainerPtrToValuePtr(Character)) = Speed;
		}

		UCharacterMovementComponent* Movement() const { return Character->GetCharacterMovement(); }

		// The least vertical speed seen after each frame, over the frames.
		double LowestSpeedAfterFrames(int32 Frames)
		{
			double Lowest = 1e30;
			for (int32 I = 0; I < Frames; ++I)
			{
				World.Tick();
				Lowest = FMath::Min(Lowest, Movement()->Velocity.Z);
			}
			return Lowest;
		}

		FTestWorld World;
		AVarnockCharacter* Character = nullptr;
	};

	TEST_F(GliderTest, PlannerEffectSetsAirControlAndBroadcasts)
	{
		FEventLog Log;
		Log.Listen(Character->OnGliderActivationChanged, TEXT("OnGliderActivationChanged"));
		Character->PlannerEffect(true);
		const float On = Movement()->AirControl;
		Character->PlannerEffect(false);

		EXPECT_FLOAT_EQ(On, 1.0f);
		EXPECT_FLOAT_EQ(Movement()->AirControl, 0.35f);
		EXPECT_EQ(Log.ArgsOf(TEXT("OnGliderActivationChanged")), TArray<FString>({TEXT("true"), TEXT("false")}));
		EXPECT_EQ(Character->CharacterState, ECharacterState::InAir) << "the state is left alone";
	}

	TEST_F(GliderTest, WithTheEffectTheFallNeverGoesBelowGliderSpeed)
	{
		Character->TogglePlanner();
		ASSERT_EQ(Character->CharacterState, ECharacterState::Planner);
		Character->PlannerEffect(true);
		EXPECT_GE(LowestSpeedAfterFrames(120), -100.0);
		// Over the frames the sink rate stays near the glider speed (gravity adds one frame).
		const double Z = Character->GetActorLocation().Z;
		World.Tick(60);
		EXPECT_NEAR(Z - Character->GetActorLocation().Z, 100.0 + 980.0 / 120.0, 1.0);
	}

	TEST_F(GliderTest, WithoutTheEffectTheFallIsNotLimited)
	{
		Character->TogglePlanner();
		ASSERT_EQ(Character->CharacterState, ECharacterState::Planner);
		ASSERT_FLOAT_EQ(Movement()->AirControl, 0.35f);
		EXPECT_LT(LowestSpeedAfterFrames(60), -900.0);
	}

	TEST_F(GliderTest, LiftAppliesFromHalfAirControlAndOnlyWhileGliding)
	{
		struct FCase
		{
			ECharacterState State;
			float AirControl;
			double Before;
			double After;
		};
		const FCase Cases[] = {
			{ECharacterState::Planner, 0.5f, -500.0, -100.0},   // 0.5 itself counts
			{ECharacterState::Planner, 0.49f, -500.0, -500.0},
			{ECharacterState::Planner, 1.0f, 300.0, 300.0},     // an upward speed is left alone
			{ECharacterState::Planner, 1.0f, -100.0, -100.0},
			{ECharacterState::InAir, 1.0f, -500.0, -500.0},
			{ECharacterState::Default, 1.0f, -500.0, -500.0},
		};
		for (const FCase& C : Cases)
		{
			Character->CharacterState = C.State;
			Movement()->AirControl = C.AirControl;
			Movement()->Velocity = FVector(10.0, 20.0, C.Before);
			Character->Tick(World.DeltaSeconds);
			EXPECT_DOUBLE_EQ(Movement()->Velocity.Z, C.After) << int(C.State) << " " << C.AirControl << " " << C.Before;
			EXPECT_EQ(Movement()->Velocity.X, 10.0);
		}

		// A positive glider speed lifts the character up.
		SetGliderZSpeed(50.0f);
		Character->CharacterState = ECharacterState::Planner;
		Movement()->AirControl = 1.0f;
		Movement()->Velocity = FVector(0.0, 0.0, -10.0);
		Character->Tick(World.DeltaSeconds);
		EXPECT_DOUBLE_EQ(Movement()->Velocity.Z, 50.0);
	}
}
