// The level's cutscene manager as content sets it up: the opening plays as the level starts with
// the HUD and the player's input away, the skip key ends it early, and the skip key is there only
// while a cutscene plays.

#include <gtest/gtest.h>

#include "TestWorld.h"
#include "GameFramework/PlayerInput.h"
#include "Content/ContentLoader.h"
#include "EnhancedInputSubsystems.h"
#include "InputMappingContext.h"
#include "LevelSequence.h"
#include "LevelSequenceActor.h"
#include "Gameplay/CutsceneManager.h"
#include "Gameplay/VarnockGameMode.h"
#include "CutsceneSkipComponent.h"
#include "UI/HudWidget.h"
#include "ContentClass.h"

namespace
{
	// A play level with the game's own game mode (its HUD), the opening "LevelSequence_Intro"
	// (6 s), another cutscene and the content's cutscene manager.
	class CutsceneSkipTest : public ::testing::Test
	{
	protected:
		void SetUp() override
		{
			Content::SetContentDir(FString(VARNOCK_PROJECT_DIR) / TEXT("Content"));
			Intro = Place(TEXT("LevelSequence_Intro"));
			Outro = Place(TEXT("LevelSequence_Outro"));
			Manager = W.Place<ACutsceneManager>(ClassAt(TEXT("/Game/Cinematics/BP_CutsceneManager")));
			ASSERT_NE(Manager, nullptr);
			if (const TCHAR* Opening = OtherOpening())
			{
				Manager->FindComponentByClass<UCutsceneSkipComponent>()->OpeningCutscene = Opening;
			}
			W.StartPlay(ClassAt(TEXT("/Game/Gameplay/BP_VarnockGameMode")), APawn::StaticClass());
			Controller = W.GetPlayerController();
			ASSERT_NE(Controller, nullptr);
			Inputs = ULocalPlayer::GetSubsystem<UEnhancedInputLocalPlayerSubsystem>(Controller->GetLocalPlayer());
			ASSERT_NE(Inputs, nullptr);
			Hud = Cast<AVarnockGameMode>(W->GetAuthGameMode())->GetHUD();
			ASSERT_NE(Hud, nullptr);
			SkipContext = LoadObject<UInputMappingContext>(nullptr, TEXT("/Game/Input/IMC_Cutscene"));
			ASSERT_NE(SkipContext, nullptr);
		}

		void TearDown() override { Content::SetContentDir(FString(VARNOCK_TEST_CONTENT_DIR)); }

		// An opening of another name than the blueprint's, if any.
		virtual const TCHAR* OtherOpening() const { return nullptr; }

		ALevelSequenceActor* Place(const TCHAR* Name)
		{
			ALevelSequenceActor* Actor = W.Place<ALevelSequenceActor>(ALevelSequenceActor::StaticClass(), FVector::ZeroVector, FRotator::ZeroRotator, FName(Name));
			Actor->LevelSequenceAsset = LoadObject<ULevelSequence>(nullptr, TEXT("/Game/Cinematics/LS_Intro"));
			return Actor;
		}

		bool Plays(ALevelSequenceActor* Cutscene) const { return Cutscene->GetSequencePlayer()->IsPlaying(); }

		// The player has control and sees the HUD, and the skip key is gone (or the other way).
		void ExpectInCutscene(bool bInCutscene) const
		{
			EXPECT_EQ(Controller->InputEnabled(), !bInCutscene);
			EXPECT_EQ(Hud->GetVisibility(), bInCutscene ? ESlateVisibility::Hidden : ESlateVisibility::Visible);
			EXPECT_EQ(Inputs->HasMappingContext(SkipContext), bInCutscene);
		}

		void Tap(const FKey& Key)
		{
			Controller->InputKey(FInputKeyParams(Key, IE_Pressed));
			Controller->InputKey(FInputKeyParams(Key, IE_Released));
		}

		FTestWorld W;
		ALevelSequenceActor* Intro = nullptr;
		ALevelSequenceActor* Outro = nullptr;
		ACutsceneManager* Manager = nullptr;
		APlayerController* Controller = nullptr;
		UEnhancedInputLocalPlayerSubsystem* Inputs = nullptr;
		UHudWidget* Hud = nullptr;
		const UInputMappingContext* SkipContext = nullptr;
	};

	TEST_F(CutsceneSkipTest, TheOpeningPlaysAtTheStartAndTheSkipKeyEndsIt)
	{
		W.Tick(3);
		EXPECT_TRUE(Plays(Intro));
		EXPECT_FALSE(Plays(Outro));
		ExpectInCutscene(true);

		const double Before = W->GetTimeSeconds();
		Tap(EKeys::SpaceBar);
		W.Tick(2);
		EXPECT_FALSE(Plays(Intro));
		ExpectInCutscene(false);
		EXPECT_LT(W->GetTimeSeconds() - Before, 0.1) << "skipped, not played out";
	}

	TEST_F(CutsceneSkipTest, UnskippedTheOpeningPlaysToItsEndAndTheSkipKeyComesBackWithTheNextCutscene)
	{
		W.AdvanceSeconds(5.5);
		EXPECT_TRUE(Plays(Intro));
		W.AdvanceSeconds(1.0);
		EXPECT_FALSE(Plays(Intro));
		ExpectInCutscene(false);

		// The key does nothing between cutscenes; the next one to play brings it back.
		Tap(EKeys::SpaceBar);
		W.Tick(2);
		Manager->PlayCutscene(TEXT("Outro"), true, 1.0f);
		W.Tick(2);
		ASSERT_TRUE(Plays(Outro));
		ExpectInCutscene(true);
		Tap(EKeys::Enter);
		W.Tick(2);
		EXPECT_FALSE(Plays(Outro));
		ExpectInCutscene(false);
	}

	TEST_F(CutsceneSkipTest, ACutsceneThatMayNotBeSkippedIgnoresTheKey)
	{
		W.Tick(3);
		Tap(EKeys::SpaceBar);
		W.Tick(2);
		ASSERT_FALSE(Plays(Intro));
		Manager->PlayCutscene(TEXT("Outro"), false, 1.0f);
		W.Tick(2);
		Tap(EKeys::SpaceBar);
		W.Tick(2);
		EXPECT_TRUE(Plays(Outro));
		ExpectInCutscene(true);
	}

	// The player's contexts outlive the level: one that ends mid-cutscene takes the skip key along,
	// or the next level's space bar would skip nothing and jump no more.
	TEST_F(CutsceneSkipTest, ALevelThatEndsMidCutsceneTakesTheSkipKeyAlong)
	{
		W.Tick(3);
		ASSERT_TRUE(Inputs->HasMappingContext(SkipContext));
		W->EndWorld();
		EXPECT_FALSE(Inputs->HasMappingContext(SkipContext));
	}

	// A level whose opening is not among its cutscenes: the player's keys, off as the level
	// began, come back at the end of its first frame.
	class CutsceneSkipWithoutOpeningTest : public CutsceneSkipTest
	{
	protected:
		const TCHAR* OtherOpening() const override { return TEXT("Prologue"); }
	};

	TEST_F(CutsceneSkipWithoutOpeningTest, ThePlayerHasControlFromTheEndOfTheFirstFrame)
	{
		EXPECT_FALSE(Controller->InputEnabled()) << "keys sent with the level wait for its opening";
		W.Tick(1);
		EXPECT_FALSE(Plays(Intro));
		ExpectInCutscene(false);
	}
}
