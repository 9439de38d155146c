/*
 * Checks the path of a key binding from the input mapping contexts into the saved settings, onto
 * the settings page's rows and into the player's Enhanced Input mappings, then through a rebind to
 * the file and back. Each test begins with no saved file, so showing the first page makes the copy
 * and the first save, and later save counts build on that 1. The same binding has two indexes: its
 * place among the five saved entries and its place among the three rows, since Move Forward and
 * the plain S get no row. Pause is therefore entry 3 but row 2.
 */
#include "Blueprint/UserWidget.h"
#include "Components/Image.h"
#include "Components/InputKeySelector.h"
#include "Components/PanelWidget.h"
#include "Components/TextBlock.h"
#include "Content/ContentLoader.h"
#include "Engine/GameInstance.h"
#include "Engine/LocalPlayer.h"
#include "EnhancedInputSubsystems.h"
#include "InputMappingContext.h"
#include "Misc/Paths.h"
#include "UObject/BlueprintClass.h"
#include "UI/BindingWidget.h"
#include "UI/BindingsGameUserSettings.h"
#include "UI/EditableBindingWidget.h"
#include "UI/MappableActionMetadata.h"
#include "UI/SettingsWidget.h"
#include "TestWorld.h"
#include "WidgetTestSupport.h"

#include <gtest/gtest.h>

#include <filesystem>

// The settings page's test content: two contexts of 3 and 2 mappings. The first context maps
// "Jump" twice (Space Bar and the pad's bottom button, both rebindable) and "Move Forward" with
// metadata that is not editable; the second maps "Pause" (rebindable) and a plain S.
namespace
{
	// The saved folder and the engine's settings object outlive a single test, so SetUp and
	// TearDown switch the one and drop the other. The world is a member and so is new for each
	// test.
	class SettingsTest : public ::testing::Test
	{
	protected:
		void SetUp() override
		{
			// A first start: no saved file, no settings object yet.
			PreviousSavedDir = FPaths::ProjectSavedDir();
			// The running test's name is added to the folder, so tests never read one another's
			// file.
			FPaths::SetProjectSavedDir(PreviousSavedDir + FString(testing::UnitTest::GetInstance()->current_test_info()->name()));
			// TearDown leaves the folder on disk, so an earlier run's file may still be there.
			// This must follow the switch above, or it would delete the previous folder instead.
			std::filesystem::remove_all(FPaths::ProjectSavedDir().ToStdString());
			// Dropped before play starts, so that whatever asks for the settings first gets an
			// object made from the emptied folder.
			GEngine->ResetGameUserSettings();
			World.StartPlay();
		}

		void TearDown() override
		{
			// Keeps this test's bindings from reaching a later test in the same process.
			GEngine->ResetGameUserSettings();
			FPaths::SetProjectSavedDir(PreviousSavedDir);
		}

		static UBindingsGameUserSettings* Settings() { return UBindingsGameUserSettings::GetBindingsGameUserSettings(); }

		// A new run of the game: the settings are read again from the file.
		static UBindingsGameUserSettings* Restart()
		{
			// Only the object goes; the file stays. Pointers taken from Settings() before this
			// belong to the dropped object, so use the returned one.
			GEngine->ResetGameUserSettings();
			return Settings();
		}

		UEnhancedInputLocalPlayerSubsystem* Subsystem() const
		{
			return ULocalPlayer::GetSubsystem<UEnhancedInputLocalPlayerSubsystem>(GEngine->GetGameInstance()->GetLocalPlayerByIndex(0));
		}

		USettingsWidget* ShowSettings()
		{
			USettingsWidget* Page = CreateWidget<USettingsWidget>(World.GetPlayerController(), ClassAt(TEXT("/Game/UI/Settings/WBP_Settings")));
			EXPECT_NE(Page, nullptr);
			if (Page)
			{
				// Showing the page constructs it, and the tests read its rows and the first save
				// right after this, without a tick.
				Page->AddToViewport(0);
			}
			return Page;
		}

