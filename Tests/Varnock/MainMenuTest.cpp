// The menu level: the game mode's start-up, the main menu's page changes as camera flights
// (and at once where no flight can start), the map's play button that waits for the tutorial,
// the two level openings with their white fade, and quitting.

#include <gtest/gtest.h>

#include "TestWorld.h"
#include "Blueprint/WidgetViewport.h"
#include "Camera/CameraActor.h"
#include "Components/Button.h"
#include "Components/ScaleBox.h"
#include "Components/WidgetSwitcher.h"
#include "Content/ContentLoader.h"
#include "Gameplay/MenuGameMode.h"
#include "Gameplay/MenuPawn.h"
#include "Misc/Paths.h"
#include "UI/BindingsGameUserSettings.h"
#include "UI/MainMenuWidget.h"
#include "UObject/BlueprintClass.h"
#include "WidgetTestSupport.h"

#include <filesystem>

namespace
{
	void SetValue(UObject* Object, const TCHAR* Property, const FString& Value)
	{
		FString Error;
		ASSERT_TRUE(Blueprint::SetPropertyByText(Object, Property, Value, &Error)) << Error;
	}

	// What the menu level can have as the player's pawn.
	enum class EPawn
	{
		MenuPawn,
		None,
		MenuPawnWithoutTransition,
	};

	class MainMenuTest : public ::testing::Test
	{
	protected:
		void SetUp() override
		{
			// Each test starts as a first run of the game: no saved settings.
			W = std::make_unique<FTestWorld>(); // makes the engine on first use
			PreviousSavedDir = FPaths::ProjectSavedDir();
			FPaths::SetProjectSavedDir(PreviousSavedDir + TEXT("MainMenu_") + FString(testing::UnitTest::GetInstance()->current_test_info()->name()));
			std::filesystem::remove_all(FPaths::ProjectSavedDir().ToStdString());
			GEngine->ResetGameUserSettings();
		}

		void TearDown() override
		{
			W.reset();
			GEngine->ResetGameUserSettings();
			FPaths::SetProjectSavedDir(PreviousSavedDir);
		}

		// The menu level as content builds it: five cameras, the pawn (or not), the menu game mode.
		void Start(EPawn PawnKind = EPawn::MenuPawn, const TCHAR* GameMode = TEXT("/Game/UI/Menu/BP_TestMenuGameMode"))
		{
			W = std::make_unique<FTestWorld>(TEXT("/Game/Maps/MenuTest"));
			W->DeltaSeconds = 0.25f;
			Cameras.Empty();
			for (const TCHAR* Name : { TEXT("MainCamera"), TEXT("MapCamera"), TEXT("LevelCamera"), TEXT("SettingsCamera"), TEXT("CreditsCamera") })
			{
				Cameras.Add(W->Place<ACameraActor>(ACameraActor::StaticClass(), FVector(100.0 * (Cameras.Num() + 1), 0, 0), FRotator::ZeroRotator, FName(Name)));
			}
			Pawn = nullptr;
			if (PawnKind != EPawn::None)
			{
				Pawn = W->Place<AMenuPawn>(AMenuPawn::StaticClass(), FVector::ZeroVector, FRotator::ZeroRotator, TEXT("MenuPawn"));
				SetValue(Pawn, TEXT("AutoPossessPlayer"), TEXT("Player0"));
				for (ACameraActor* Camera : Cameras)
				{
					SetValue(Pawn, *Camera->GetName(), Camera->GetPathName());
				}
				if (PawnKind == EPawn::MenuPawnWithoutTransition)
				{
					SetValue(Pawn, TEXT("CameraTransitionComponent"), TEXT("None"));
				}
			}
			W->StartPlay(ClassAt(GameMode), nullptr, false);
			PC = W->GetPlayerController();
			Menu = nullptr;
			for (UUserWidget* Widget : FWidgetViewport::GetWidgets(W->Get()))
			{
				Menu = Menu ? Menu : Cast<UMainMenuWidget>(Widget);
			}
		}

