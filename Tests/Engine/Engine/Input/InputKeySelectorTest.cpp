/*
 * Checks how a key selector widget takes a click, waits for a key and reports it, first by calling
 * the widget directly and then with keys sent through a player controller. A click starts the
 * wait; an accepted key, Escape, a click on another selector or leaving the selector's page ends
 * it. A listener bound to both of the widget's delegates logs what it hears in order, so the tests
 * can compare whole logs. In the player fixture a recorder bound to a game action counts the
 * presses that got past the selector.
 */
#include "Components/InputKeySelector.h"
#include "Components/TextBlock.h"
#include "Components/WidgetSwitcher.h"
#include "EnhancedInputComponent.h"
#include "EnhancedInputSubsystems.h"
#include "InputAction.h"
#include "InputMappingContext.h"
#include "GameFramework/PlayerController.h"
#include "GameFramework/PlayerInput.h"
#include "Engine/LocalPlayer.h"
#include "TestInputRecorder.h"
#include "TestKeyListener.h"
#include "TestObjects.h"
#include "TestWorld.h"

#include <gtest/gtest.h>

namespace
{
	class InputKeySelectorTest : public ::testing::Test
	{
	protected:
		void SetUp() override
		{
			World = std::make_unique<FTestWorld>();
			World->StartPlay();
			SetUpSelector();
		}

		// Apart from SetUp so that the derived fixture can start its world in another way and
		// still get the same selector and listener. World must exist by then, as it is the outer
		// of both objects.
		void SetUpSelector()
		{
			Selector = NewObject<UInputKeySelector>(World->Get());
			Listener = NewObject<UTestKeyListener>(World->Get());
			FScriptDelegate OnKey;
			// The functions are bound by name, so renaming one in the listener breaks the binding
			// without a compile error.
			OnKey.BindUFunction(Listener, FName(TEXT("OnKey")));
			Selector->OnKeySelected.AddUnique(OnKey);
			FScriptDelegate OnSelecting;
			OnSelecting.BindUFunction(Listener, FName(TEXT("OnSelecting")));
			Selector->OnIsSelectingKeyChanged.AddUnique(OnSelecting);
		}

		std::unique_ptr<FTestWorld> World;
		UInputKeySelector* Selector = nullptr;
		UTestKeyListener* Listener = nullptr;
	};

	TEST_F(InputKeySelectorTest, AClickWaitsForAKeyThatEndsTheWaitAndIsReported)
	{
		EXPECT_TRUE(Selector->Click());
		EXPECT_TRUE(Selector->GetIsSelectingKey());
		EXPECT_EQ(UInputKeySelector::FindSelectingKeySelector(World->Get()), Selector);
		// A click during the wait is refused and raises nothing, as the log below shows.
		EXPECT_FALSE(Selector->Click());

		EXPECT_TRUE(Selector->PressKey(FInputChord(EKeys::F, true)));
		EXPECT_FALSE(Selector->GetIsSelectingKey());
		EXPECT_EQ(Selector->SelectedKey, FInputChord(EKeys::F, true));
		// One "changed" for the start of the wait and one for its end, then the key: the wait is
		// over before the key is reported.
		EXPECT_EQ(Listener->Heard, (TArray<FString>{ TEXT("changed"), TEXT("changed"), TEXT("Shift+F") }));
		EXPECT_EQ(UInputKeySelector::FindSelectingKeySelector(World->Get()), nullptr);

		// Not waiting: keys are not taken.
		EXPECT_FALSE(Selector->PressKey(FInputChord(EKeys::G)));
		EXPECT_EQ(Selector->SelectedKey.Key, EKeys::F);
	}

	TEST_F(InputKeySelectorTest, EscapeCancelsGamepadKeysWaitAndModifiersCanBeDropped)
	{
		Selector->Click();
		// Gamepad keys are refused until SetAllowGamepadKeys(true), and a refused key leaves the
		// wait running.
		EXPECT_FALSE(Selector->PressKey(FInputChord(EKeys::Gamepad_FaceButton_Bottom)));
		EXPECT_TRUE(Selector->GetIsSelectingKey());
		// Escape counts as taken although it selects nothing: the log gets its second "changed"
		// but no key.
		EXPECT_TRUE(Selector->PressKey(FInputChord(EKeys::Escape)));
		EXPECT_FALSE(Selector->GetIsSelectingKey());
		EXPECT_EQ(Listener->Heard, (TArray<FString>{ TEXT("changed"), TEXT("changed") }));
		EXPECT_FALSE(Selector->SelectedKey.Key.IsValid());

		Listener->Heard.Reset();
		Selector->SetAllowModifierKeys(false);
		Selector->SetAllowGamepadKeys(true);
		Selector->Click();
		EXPECT_TRUE(Selector->PressKey(FInputChord(EKeys::Gamepad_FaceButton_Bottom, true, true)));
		// Both modifier flags are dropped from the stored chord, so it equals one made from the
		// key alone.
		EXPECT_EQ(Selector->SelectedKey, FInputChord(EKeys::Gamepad_FaceButton_Bottom));
		EXPECT_EQ(Listener->Heard.Last(), TEXT("Gamepad Face Button Bottom"));
	}