		static TArray<UEditableBindingWidget*> Rows(const USettingsWidget* Page)
		{
			TArray<UEditableBindingWidget*> Out;
			if (UPanelWidget* Container = Find<UPanelWidget>(Page, TEXT("Container")))
			{
				for (UWidget* Child : Container->GetAllChildren())
				{
					// A child of another class is added as null rather than skipped, so the count
					// covers every child and an index here is the child's place in the container.
					Out.Add(Cast<UEditableBindingWidget>(Child));
				}
			}
			return Out;
		}

		static UBindingWidget* KeyView(const UEditableBindingWidget* Row) { return Find<UBindingWidget>(Row, TEXT("BindingWidget")); }
		static UInputKeySelector* Selector(const UEditableBindingWidget* Row) { return Find<UInputKeySelector>(Row, TEXT("InputKeySelector")); }

		// What a key view shows: its text when the text is visible, else "<image>".
		static FString Shown(const UBindingWidget* View)
		{
			UTextBlock* Text = Find<UTextBlock>(View, TEXT("BindingText"));
			UImage* Image = Find<UImage>(View, TEXT("BindingVisual"));
			if (Text == nullptr || Image == nullptr)
			{
				return TEXT("<no layout>");
			}
			const bool bText = Text->GetVisibility() == ESlateVisibility::Visible;
			const bool bImage = Image->GetVisibility() == ESlateVisibility::Visible;
			// Exactly one of the two should be visible. If both or neither are, the marker
			// returned matches no expected value and the caller's check fails.
			if (bText == bImage)
			{
				return TEXT("<both or neither>");
			}
			return bText ? Text->GetText().ToString() : FString(TEXT("<image>"));
		}

		// The player clicks the row's key selector and presses a chord.
		static void Rebind(UEditableBindingWidget* Row, const FInputChord& Chord)
		{
			// A failed ASSERT leaves only this function, which must return void for it; the
			// calling test goes on.
			ASSERT_TRUE(Selector(Row)->Click());
			Selector(Row)->PressKey(Chord);
		}

		FTestWorld World;
		FString PreviousSavedDir;
	};
}

TEST_F(SettingsTest, TheFirstStartCopiesEveryMappingOfTheContextsInOrderAndSavesOnce)
{
	USettingsWidget* Page = ShowSettings();
	UBindingsGameUserSettings* Saved = Settings();
	ASSERT_NE(Saved, nullptr);
	ASSERT_EQ(Saved->Bindings.Num(), 5);
	const TCHAR* Keys[] = {TEXT("SpaceBar"), TEXT("Gamepad_FaceButton_Bottom"), TEXT("W"), TEXT("Escape"), TEXT("S")};
	for (int32 I = 0; I < 5; ++I)
	{
		EXPECT_EQ(Saved->Bindings[I].Key, FKey(Keys[I])) << I;
	}
	// A copy is the whole mapping, not its key alone.
	const UInputMappingContext* Move = LoadObject<UInputMappingContext>(nullptr, TEXT("/Game/Input/IMC_SettingsMove"));
	ASSERT_NE(Move, nullptr);
	// The first context's three mappings come first, so its third, Move Forward on W, is entry 2
	// in both lists.
	EXPECT_EQ(Saved->Bindings[2], Move->GetMappings()[2]);
	// All five copies go out in one save, not one save each.
	EXPECT_EQ(Saved->GetNumSaves(), 1);
	EXPECT_TRUE(std::filesystem::exists(Saved->GetSettingsFilePath().ToStdString()));

	// Rows for the editable actions only; every saved key is applied, the locked one too.
	const TArray<UEditableBindingWidget*> Made = Rows(Page);
	ASSERT_EQ(Made.Num(), 3);
	const TCHAR* Labels[] = {TEXT("Jump"), TEXT("Jump (pad)"), TEXT("Pause")};
	for (int32 I = 0; I < 3; ++I)
	{
		ASSERT_NE(Made[I], nullptr);
		EXPECT_EQ(Find<UTextBlock>(Made[I], TEXT("ActionName"))->GetText().ToString(), Labels[I]);
	}
	EXPECT_EQ(Selector(Made[2])->SelectedKey, FInputChord(EKeys::Escape));
	EXPECT_EQ(Shown(KeyView(Made[0])), TEXT("<image>")) << "Space Bar has a picture in the key visuals";
	EXPECT_EQ(Shown(KeyView(Made[2])), TEXT("Esc")) << "keys without a picture show their short name";
	EXPECT_EQ(Subsystem()->GetPlayerMappedKeyInSlot(TEXT("Move Forward")), EKeys::W);
	EXPECT_EQ(Subsystem()->GetPlayerMappedKeyInSlot(TEXT("Pause")), EKeys::Escape);

	// A second page neither copies again nor saves; it rebuilds its rows from the saved list.
	USettingsWidget* Second = ShowSettings();
	EXPECT_EQ(Saved->Bindings.Num(), 5);
	EXPECT_EQ(Saved->GetNumSaves(), 1);
	EXPECT_EQ(Rows(Second).Num(), 3);
	// This page already has its three rows; adding without clearing would give six.
	Second->BuildBindingsList();
	EXPECT_EQ(Rows(Second).Num(), 3) << "building again replaces the rows";
}