		UWidget* Find(const TCHAR* Name) const { return Menu->WidgetTree->FindWidget(FName(Name)); }
		UWidgetSwitcher* Pages() const { return Cast<UWidgetSwitcher>(Find(TEXT("WidgetSwitcher"))); }
		EStretch::Type Stretch() const { return Cast<UScaleBox>(Find(TEXT("ScaleBox")))->GetStretch(); }
		UButton* PageButton(const TCHAR* Page, const TCHAR* Button) const
		{
			UUserWidget* Inner = Cast<UUserWidget>(Find(Page));
			return Inner ? Inner->WidgetTree->FindWidget<UButton>(FName(Button)) : nullptr;
		}
		bool Click(UButton* Button) const { return Button && Button->Click(); }
		bool Click(const TCHAR* MainPageButton) const { return Click(Cast<UButton>(Find(MainPageButton))); }
		APlayerCameraManager* View() const { return PC->PlayerCameraManager.Get(); }
		UBindingsGameUserSettings* Settings() const { return Cast<UBindingsGameUserSettings>(GEngine->GetGameUserSettings()); }

		FString PreviousSavedDir;
		std::unique_ptr<FTestWorld> W;
		TArray<ACameraActor*> Cameras;
		AMenuPawn* Pawn = nullptr;
		APlayerController* PC = nullptr;
		UMainMenuWidget* Menu = nullptr;
	};

	TEST_F(MainMenuTest, StartUpGivesTheMenuWithInterfaceInputTheCursorAndMusic)
	{
		Start();
		ASSERT_NE(Menu, nullptr);
		EXPECT_EQ(FWidgetViewport::GetWidgets(W->Get()).Num(), 1);
		EXPECT_EQ(Menu->GetViewportZOrder(), 0);
		EXPECT_EQ(Menu->GetOwningPlayer(), PC);
		const FInputModeUIOnly* Mode = static_cast<const FInputModeUIOnly*>(PC->GetInputMode());
		ASSERT_EQ(PC->GetInputModeName(), TEXT("UIOnly"));
		EXPECT_EQ(Mode->MouseLockMode, EMouseLockMode::LockInFullscreen);
		EXPECT_FALSE(Mode->WidgetToFocus.IsValid());
		EXPECT_TRUE(PC->ShouldShowMouseCursor());

		const TArray<FRecordedSound>& Sounds = W->Get()->GetRecordedSounds();
		ASSERT_EQ(Sounds.Num(), 1);
		EXPECT_EQ(Sounds[0].SoundPath, TEXT("/Game/UI/Menu/S_TestMenuMusic.S_TestMenuMusic"));
		EXPECT_TRUE(Sounds[0].bIs2D);
		EXPECT_TRUE(Sounds[0].bIsUISound);
		EXPECT_EQ(Sounds[0].VolumeMultiplier, 1.0f);
		EXPECT_EQ(Sounds[0].PitchMultiplier, 1.0f);
		EXPECT_EQ(Sounds[0].StartTime, 0.0f);
		EXPECT_FALSE(Sounds[0].OwningActor.IsValid());

		// The layout's own page and stretch until a page is shown; the view already on the main camera.
		EXPECT_EQ(Pages()->GetActiveWidgetIndex(), 0);
		EXPECT_EQ(Pages()->GetVisibility(), ESlateVisibility::Visible);
		EXPECT_EQ(Stretch(), EStretch::ScaleToFill);
		EXPECT_EQ(View()->GetViewTarget(), Cameras[0]);
		EXPECT_FALSE(View()->IsBlending());
	}

	TEST_F(MainMenuTest, WithoutAMenuClassThereIsNoMenuAndNoMusic)
	{
		Start(EPawn::MenuPawn, TEXT("/Game/UI/Menu/BP_TestMenuGameModeNoMenu"));
		EXPECT_EQ(Menu, nullptr);
		EXPECT_TRUE(FWidgetViewport::GetWidgets(W->Get()).IsEmpty());
		EXPECT_TRUE(W->Get()->GetRecordedSounds().IsEmpty());
		EXPECT_EQ(PC->GetInputModeName(), TEXT("UIOnly"));
		EXPECT_TRUE(PC->ShouldShowMouseCursor());
	}

