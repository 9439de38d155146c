// The play level's HUD: four pages, each with its input mode, cursor and pause; the pause key
// between the game and the pause menu; the pause menu's buttons; the tutorial slides.

#include "Blueprint/UserWidget.h"
#include "Components/Button.h"
#include "Components/Image.h"
#include "Components/WidgetSwitcher.h"
#include "Content/ContentLoader.h"
#include "Engine/GameInstance.h"
#include "Engine/LocalPlayer.h"
#include "GameFramework/PlayerInput.h"
#include "EnhancedInputSubsystems.h"
#include "InputMappingContext.h"
#include "Misc/Paths.h"
#include "UObject/BlueprintClass.h"
#include "UI/HudWidget.h"
#include "UI/PauseWidget.h"
#include "UI/TutoWidget.h"
#include "TestTypes/TestObjects.h"
#include "TestWorld.h"
#include "WidgetTestSupport.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace
{
	// The player's click on a button of a widget, by the button's name.
	bool Click(const UUserWidget* Widget, const TCHAR* Button)
	{
		// A missing button fails the test here and returns false, so the caller goes on without
		// dereferencing null. Otherwise the result is the button's own answer to the click, which
		// the slide test checks on each press.
		UButton* Found = Find<UButton>(Widget, Button);
		EXPECT_NE(Found, nullptr) << Button;
		return Found && Found->Click();
	}

	// Gives each test a started world, reset user settings and a saved directory named after the
	// test. The saved directory, the settings and the pending travel are global and outlive the
	// fixture's world, so TearDown has to put them back.
	class HudTest : public ::testing::Test
	{
	protected:
		void SetUp() override
		{
			PreviousSavedDir = FPaths::ProjectSavedDir();
			FPaths::SetProjectSavedDir(PreviousSavedDir + FString(testing::UnitTest::GetInstance()->current_test_info()->name()));
			// This must stay after the redirect above: run before it, it would delete the real
			// saved directory. Emptying the directory before the settings reset and StartPlay
			// keeps files of an earlier run of the same test away from both.
			std::filesystem::remove_all(FPaths::ProjectSavedDir().ToStdString());
			GEngine->ResetGameUserSettings();
			World.StartPlay();
		}

		void TearDown() override
		{
			GEngine->SetPendingTravel(FString());
			// Reset while the saved directory is still the test's own; the previous directory
			// comes back only afterwards.
			GEngine->ResetGameUserSettings();
			FPaths::SetProjectSavedDir(PreviousSavedDir);
		}

		UHudWidget* ShowHud(const TCHAR* Path = TEXT("/Game/UI/Hud/WBP_TestHud"))
		{
			UHudWidget* Hud = CreateWidget<UHudWidget>(World.GetPlayerController(), ClassAt(Path));
			// EXPECT and not ASSERT, because gtest's ASSERT macros only compile in functions that
			// return void. The null check below is therefore needed as well.
			EXPECT_NE(Hud, nullptr);
			if (Hud)
			{
				Hud->AddToViewport(0);
			}
			return Hud;
		}

		// Puts a single widget on screen without a HUD round it, so a test can bind the widget's
		// events itself. T appears only in the return type, so callers have to name it.
		template <typename T>
		T* Show(const TCHAR* Path)
		{
			T* Widget = CreateWidget<T>(World.GetPlayerController(), ClassAt(Path));
			EXPECT_NE(Widget, nullptr) << Path;
			if (Widget)
			{
				Widget->AddToViewport(0);
			}
			return Widget;
		}

		static int32 Page(const UHudWidget* Hud)
		{
			const UWidgetSwitcher* Switcher = Find<UWidgetSwitcher>(Hud, TEXT("WidgetSwitcher"));
			// A layout without the switcher reads as INDEX_NONE, so State prints "page -1", which
			// matches none of the expected lines.
			return Switcher ? Switcher->GetActiveWidgetIndex() : INDEX_NONE;
		}

		// The page, the input mode, the cursor and the pause, as one line.
		FString State(const UHudWidget* Hud) const
		{
			APlayerController* PC = World.GetPlayerController();
			const FInputModeDataBase* Mode = PC->GetInputMode();
			FString ModeName = Mode ? Mode->GetDebugDisplayName() : FString(TEXT("none"));
			// The cast gives null for a missing mode as well as for one of another type, so only
			// GameAndUI gets the cursor suffix. That is why the Playing line says plain
			// "GameOnly".
			if (const FInputModeGameAndUI* Menu = dynamic_cast<const FInputModeGameAndUI*>(Mode))
			{
				ModeName += Menu->bHideCursorDuringCapture ? TEXT(" hiding the cursor") : TEXT(" keeping the cursor");
			}
			// The wording must match the four constants below to the letter. The pause menu, for
			// example, is page 2, "GameAndUI" plus " keeping the cursor", cursor shown, paused.
			// One comparison then covers all four settings, and a failure prints them together.
			return FString::Printf(TEXT("page %d, %s, cursor %s, %s"), Page(Hud), *ModeName, PC->ShouldShowMouseCursor() ? TEXT("shown") : TEXT("hidden"),
				World->IsPaused() ? TEXT("paused") : TEXT("playing"));
		}

		static UTutoWidget* Tuto(const UHudWidget* Hud) { return Find<UTutoWidget>(Hud, TEXT("TutoWidget")); }
		static UPauseWidget* Pause(const UHudWidget* Hud) { return Find<UPauseWidget>(Hud, TEXT("PauseWidget")); }
		static UUserWidget* Settings(const UHudWidget* Hud) { return Find<UUserWidget>(Hud, TEXT("SettingsWidget")); }

		FTestWorld World;
		FString PreviousSavedDir;
	};

	// The numbers are the switcher's indices: 0 tutorial, 1 playing, 2 pause menu, 3 settings.
	// Only the playing page hides the cursor and lets the game run.
	const TCHAR* const Playing = TEXT("page 1, GameOnly, cursor hidden, playing");
	const TCHAR* const PauseMenu = TEXT("page 2, GameAndUI keeping the cursor, cursor shown, paused");
	const TCHAR* const SettingsPage = TEXT("page 3, GameAndUI keeping the cursor, cursor shown, paused");
	const TCHAR* const TutoPage = TEXT("page 0, GameAndUI keeping the cursor, cursor shown, paused");
}