TEST_F(SettingsTest, BindingsTutorialFlagAndVolumesSurviveARestart)
{
	USettingsWidget* Page = ShowSettings();
	Rebind(Rows(Page)[2], FInputChord(EKeys::P));
	// Rebind has already saved the key, but these fields are set directly and reach the file only
	// through SaveSettings.
	Settings()->ShowTutorial = false;
	Settings()->MusicVolume = 0.25f;
	Settings()->SaveSettings();
	Page->RemoveFromParent();

	UBindingsGameUserSettings* Loaded = Restart();
	ASSERT_NE(Loaded, nullptr);
	ASSERT_EQ(Loaded->Bindings.Num(), 5);
	EXPECT_EQ(Loaded->Bindings[3].Key, EKeys::P);
	EXPECT_FALSE(Loaded->ShowTutorial);
	EXPECT_FLOAT_EQ(Loaded->MusicVolume, 0.25f);
	// The test never sets this volume, so 0.8 is its untouched value.
	EXPECT_FLOAT_EQ(Loaded->MasterVolume, 0.8f);
	// The references in the saved mappings lead back to the same assets.
	const UInputMappingContext* Move = LoadObject<UInputMappingContext>(nullptr, TEXT("/Game/Input/IMC_SettingsMove"));
	ASSERT_NE(Move, nullptr);
	EXPECT_EQ(Loaded->Bindings[2], Move->GetMappings()[2]);
	EXPECT_NE(Cast<UMappableActionMetadata>(Loaded->Bindings[3].PlayerMappableOptions.Metadata.Get()), nullptr);

	// The next level's settings page applies the saved key, with no copy over it.
	Subsystem()->AddPlayerMappedKeyInSlot(TEXT("Pause"), EKeys::Escape);
	// Pause was just put back on Escape in the subsystem, so the P found below can only come from
	// the saved list.
	USettingsWidget* Next = ShowSettings();
	EXPECT_EQ(Subsystem()->GetPlayerMappedKeyInSlot(TEXT("Pause")), EKeys::P);
	// The count belongs to the object, and this one was made by Restart. Zero means that neither
	// loading nor showing the page wrote the file.
	EXPECT_EQ(Loaded->GetNumSaves(), 0);
	EXPECT_EQ(Shown(KeyView(Rows(Next)[2])), TEXT("P"));
}

TEST_F(SettingsTest, ARebindChangesTheRowsOwnEntryWhenAnotherSharesItsMappingName)
{
	USettingsWidget* Page = ShowSettings();
	// Row 1 is also entry 1, because the entry without a row comes after both Jumps.
	UEditableBindingWidget* PadRow = Rows(Page)[1];
	Rebind(PadRow, FInputChord(EKeys::F, /*bShift*/ true));

	UBindingsGameUserSettings* Saved = Settings();
	EXPECT_EQ(Saved->Bindings[1].Key, EKeys::F) << "the row's entry, without the modifier";
	EXPECT_EQ(Saved->Bindings[0].Key, EKeys::SpaceBar) << "the other entry named Jump is left alone";
	// One save from the first start and one from the rebind.
	EXPECT_EQ(Saved->GetNumSaves(), 2);
	// The lookup goes by name, which both Jump entries share, so it gives one key for the two:
	// here the rebound one.
	EXPECT_EQ(Subsystem()->GetPlayerMappedKeyInSlot(TEXT("Jump")), EKeys::F);
	EXPECT_EQ(Shown(KeyView(PadRow)), TEXT("F"));
	EXPECT_EQ(Shown(KeyView(Rows(Page)[0])), TEXT("<image>"));

	// What was shown is what was saved.
	EXPECT_EQ(Restart()->Bindings[1].Key, EKeys::F);
	// Reads the object that Restart made in the line above; Saved still points to the dropped one.
	EXPECT_EQ(Settings()->Bindings[0].Key, EKeys::SpaceBar);
}