	struct FPageCase
	{
		const TCHAR* Button;   // on the main page
		const TCHAR* Page;     // the page's widget
		int32 Index;
		int32 Camera;          // index into Cameras
	};
	const FPageCase PageCases[] = {
		{ TEXT("SettingsButton"), TEXT("SettingsWidget"), 1, 3 },
		{ TEXT("PlayButton"), TEXT("MapWidget"), 2, 1 },
		{ TEXT("CreditsButton"), TEXT("CreditsWidget"), 3, 4 },
	};

	// Each page is a second's flight away with the pages hidden, and so is the way back.
	TEST_F(MainMenuTest, EachPageIsReachedAndLeftThroughACameraFlight)
	{
		Start();
		for (const FPageCase& Case : PageCases)
		{
			SCOPED_TRACE(Case.Page);
			ASSERT_TRUE(Click(Case.Button));
			EXPECT_EQ(Pages()->GetVisibility(), ESlateVisibility::Hidden);
			EXPECT_EQ(View()->GetViewTarget(), Cameras[Case.Camera]);
			EXPECT_EQ(View()->GetBlendParams().BlendTime, 1.0f);
			EXPECT_EQ(View()->GetBlendParams().BlendFunction, VTBlend_EaseOut) << "the transition's own blend";
			EXPECT_FALSE(Click(Case.Button)) << "hidden pages take no click";
			W->Tick(3);
			EXPECT_EQ(Pages()->GetVisibility(), ESlateVisibility::Hidden);
			EXPECT_EQ(Pages()->GetActiveWidgetIndex(), 0);
			W->Tick();
			EXPECT_EQ(Pages()->GetVisibility(), ESlateVisibility::Visible);
			EXPECT_EQ(Pages()->GetActiveWidgetIndex(), Case.Index);
			EXPECT_EQ(Stretch(), EStretch::ScaleToFitX);

			ASSERT_TRUE(Click(PageButton(Case.Page, TEXT("BackButton"))));
			EXPECT_EQ(Pages()->GetVisibility(), ESlateVisibility::Hidden);
			EXPECT_EQ(View()->GetViewTarget(), Cameras[0]);
			W->Tick(4);
			EXPECT_EQ(Pages()->GetVisibility(), ESlateVisibility::Visible);
			EXPECT_EQ(Pages()->GetActiveWidgetIndex(), 0);
			EXPECT_EQ(Stretch(), EStretch::ScaleToFit);
			W->Tick(8);
			EXPECT_EQ(Pages()->GetActiveWidgetIndex(), 0) << "each page is shown once per flight";
		}
	}

	// No menu pawn, or a pawn without its transition: pages change at once and the view stays.
	TEST_F(MainMenuTest, WhereNoFlightCanStartPagesChangeAtOnce)
	{
		for (EPawn Kind : { EPawn::None, EPawn::MenuPawnWithoutTransition })
		{
			SCOPED_TRACE(int32(Kind));
			Start(Kind);
			AActor* ViewBefore = View()->GetViewTarget();
			for (const FPageCase& Case : PageCases)
			{
				SCOPED_TRACE(Case.Page);
				ASSERT_TRUE(Click(Case.Button));
				EXPECT_EQ(Pages()->GetVisibility(), ESlateVisibility::Visible);
				EXPECT_EQ(Pages()->GetActiveWidgetIndex(), Case.Index);
				ASSERT_TRUE(Click(PageButton(Case.Page, TEXT("BackButton"))));
				EXPECT_EQ(Pages()->GetActiveWidgetIndex(), 0);
				EXPECT_EQ(Stretch(), EStretch::ScaleToFit);
			}
			EXPECT_EQ(View()->GetViewTarget(), ViewBefore);
			EXPECT_TRUE(View()->GetRecordedFades().IsEmpty());
		}
	}