TEST_F(HudTest, TheHudOpensOnThePlayingPageWithItsPauseContextApplied)
{
	UHudWidget* Hud = ShowHud();
	EXPECT_EQ(State(Hud), Playing);
	const UInputMappingContext* Context = LoadObject<UInputMappingContext>(nullptr, TEXT("/Game/Input/IMC_SettingsMenu"));
	UEnhancedInputLocalPlayerSubsystem* Subsystem = ULocalPlayer::GetSubsystem<UEnhancedInputLocalPlayerSubsystem>(World.GetPlayerController()->GetLocalPlayer());
	// Starts at a value other than the expected 0, so the check below passes only if
	// HasMappingContext wrote the priority.
	int32 Priority = -1;
	ASSERT_NE(Subsystem, nullptr);
	EXPECT_TRUE(Subsystem->HasMappingContext(Context, &Priority));
	EXPECT_EQ(Priority, 0);
}

// The pause key, as the player presses it: the HUD binds its pause action on the controller's
// input, and the action runs while the game is paused too.
TEST_F(HudTest, ThePauseKeyTogglesThePauseMenuFromThePlayersInput)
{
	UHudWidget* Hud = ShowHud();
	APlayerController* Controller = World.GetPlayerController();
	// Press and release both arrive before the single tick, so a tap that begins and ends within
	// one frame must still run the action.
	const auto Tap = [this, Controller](const TCHAR* Key) {
		Controller->InputKey(FInputKeyParams(FKey(Key), IE_Pressed));
		Controller->InputKey(FInputKeyParams(FKey(Key), IE_Released));
		World.Tick();
	};
	Tap(TEXT("Escape"));
	EXPECT_EQ(State(Hud), PauseMenu);
	Tap(TEXT("Escape"));
	EXPECT_EQ(State(Hud), Playing);
	Tap(TEXT("S")); // another mapping of the context leaves the page alone
	EXPECT_EQ(State(Hud), Playing);
}

