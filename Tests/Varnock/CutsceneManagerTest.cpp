// The cutscene manager: cutscenes picked by name, the player's input and the HUD taken away
// while one plays and given back when it ends or is skipped, and a skipped cutscene that plays
// again at its own speed.

#include <gtest/gtest.h>

#include "TestWorld.h"
#include "ReflectedMember.h"
#include "Gameplay/CutsceneManager.h"
#include "Gameplay/VarnockGameMode.h"
#include "UI/HudWidget.h"

namespace
{
	// A play level with its HUD on screen and four cutscenes, in this order: "LevelSequence_Intro",
	// "levelsequence_INTRO_2", "Intro" and "LevelSequence_Outro", each one second long. Frames
	// are a quarter second.
	class CutsceneManagerTest : public ::testing::Test
	{
	protected:
		void SetUp() override
		{
			World.DeltaSeconds = 0.25f;
			Sequence = NewObject<ULevelSequence>(World.Get());
			Sequence->Duration = 1.0f;
			for (const TCHAR* Name : {TEXT("LevelSequence_Intro"), TEXT("levelsequence_INTRO_2"), TEXT("Intro"), TEXT("LevelSequence_Outro")})
			{
				ALevelSequenceActor* Actor = World.Place<ALevelSequenceActor>(ALevelSequenceActor::StaticClass(), FVector::ZeroVector, FRotator::ZeroRotator, Name);
				Actor->LevelSequenceAsset = Sequence;
				Cutscenes.Add(Actor);
			}
			Manager = World.Place<ACutsceneManager>();
		}

		void Start(UClass* GameModeClass = AVarnockGameMode::StaticClass())
		{
			GEngine->StartPlay(World.Get(), GameModeClass, [](AGameModeBase* GameMode) {
				GameMode->DefaultPawnClass = APawn::StaticClass();
				if (GameMode->IsA(AVarnockGameMode::StaticClass()))
				{
					ReflectedMember<TSubclassOf<UHudWidget>>(GameMode, TEXT("HudWidgetClass")) = UHudWidget::StaticClass();
				}
			});
			Controller = World.GetPlayerController();
			ASSERT_NE(Controller, nullptr);
			if (AVarnockGameMode* GameMode = Cast<AVarnockGameMode>(World->GetAuthGameMode()))
			{
				Hud = GameMode->GetHUD();
				ASSERT_NE(Hud, nullptr);
			}
		}

		ULevelSequencePlayer* Player(int32 Index) const { return Cutscenes[Index]->GetSequencePlayer(); }

		// Which cutscenes play, as "0 2" (their indexes).
		FString Playing() const
		{
			FString Out;
			for (int32 i = 0; i < Cutscenes.Num(); ++i)
			{
				if (Player(i)->IsPlaying())
				{
					Out += Out.IsEmpty() ? FString::Printf(TEXT("%d"), i) : FString::Printf(TEXT(" %d"), i);
				}
			}
			return Out;
		}

		void ExpectPlayerFree(bool bFree) const
		{
			EXPECT_EQ(Controller->InputEnabled(), bFree);
			if (Hud != nullptr)
			{
				EXPECT_EQ(Hud->GetVisibility(), bFree ? ESlateVisibility::Visible : ESlateVisibility::Hidden);
			}
		}

		FTestWorld World;
		ULevelSequence* Sequence = nullptr;
		TArray<ALevelSequenceActor*> Cutscenes;
		ACutsceneManager* Manager = nullptr;
		APlayerController* Controller = nullptr;
		UHudWidget* Hud = nullptr;
	};

	TEST_F(CutsceneManagerTest, TheFirstCutsceneWhoseNameHoldsTheNameAndIsNotPlayingStarts)
	{
		Start();
		struct FCase
		{
			const TCHAR* Name;
			FString Playing; // after this call, with the earlier calls' cutscenes still playing
		};
		const FCase Cases[] = {
			{TEXT("intro"), TEXT("0")},         // prefix dropped, case ignored
			{TEXT("INTRO"), TEXT("0 1")},       // the first is playing: the next match
			{TEXT("sequence"), TEXT("0 1")},    // the prefix is no part of the name
			{TEXT("intro_2"), TEXT("0 1")},     // its one match already plays
			{TEXT("Intro"), TEXT("0 1 2")},     // a name without the prefix
			{TEXT("nothing"), TEXT("0 1 2")},
			{TEXT(""), TEXT("0 1 2 3")},        // the empty name matches the first free one
			{TEXT(""), TEXT("0 1 2 3")},
		};
		for (const FCase& Case : Cases)
		{
			Manager->PlayCutscene(Case.Name, true, 1.0f);
			EXPECT_EQ(Playing(), Case.Playing) << "after \"" << *FString(Case.Name) << "\"";
		}
	}

