/*
 * Checks how input keys are named, looked up and sorted into kinds, and how a key chord turns into
 * text and back. Keys are compared by their display names and by the flags that tell buttons from
 * axes, with the empty key and an unknown name as the edge cases. The chord test goes through the
 * reflected property text, so it also depends on the chord's struct description.
 */
#include "InputCoreTypes.h"
#include "InputChord.h"
#include "UObject/Class.h"
#include "UObject/PropertyTypes.h"

#include <gtest/gtest.h>

namespace
{
	struct FDisplayCase
	{
		FKey Key;
		const TCHAR* LongName;
		const TCHAR* ShortName;
	};

	TEST(KeyTest, KeysOfEachDeviceHaveLongAndShortDisplayNames)
	{
		const FDisplayCase Cases[] = {
			{ EKeys::SpaceBar, TEXT("Space Bar"), TEXT("Space") },
			{ EKeys::F, TEXT("F"), TEXT("F") },
			{ EKeys::Three, TEXT("3"), TEXT("3") },
			{ EKeys::LeftShift, TEXT("Left Shift"), TEXT("L Shift") },
			{ EKeys::LeftMouseButton, TEXT("Left Mouse Button"), TEXT("LMB") },
			{ EKeys::Gamepad_FaceButton_Bottom, TEXT("Gamepad Face Button Bottom"), TEXT("Pad Bottom") },
			{ EKeys::Gamepad_Special_Right, TEXT("Gamepad Special Right"), TEXT("Start") },
		};
		for (const FDisplayCase& Case : Cases)
		{
			EXPECT_EQ(Case.Key.GetDisplayName(true).ToString(), FString(Case.LongName)) << *Case.Key.ToString();
			EXPECT_EQ(Case.Key.GetDisplayName(false).ToString(), FString(Case.ShortName)) << *Case.Key.ToString();
		}
	}

	TEST(KeyTest, NamesFindKeysIgnoringCaseAndUnknownNamesAreInvalid)
	{
		EXPECT_TRUE(FKey(TEXT("spacebar")).IsValid());
		EXPECT_EQ(FKey(TEXT("spacebar")), EKeys::SpaceBar);
		EXPECT_EQ(FKey(TEXT("spacebar")).GetDisplayName(false).ToString(), TEXT("Space"));

		EXPECT_FALSE(FKey().IsValid());
		EXPECT_FALSE(EKeys::Invalid.IsValid());
		EXPECT_TRUE(FKey().GetDisplayName().IsEmpty());
		// An unknown name is not thrown away: the key is invalid and has no details, yet it still
		// shows the text it was made from. The empty key above shows nothing.
		const FKey Unknown(TEXT("NoSuchKey"));
		EXPECT_FALSE(Unknown.IsValid());
		EXPECT_EQ(Unknown.GetDisplayName(false).ToString(), TEXT("NoSuchKey"));
		EXPECT_EQ(EKeys::GetKeyDetails(Unknown), nullptr);
	}

	TEST(KeyTest, KindsOfKeys)
	{
		EXPECT_TRUE(EKeys::Gamepad_FaceButton_Top.IsGamepadKey());
		EXPECT_FALSE(EKeys::Gamepad_FaceButton_Top.IsMouseButton());
		EXPECT_TRUE(EKeys::RightMouseButton.IsMouseButton());
		EXPECT_TRUE(EKeys::LeftControl.IsModifierKey());
		EXPECT_TRUE(EKeys::Gamepad_Left2D.IsAxis2D());
		EXPECT_FALSE(EKeys::Gamepad_Left2D.IsDigital());
		EXPECT_TRUE(EKeys::MouseX.IsAxis1D());
		EXPECT_TRUE(EKeys::E.IsDigital());
		// Digital is more than "not an axis": the empty key is neither.
		EXPECT_FALSE(FKey().IsDigital());

		TArray<FKey> All;
		EKeys::GetAllKeys(All);
		EXPECT_TRUE(All.Contains(EKeys::Escape));
		for (const FKey& Key : All)
		{
			// A newly added key without a short name fails here, and the message names it.
			EXPECT_FALSE(Key.GetDisplayName(false).IsEmpty()) << *Key.ToString();
		}
	}

	TEST(KeyTest, ChordsPrintAndParseAsText)
	{
		// The two flags stand for Shift and Ctrl. The text puts Ctrl before Shift and the key
		// last.
		const FInputChord Chord(EKeys::F, true, true);
		EXPECT_EQ(Chord.GetInputText().ToString(), TEXT("Ctrl+Shift+F"));
		EXPECT_TRUE(Chord.IsValidChord());
		EXPECT_FALSE(FInputChord().IsValidChord());

		const UScriptStruct* Struct = FInputChord::StaticStruct();
		FString Text;
		PropertyText::ExportStruct(Text, Struct, &Chord);
		FInputChord Parsed;
		// Buffer points into Text, so Text must stay alive and unchanged while the import reads
		// it.
		const TCHAR* Buffer = *Text;
		FString Error;
		ASSERT_TRUE(PropertyText::ImportStruct(Buffer, Struct, &Parsed, &Error)) << *Error << " in " << *Text;
		EXPECT_EQ(Parsed, Chord);
	}
}