	TEST_F(InputKeySelectorTest, SettingTheKeyFromCodeRaisesNothingAndHiddenSelectorsTakeNoClick)
	{
		Selector->SetSelectedKey(FInputChord(EKeys::E));
		EXPECT_EQ(Selector->SelectedKey.Key, EKeys::E);
		EXPECT_TRUE(Listener->Heard.IsEmpty());

		Selector->SetVisibility(ESlateVisibility::Collapsed);
		EXPECT_FALSE(Selector->Click());
		// Made visible again first, so that the second refusal comes from being disabled and not
		// from being collapsed.
		Selector->SetVisibility(ESlateVisibility::Visible);
		Selector->SetIsEnabled(false);
		EXPECT_FALSE(Selector->Click());
		EXPECT_TRUE(Listener->Heard.IsEmpty());
	}

	TEST_F(InputKeySelectorTest, OnlyOneSelectorWaitsAtATime)
	{
		UInputKeySelector* Other = NewObject<UInputKeySelector>(World->Get());
		Selector->Click();
		Other->Click();
		// The click on Other ended this wait, which leaves FindSelectingKeySelector a single
		// answer.
		EXPECT_FALSE(Selector->GetIsSelectingKey());
		EXPECT_TRUE(Other->GetIsSelectingKey());
		EXPECT_EQ(UInputKeySelector::FindSelectingKeySelector(World->Get()), Other);
	}

	// The player's keyboard with the selector on screen: P, Escape and a gamepad button each start
	// one game action (shift is no game key here), and each key goes in through the controller as
	// the keyboard's would.
	class InputKeySelectorPlayerTest : public InputKeySelectorTest
	{
	protected:
		// Does not call the base SetUp, which would start play without the test pawn. It starts
		// the world itself and shares just SetUpSelector.
		void SetUp() override
		{
			World = std::make_unique<FTestWorld>();
			World->StartPlay(nullptr, ATestPawn::StaticClass());
			InputKeySelectorTest::SetUpSelector();
			PC = World->GetPlayerController();
			UEnhancedInputLocalPlayerSubsystem* Subsystem = PC->GetLocalPlayer()->GetSubsystem<UEnhancedInputLocalPlayerSubsystem>();
			Subsystem->ClearAllMappings();
			UInputAction* Action = NewObject<UInputAction>();
			UInputMappingContext* Context = NewObject<UInputMappingContext>();
			// One action serves all three keys, so the recorder's count tells how many presses
			// reached the game, whichever key it was.
			for (const FKey& Key : {EKeys::P, EKeys::Escape, EKeys::Gamepad_FaceButton_Bottom})
			{
				Context->MapKey(Action, Key);
			}
			FModifyContextOptions Immediately;
			Immediately.bForceImmediately = true;
			Subsystem->AddMappingContext(Context, 0, Immediately);
			Game = NewObject<UTestInputRecorder>();
			// Game is a raw pointer, so this reference is what keeps the recorder from being
			// garbage collected during the test.
			KeepGame = TStrongObjectPtr<UTestInputRecorder>(Game);
			// Started is raised once for a press however long the key is held, so one call stands
			// for one press.
			Cast<UEnhancedInputComponent>(PC->InputComponent.Get())->BindAction(Action, ETriggerEvent::Started, Game, &UTestInputRecorder::OnAction);
		}

		// One press and its release a frame later, as the console's key tap sends them.
		void Tap(const FKey& Key)
		{
			// Press and release each get their own tick, so the press is handled before the
			// release arrives.
			PC->InputKey(FInputKeyParams(Key, IE_Pressed));
			World->Tick();
			PC->InputKey(FInputKeyParams(Key, IE_Released));
			World->Tick();
		}