TEST_F(HudTest, EveryPageComesWithItsInputModeCursorAndPause)
{
	UHudWidget* Hud = ShowHud();
	struct FStep
	{
		const char* What;
		TFunction<void()> Do;
		const TCHAR* Expected;
	};
	// The steps share one HUD and each starts on the page the previous one left, so their order
	// matters. The pause key switches only between playing and the pause menu; settings and the
	// tutorial are left by their back buttons, which lead to the pause menu.
	const FStep Steps[] = {
		{"the pause key while playing", [&] { Hud->TogglePause(); }, PauseMenu},
		{"Settings", [&] { Click(Pause(Hud), TEXT("SettingsButton")); }, SettingsPage},
		{"the pause key on the settings page", [&] { Hud->TogglePause(); }, SettingsPage},
		{"the settings page's back button", [&] { Click(Settings(Hud), TEXT("BackButton")); }, PauseMenu},
		{"Tuto", [&] { Click(Pause(Hud), TEXT("TutoButton")); }, TutoPage},
		{"the pause key on the tutorial", [&] { Hud->TogglePause(); }, TutoPage},
		{"the tutorial's back button", [&] { Click(Tuto(Hud), TEXT("BackButton")); }, PauseMenu},
		{"Resume", [&] { Click(Pause(Hud), TEXT("ResumeButton")); }, Playing},
		{"the pause key again", [&] { Hud->TogglePause(); }, PauseMenu},
		{"the pause key on the pause menu", [&] { Hud->TogglePause(); }, Playing},
	};
	for (const FStep& Step : Steps)
	{
		Step.Do();
		EXPECT_EQ(State(Hud), Step.Expected) << "after " << Step.What;
	}
}

TEST_F(HudTest, WithoutASettingsPageNoPageEventIsBoundButThePauseKeyStillWorks)
{
	UHudWidget* Hud = ShowHud(TEXT("/Game/UI/Hud/WBP_TestHudNoSettings"));
	Hud->TogglePause();
	EXPECT_EQ(State(Hud), PauseMenu);
	// One check after both clicks is enough: a working Resume would end the pause, and a working
	// Tuto would show page 0.
	Click(Pause(Hud), TEXT("ResumeButton"));
	Click(Pause(Hud), TEXT("TutoButton"));
	EXPECT_EQ(State(Hud), PauseMenu) << "the pause menu's buttons lead nowhere";
	Hud->TogglePause();
	EXPECT_EQ(State(Hud), Playing);
}

TEST_F(HudTest, ThePauseMenuButtonsWorkOnlyWhenTheLayoutHasAllFour)
{
	struct FCase
	{
		const TCHAR* Layout;
		int32 ExpectedCalls;
	};
	for (const FCase& Case : {FCase{TEXT("/Game/UI/Hud/WBP_TestPause"), 3}, FCase{TEXT("/Game/UI/Hud/WBP_TestPauseNoQuit"), 0}})
	{
		SCOPED_TRACE(*FString(Case.Layout));
		UPauseWidget* Menu = Show<UPauseWidget>(Case.Layout);
		ASSERT_NE(Menu, nullptr);
		// A new listener for each layout keeps the counts apart. All three events call the same
		// handler, so a complete layout gives 3. Click itself expects each button to exist, so 0
		// means the events did not fire, not that the buttons were missing.
		UTestObject* Listener = NewObject<UTestObject>(GetTransientPackage(), UTestObject::StaticClass());
		Menu->OnResumeClicked.BindDynamic(Listener, &UTestObject::HandleSimple);
		Menu->OnSettingsClicked.BindDynamic(Listener, &UTestObject::HandleSimple);
		Menu->OnTutoClicked.BindDynamic(Listener, &UTestObject::HandleSimple);
		Click(Menu, TEXT("ResumeButton"));
		Click(Menu, TEXT("SettingsButton"));
		Click(Menu, TEXT("TutoButton"));
		EXPECT_EQ(Listener->SimpleCalls, Case.ExpectedCalls);
		Menu->RemoveFromParent();
	}
}