	TEST_F(CutsceneManagerTest, InputAndHudAreOffWhileACutscenePlaysAndBackAtItsEnd)
	{
		Start();
		Manager->PlayCutscene(TEXT("Outro"), true, 1.0f);
		ExpectPlayerFree(false);
		World.Tick(3);
		ExpectPlayerFree(false);
		World.Tick();
		EXPECT_EQ(Playing(), TEXT(""));
		ExpectPlayerFree(true);
	}

	TEST_F(CutsceneManagerTest, AVisitedCutscenePlayedByAnyoneTakesInputAndHud)
	{
		Start();
		// The search visits the first two and starts the second.
		Manager->PlayCutscene(TEXT("intro_2"), true, 1.0f);
		World.Tick(4);
		Player(0)->Play();
		ExpectPlayerFree(false);
		Player(0)->Stop();
		ExpectPlayerFree(true);
		// Not visited: no bindings.
		Player(3)->Play();
		ExpectPlayerFree(true);
	}

	TEST_F(CutsceneManagerTest, ASkipPlaysTheRestAtOnceAndAReplayRunsAtItsOwnSpeed)
	{
		Start();
		Manager->PlayCutscene(TEXT("Outro"), true, 1.0f);
		World.Tick();
		Manager->StopCurrentCutscene();
		EXPECT_EQ(Player(3)->GetPlayRate(), 1000.0f);
		EXPECT_TRUE(Player(3)->IsPlaying());
		World.Tick();
		EXPECT_FALSE(Player(3)->IsPlaying());
		ExpectPlayerFree(true);

		// After the end a skip does nothing.
		Player(3)->SetPlayRate(1.0f);
		Manager->StopCurrentCutscene();
		EXPECT_EQ(Player(3)->GetPlayRate(), 1.0f);

		Player(3)->SetPlayRate(1000.0f);
		Manager->PlayCutscene(TEXT("Outro"), true, 1.0f);
		EXPECT_EQ(Player(3)->GetPlayRate(), 1.0f);
		World.Tick(3);
		EXPECT_TRUE(Player(3)->IsPlaying());
		ExpectPlayerFree(false);
		World.Tick();
		EXPECT_FALSE(Player(3)->IsPlaying());
	}

	TEST_F(CutsceneManagerTest, ACutsceneThatMayNotBeSkippedPlaysOn)
	{
		Start();
		Manager->PlayCutscene(TEXT("Outro"), false, 0.5f);
		EXPECT_EQ(Player(3)->GetPlayRate(), 0.5f);
		Manager->StopCurrentCutscene();
		EXPECT_EQ(Player(3)->GetPlayRate(), 0.5f);
		World.Tick(7);
		EXPECT_TRUE(Player(3)->IsPlaying());
		World.Tick();
		EXPECT_FALSE(Player(3)->IsPlaying());

		// The flag is the last call's, even when that call started nothing.
		Manager->PlayCutscene(TEXT("Outro"), true, 1.0f);
		Manager->PlayCutscene(TEXT("nothing"), false, 1.0f);
		Manager->StopCurrentCutscene();
		EXPECT_EQ(Player(3)->GetPlayRate(), 1.0f);
	}

	TEST_F(CutsceneManagerTest, RepeatedPlaysBindTheHandlersOnce)
	{
		Start();
		for (int32 i = 0; i < 3; ++i)
		{
			Manager->PlayCutscene(TEXT("LevelSequence_Intro"), true, 1.0f);
			World.Tick(4);
		}
		EXPECT_EQ(Player(0)->OnPlay.Num(), 1);
		EXPECT_EQ(Player(0)->OnStop.Num(), 1);
	}

	TEST_F(CutsceneManagerTest, WithoutTheGamesGameModeOnlyInputIsSwitched)
	{
		Start(AGameModeBase::StaticClass());
		Manager->PlayCutscene(TEXT("Outro"), true, 1.0f);
		EXPECT_FALSE(Controller->InputEnabled());
		World.Tick(4);
		EXPECT_TRUE(Controller->InputEnabled());
	}

	TEST_F(CutsceneManagerTest, ACutsceneDestroyedWhilePlayingGivesThePlayerBackAndCannotBeSkipped)
	{
		Start();
		Manager->PlayCutscene(TEXT("Outro"), true, 1.0f);
		Cutscenes[3]->Destroy();
		ExpectPlayerFree(true);
		Manager->StopCurrentCutscene(); // must not reach the destroyed actor's player
		World.Tick();
		ExpectPlayerFree(true);
	}
}