	TEST_F(MainMenuTest, ThePlayLevelOpensOnlyOnceTheTutorialHasBeenOpened)
	{
		ASSERT_NE(Settings(), nullptr);
		ASSERT_TRUE(Settings()->ShowTutorial);
		Start();
		UButton* PlayLevel = PageButton(TEXT("MapWidget"), TEXT("PlayButton"));
		EXPECT_FALSE(PlayLevel->GetIsEnabled());
		Click(TEXT("PlayButton"));
		W->Tick(4);
		EXPECT_FALSE(Click(PlayLevel));

		// The tutorial: a white fade, with the sound, held; a linear second to the level camera.
		ASSERT_TRUE(Click(PageButton(TEXT("MapWidget"), TEXT("TutoButton"))));
		EXPECT_EQ(Pages()->GetVisibility(), ESlateVisibility::Hidden);
		ASSERT_EQ(View()->GetRecordedFades().Num(), 1);
		const FCameraFadeRecord Fade = View()->GetRecordedFades()[0];
		EXPECT_EQ(Fade.FromAlpha, 0.0f);
		EXPECT_EQ(Fade.ToAlpha, 1.0f);
		EXPECT_EQ(Fade.Duration, 1.0f);
		EXPECT_EQ(Fade.Color, FLinearColor(FColor::White));
		EXPECT_TRUE(Fade.bShouldFadeAudio);
		EXPECT_TRUE(Fade.bHoldWhenFinished);
		EXPECT_EQ(View()->GetViewTarget(), Cameras[2]);
		EXPECT_EQ(View()->GetBlendParams().BlendFunction, VTBlend_Linear);
		const int32 SavesBefore = Settings()->GetNumSaves();
		W->Tick(3);
		EXPECT_TRUE(Settings()->ShowTutorial);
		EXPECT_EQ(W->Get()->GetName(), TEXT("MenuTest"));
		W->Tick();
		EXPECT_FALSE(Settings()->ShowTutorial);
		EXPECT_EQ(Settings()->GetNumSaves(), SavesBefore + 1) << "saved before the level opens";
		EXPECT_EQ(W->Get()->GetName(), TEXT("MenuTestTuto"));

		// The next run of the game reads the cleared flag, and its menu lets the player in.
		GEngine->ResetGameUserSettings();
		ASSERT_FALSE(Settings()->ShowTutorial);
		Start();
		PlayLevel = PageButton(TEXT("MapWidget"), TEXT("PlayButton"));
		EXPECT_TRUE(PlayLevel->GetIsEnabled());
		Click(TEXT("PlayButton"));
		W->Tick(4);
		ASSERT_TRUE(Click(PlayLevel));
		EXPECT_EQ(View()->GetRecordedFades().Num(), 1);
		EXPECT_EQ(View()->GetViewTarget(), Cameras[2]);
		W->Tick(3);
		EXPECT_EQ(W->Get()->GetName(), TEXT("MenuTest"));
		W->Tick();
		EXPECT_EQ(W->Get()->GetName(), TEXT("MenuTestPlay"));
	}

	// Without a flight the level opens at the end of the frame, without a fade; the tutorial
	// flag is still saved.
	TEST_F(MainMenuTest, WhereNoFlightCanStartALevelOpensAtOnce)
	{
		for (EPawn Kind : { EPawn::None, EPawn::MenuPawnWithoutTransition })
		{
			SCOPED_TRACE(int32(Kind));
			GEngine->ResetGameUserSettings();
			Start(Kind);
			Click(TEXT("PlayButton"));
			ASSERT_TRUE(Click(PageButton(TEXT("MapWidget"), TEXT("TutoButton"))));
			EXPECT_TRUE(View()->GetRecordedFades().IsEmpty());
			EXPECT_FALSE(Settings()->ShowTutorial);
			W->Tick();
			EXPECT_EQ(W->Get()->GetName(), TEXT("MenuTestTuto"));
		}
	}

	TEST_F(MainMenuTest, QuitAsksTheGameToExit)
	{
		Start();
		ASSERT_FALSE(GEngine->IsExitRequested());
		ASSERT_TRUE(Click(TEXT("QuitButton")));
		EXPECT_EQ(PC->ConsoleCommandLog, TArray<FString>({ TEXT("quit") }));
		EXPECT_TRUE(GEngine->IsExitRequested());
	}
}
