#include "Components/InputKeySelector.h"
#include "TestKeyListener.h"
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
			Selector = NewObject<UInputKeySelector>(World->Get());
			Listener = NewObject<UTestKeyListener>(World->Get());
			FScriptDelegate OnKey;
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
		EXPECT_FALSE(Selector->Click());

		EXPECT_TRUE(Selector->PressKey(FInputChord(EKeys::F, true)));
		EXPECT_FALSE(Selector->GetIsSelectingKey());
		EXPECT_EQ(Selector->SelectedKey, FInputChord(EKeys::F, true));
		EXPECT_EQ(Listener->Heard, (TArray<FString>{ TEXT("changed"), TEXT("changed"), TEXT("Shift+F") }));
		EXPECT_EQ(UInputKeySelector::FindSelectingKeySelector(World->Get()), nullptr);

		// Not waiting: keys are not taken.
		EXPECT_FALSE(Selector->PressKey(FInputChord(EKeys::G)));
		EXPECT_EQ(Selector->SelectedKey.Key, EKeys::F);
	}

	TEST_F(InputKeySelectorTest, EscapeCancelsGamepadKeysWaitAndModifiersCanBeDropped)
	{
		Selector->Click();
		EXPECT_FALSE(Selector->PressKey(FInputChord(EKeys::Gamepad_FaceButton_Bottom)));
		EXPECT_TRUE(Selector->GetIsSelectingKey());
		EXPECT_TRUE(Selector->PressKey(FInputChord(EKeys::Escape)));
		EXPECT_FALSE(Selector->GetIsSelectingKey());
		EXPECT_EQ(Listener->Heard, (TArray<FString>{ TEXT("changed"), TEXT("changed") }));
		EXPECT_FALSE(Selector->SelectedKey.Key.IsValid());

		Listener->Heard.Reset();
		Selector->SetAllowModifierKeys(false);
		Selector->SetAllowGamepadKeys(true);
		Selector->Click();
		EXPECT_TRUE(Selector->PressKey(FInputChord(EKeys::Gamepad_FaceButton_Bottom, true, true)));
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
		EXPECT_FALSE(Selector->GetIsSelectingKey());
		EXPECT_TRUE(Other->GetIsSelectingKey());
		EXPECT_EQ(UInputKeySelector::FindSelectingKeySelector(World->Get()), Other);
	}
}