		APlayerController* PC = nullptr;
		UTestInputRecorder* Game = nullptr;
		TStrongObjectPtr<UTestInputRecorder> KeepGame;
	};

	TEST_F(InputKeySelectorPlayerTest, APressedKeyGoesToTheWaitingSelectorAndNotToTheGame)
	{
		// Not waiting: the key is the game's.
		Tap(EKeys::P);
		EXPECT_EQ(Game->Calls.Num(), 1);
		EXPECT_TRUE(Listener->Heard.IsEmpty());
		EXPECT_FALSE(Selector->SelectedKey.Key.IsValid());

		// Shift held from before the click is part of the chord; the key itself never reaches the game.
		PC->InputKey(FInputKeyParams(EKeys::LeftShift, IE_Pressed));
		World->Tick();
		ASSERT_TRUE(Selector->Click());
		PC->InputKey(FInputKeyParams(EKeys::P, IE_Pressed));
		// No tick has run since the press: the selector takes the key within InputKey.
		EXPECT_FALSE(Selector->GetIsSelectingKey());
		EXPECT_EQ(Selector->SelectedKey, FInputChord(EKeys::P, true));
		EXPECT_EQ(Listener->Heard, (TArray<FString>{ TEXT("changed"), TEXT("changed"), TEXT("Shift+P") }));
		World->Tick();
		// The selector no longer waits when P is released. The release must neither start the
		// game's action nor leave the key down.
		PC->InputKey(FInputKeyParams(EKeys::P, IE_Released));
		PC->InputKey(FInputKeyParams(EKeys::LeftShift, IE_Released));
		World->Tick();
		EXPECT_EQ(Game->Calls.Num(), 1);
		EXPECT_FALSE(PC->PlayerInput->IsPressed(EKeys::P));

		// The wait is over: the next P is the game's again.
		Tap(EKeys::P);
		EXPECT_EQ(Game->Calls.Num(), 2);
		EXPECT_EQ(Listener->Heard.Num(), 3);
	}

	TEST_F(InputKeySelectorPlayerTest, EscapeCancelsTheWaitWithoutReachingTheGameAndRefusedKeysPassOn)
	{
		Selector->SetSelectedKey(FInputChord(EKeys::E));
		ASSERT_TRUE(Selector->Click());
		// A gamepad key the selector refuses is the game's, and the wait goes on.
		Tap(EKeys::Gamepad_FaceButton_Bottom);
		EXPECT_EQ(Game->Calls.Num(), 1);
		EXPECT_TRUE(Selector->GetIsSelectingKey());

		Tap(EKeys::Escape);
		EXPECT_FALSE(Selector->GetIsSelectingKey());
		EXPECT_EQ(Selector->SelectedKey, FInputChord(EKeys::E)) << "a cancel keeps the key";
		EXPECT_EQ(Listener->Heard, (TArray<FString>{ TEXT("changed"), TEXT("changed") }));
		EXPECT_EQ(Game->Calls.Num(), 1) << "the escape that cancels does not also act in the game";

		// Once the wait is over Escape is the game's key again.
		Tap(EKeys::Escape);
		EXPECT_EQ(Game->Calls.Num(), 2);
	}

	TEST_F(InputKeySelectorPlayerTest, ASelectorWhosePageWasLeftWhileItWaitedTakesNoKey)
	{
		// The selector on the second page of a switcher, as a settings page is on a menu's.
		UWidgetSwitcher* Pages = NewObject<UWidgetSwitcher>(World->Get());
		// The text block is page 0, which is shown at first, and the selector is page 1.
		Pages->AddChild(NewObject<UTextBlock>(World->Get()));
		Pages->AddChild(Selector);
		EXPECT_FALSE(Selector->Click()) << "a selector on a page that is not shown takes no click";
		Pages->SetActiveWidgetIndex(1);
		ASSERT_TRUE(Selector->Click());

		Pages->SetActiveWidgetIndex(0);
		Tap(EKeys::P);
		// The wait has ended without a selection, so the log holds its start and its end but no
		// key.
		EXPECT_FALSE(Selector->GetIsSelectingKey());
		EXPECT_FALSE(Selector->SelectedKey.Key.IsValid());
		EXPECT_EQ(Listener->Heard, (TArray<FString>{ TEXT("changed"), TEXT("changed") }));
		EXPECT_EQ(Game->Calls.Num(), 1) << "the key is the game's";
	}
}