TEST_F(SettingsTest, AWaitThatEndsWithoutAUsableKeyChangesNothing)
{
	USettingsWidget* Page = ShowSettings();
	UEditableBindingWidget* Row = Rows(Page)[2];
	UInputKeySelector* KeySelector = Selector(Row);

	ASSERT_TRUE(KeySelector->Click());
	EXPECT_EQ(Shown(KeyView(Row)), TEXT("Press a key")) << "the prompt while the selector waits";

	struct FCase
	{
		const char* Name;
		FInputChord Chord;
	};
	const FCase Cases[] = {{"escape cancels the wait", FInputChord(EKeys::Escape)}, {"an empty key", FInputChord(FKey())}};
	for (const FCase& Case : Cases)
	{
		SCOPED_TRACE(Case.Name);
		// The first case uses the wait begun above for the prompt. That wait has ended by the
		// second case, which clicks again.
		if (!KeySelector->GetIsSelectingKey())
		{
			ASSERT_TRUE(KeySelector->Click());
		}
		KeySelector->PressKey(Case.Chord);
		EXPECT_FALSE(KeySelector->GetIsSelectingKey());
		EXPECT_EQ(Settings()->Bindings[3].Key, EKeys::Escape);
		// Pause is already on Escape, so in the first case the key would look the same had Escape
		// been bound. The unchanged save count tells the two apart.
		EXPECT_EQ(Settings()->GetNumSaves(), 1) << "no save beyond the first start's";
		EXPECT_EQ(Subsystem()->GetPlayerMappedKeyInSlot(TEXT("Pause")), EKeys::Escape);
		EXPECT_EQ(Shown(KeyView(Row)), TEXT("Esc")) << "the current key again once the wait ends";
	}
}

TEST_F(SettingsTest, HoveringTheKeySelectorDimsTheKey)
{
	USettingsWidget* Page = ShowSettings();
	UEditableBindingWidget* Row = Rows(Page)[0];
	Selector(Row)->SetHoveredForTest(true);
	// A frame runs after each hover change, before the opacity is read.
	World.Tick();
	EXPECT_FLOAT_EQ(KeyView(Row)->GetRenderOpacity(), 0.75f);
	Selector(Row)->SetHoveredForTest(false);
	World.Tick();
	EXPECT_FLOAT_EQ(KeyView(Row)->GetRenderOpacity(), 1.0f);
}

TEST_F(SettingsTest, AKeyViewShowsThePictureOrTheShortNameAndNothingNewWithoutATable)
{
	UBindingWidget* View = CreateWidget<UBindingWidget>(World.GetPlayerController(), ClassAt(TEXT("/Game/UI/Settings/WBP_KeyView")));
	ASSERT_NE(View, nullptr);
	View->UpdateBinding(EKeys::SpaceBar);
	EXPECT_EQ(Shown(View), TEXT("<image>"));
	EXPECT_EQ(Find<UImage>(View, TEXT("BindingVisual"))->GetBrush().ImageSize, FVector2D(64, 32));
	View->UpdateBinding(EKeys::LeftMouseButton);
	EXPECT_EQ(Shown(View), TEXT("LMB"));
	// Also prepares the last check: with the view now empty, a picture or name appearing after the
	// table is taken away would show up.
	View->UpdateBinding(FKey());
	EXPECT_EQ(Shown(View), TEXT("")) << "no key: an empty name, no picture";

	FString Error;
	// "None" is the property text for a null object reference, so this takes the table away from
	// this one view.
	ASSERT_TRUE(Blueprint::SetPropertyByText(View, TEXT("BindingsVisualDataTable"), TEXT("None"), &Error)) << Error;
	View->UpdateBinding(EKeys::SpaceBar);
	EXPECT_EQ(Shown(View), TEXT("")) << "without a table the view keeps what it showed";
}
