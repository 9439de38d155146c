// The hero's animation update with its footsteps: while the hero walks, a step of the ground
// under it every 0.4 s, the feet in turn; none while it stands or is in the air.

#include <gtest/gtest.h>

#include "TestShapes.h"
#include "TestWorld.h"
#include "Components/SkeletalMeshComponent.h"
#include "Content/ContentLoader.h"
#include "GameFramework/PlayerInput.h"
#include "GameFramework/PlayerStart.h"
#include "Gameplay/ABP_CharacterBase.h"
#include "Gameplay/VarnockCharacter.h"
#include "PhysicalMaterials/PhysicalMaterial.h"
#include "ContentClass.h"

namespace
{
	// The game's hero on a wooden floor, with the animation blueprint its content gives it.
	class FootstepBehaviourTest : public ::testing::Test
	{
	protected:
		void SetUp() override
		{
			Content::SetContentDir(FString(VARNOCK_PROJECT_DIR) / TEXT("Content"));
			AActor* Floor = AddBlockingBox(W, FVector(0, 0, -50), FVector(4000, 4000, 50));
			Cast<UPrimitiveComponent>(Floor->GetRootComponent())->SetPhysMaterialOverride(LoadObject<UPhysicalMaterial>(nullptr, TEXT("/Game/Physics/PM_Wood")));
			W.Place<APlayerStart>(APlayerStart::StaticClass(), FVector(0, 0, 100));
			W.StartPlay(ClassAt(TEXT("/Game/Gameplay/BP_VarnockGameMode")), ClassAt(TEXT("/Game/Characters/Blueprint/BP_ThirdPersonCharacter")));
			Controller = W.GetPlayerController();
			Hero = Cast<AVarnockCharacter>(W.GetPawn());
			ASSERT_NE(Hero, nullptr);
			Anim = Cast<UABP_CharacterBase>(Hero->GetMesh()->GetAnimInstance());
			ASSERT_NE(Anim, nullptr);
			W.AdvanceSeconds(0.5);
			W->ClearRecordedSounds();
		}

		void TearDown() override { Content::SetContentDir(FString(VARNOCK_TEST_CONTENT_DIR)); }

		// The footsteps heard so far, as their foot ("L" or "R" by the side of the hero they
		// sounded on) and their cue.
		TArray<FString> Steps() const
		{
			TArray<FString> Out;
			for (const FRecordedSound& Sound : W->GetRecordedSounds())
			{
				if (!Sound.SoundPath.Contains(TEXT("SC_Footsteps")))
				{
					continue;
				}
				const FVector Side = Sound.Location - Hero->GetActorLocation();
				const bool bRight = Side.X * Hero->GetActorRightVector().X + Side.Y * Hero->GetActorRightVector().Y > 0.0;
				Out.Add(FString(bRight ? TEXT("R ") : TEXT("L ")) + Sound.SoundPath);
			}
			return Out;
		}

		void Key(const FKey& Key, EInputEvent Event) { Controller->InputKey(FInputKeyParams(Key, Event)); }

		FTestWorld W;
		APlayerController* Controller = nullptr;
		AVarnockCharacter* Hero = nullptr;
		UABP_CharacterBase* Anim = nullptr;
	};

	TEST_F(FootstepBehaviourTest, WalkingSoundsTheGroundFootByFootAndStandingIsSilent)
	{
		W.AdvanceSeconds(1.0);
		EXPECT_TRUE(Steps().IsEmpty()) << "standing";
		EXPECT_FALSE(Anim->bIsMoving);

		Key(EKeys::W, IE_Pressed);
		W.AdvanceSeconds(0.3);
		W->ClearRecordedSounds();
		W.AdvanceSeconds(1.6);
		EXPECT_TRUE(Anim->bIsMoving);
		EXPECT_GT(Anim->MoveSpeed, 100.0f);
		EXPECT_EQ(Anim->Character, Hero);
		const TArray<FString> Heard = Steps();
		ASSERT_EQ(Heard.Num(), 4) << "one every 0.4 s";
		for (int32 i = 0; i < Heard.Num(); ++i)
		{
			EXPECT_TRUE(Heard[i].Contains(TEXT("SC_FootstepsWood"))) << *Heard[i];
			if (i > 0)
			{
				EXPECT_NE(Heard[i][0], Heard[i - 1][0]) << "the feet in turn";
			}
		}

		Key(EKeys::W, IE_Released);
		W.AdvanceSeconds(1.0);
		W->ClearRecordedSounds();
		W.AdvanceSeconds(1.0);
		EXPECT_TRUE(Steps().IsEmpty()) << "stopped";
	}

	TEST_F(FootstepBehaviourTest, NoStepSoundsInTheAir)
	{
		Key(EKeys::W, IE_Pressed);
		W.AdvanceSeconds(0.5);
		Key(EKeys::SpaceBar, IE_Pressed);
		W.Tick(3);
		ASSERT_TRUE(Anim->bIsFalling);
		W->ClearRecordedSounds();
		while (Anim->bIsFalling && W->GetTimeSeconds() < 10.0)
		{
			W.Tick();
			EXPECT_TRUE(Steps().IsEmpty());
		}
		Key(EKeys::SpaceBar, IE_Released);
	}
}