TEST_F(HudTest, QuitOpensTheMenuLevelAndDoesNothingWithoutOne)
{
	UPauseWidget* Menu = Show<UPauseWidget>(TEXT("/Game/UI/Hud/WBP_TestPause"));
	// Paused by hand, since no HUD is there to do it.
	World->SetPaused(true);
	Click(Menu, TEXT("QuitButton"));
	EXPECT_EQ(GEngine->GetPendingTravel(), TEXT("/Game/Maps/ContentTestMap"));
	EXPECT_TRUE(World->IsPaused()) << "the level change, not Quit, ends the pause";
	// Cleared so that the empty travel expected at the end can only mean that the second click
	// requested nothing.
	GEngine->SetPendingTravel(FString());

	FString Error;
	ASSERT_TRUE(Blueprint::SetPropertyByText(Menu, TEXT("Menu"), TEXT("None"), &Error)) << Error;
	Click(Menu, TEXT("QuitButton"));
	EXPECT_TRUE(GEngine->GetPendingTravel().IsEmpty());
}

TEST_F(HudTest, TheSlidesStopAtBothEnds)
{
	struct FCase
	{
		const TCHAR* Layout;
		const char* Presses; // N next, P previous
		int32 ExpectedSlide;
		// In the test layouts slide i has a brush i + 1 wide, so the size shows which image is
		// really on screen. "NNNNN" goes 0, 1, 2 and stays at 2, giving size 3; "NNP" ends on 1,
		// giving size 2.
		double ExpectedSize; // the shown brush's size; 0 for no slide shown
	};
	const FCase Cases[] = {
		{TEXT("/Game/UI/Hud/WBP_TestTuto"), "", 0, 1},
		{TEXT("/Game/UI/Hud/WBP_TestTuto"), "NNNNN", 2, 3},
		{TEXT("/Game/UI/Hud/WBP_TestTuto"), "NNNNNPPPPP", 0, 1},
		{TEXT("/Game/UI/Hud/WBP_TestTuto"), "NNP", 1, 2},
		{TEXT("/Game/UI/Hud/WBP_TestTutoOne"), "NNPP", 0, 1},
		{TEXT("/Game/UI/Hud/WBP_TestTutoEmpty"), "NNNPN", 0, 0},
		{TEXT("/Game/UI/Hud/WBP_TestTutoEmpty"), "PPN", 0, 0},
	};
	for (const FCase& Case : Cases)
	{
		SCOPED_TRACE(*FString::Printf(TEXT("%s after \"%hs\""), Case.Layout, Case.Presses));
		UTutoWidget* Slides = Show<UTutoWidget>(Case.Layout);
		ASSERT_NE(Slides, nullptr);
		for (const char* Press = Case.Presses; *Press != '\0'; ++Press)
		{
			// The click must succeed at the ends and with no slides too: the buttons stay
			// clickable there and the slide index simply does not move.
			EXPECT_TRUE(Click(Slides, *Press == 'N' ? TEXT("NextButton") : TEXT("PreviousButton")));
		}
		EXPECT_EQ(Slides->GetCurrentSlide(), Case.ExpectedSlide);
		const UImage* Image = Find<UImage>(Slides, TEXT("TutoImage"));
		ASSERT_NE(Image, nullptr);
		// The size counts only when the brush has an image, because a brush can carry a size
		// without one.
		EXPECT_EQ(Image->GetBrush().GetResourceObject() != nullptr ? Image->GetBrush().ImageSize.X : 0.0, Case.ExpectedSize);
		Slides->RemoveFromParent();
	}
}

TEST_F(HudTest, TheTutorialReopensOnTheSlideItWasLeftOn)
{
	UHudWidget* Hud = ShowHud();
	Hud->TogglePause();
	Click(Pause(Hud), TEXT("TutoButton"));
	Click(Tuto(Hud), TEXT("NextButton"));
	Click(Tuto(Hud), TEXT("BackButton"));
	EXPECT_EQ(State(Hud), PauseMenu);
	Click(Pause(Hud), TEXT("TutoButton"));
	// One press of Next moved from slide 0 to 1. The index and the image, 2 wide for slide 1, are
	// both checked, so neither may fall back to the first slide on reopening.
	EXPECT_EQ(Tuto(Hud)->GetCurrentSlide(), 1);
	EXPECT_EQ(Find<UImage>(Tuto(Hud), TEXT("TutoImage"))->GetBrush().ImageSize.X, 2.0);
}
