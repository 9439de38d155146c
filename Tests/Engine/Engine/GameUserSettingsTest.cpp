/*
 * Saves user settings to a text file, reads them back into new objects and checks what survives
 * missing, damaged or foreign content. The fixture redirects the saved folder for each test, so
 * the path must be asked for after SetUp has run. Tests either let the settings object write the
 * file or put raw text in its place, then load and compare values with the class defaults. A log
 * capture tells silent fallbacks from those that must warn.
 */
#include "GameFramework/GameUserSettings.h"
#include "Logging/LogMacros.h"
#include "Misc/Paths.h"
#include "TestTypes/TestUserSettings.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <unistd.h>

namespace fs = std::filesystem;

namespace
{
	// Each test saves into a folder of its own under the program's saved folder.
	class GameUserSettingsTest : public ::testing::Test
	{
	protected:
		void SetUp() override
		{
			PreviousSavedDir = FPaths::ProjectSavedDir();
			const testing::TestInfo* Info = testing::UnitTest::GetInstance()->current_test_info();
			FPaths::SetProjectSavedDir(PreviousSavedDir + FString(Info->name()));
			// Removes what an earlier run of the same test left behind; the missing-file test
			// depends on this.
			fs::remove_all(FPaths::ProjectSavedDir().ToStdString());
		}

		// Without this, the next SetUp would append its name to this test's folder instead of the
		// original one.
		void TearDown() override { FPaths::SetProjectSavedDir(PreviousSavedDir); }

		// A new object starts from the class defaults, so a value that differs after loading can
		// only have come from the file.
		static UTestUserSettings* Fresh()
		{
			return NewObject<UTestUserSettings>(GetTransientPackage(), UTestUserSettings::StaticClass());
		}

		// A file that cannot be opened gives an empty string rather than an error.
		static std::string FileText(const UGameUserSettings* Settings)
		{
			std::ifstream In(Settings->GetSettingsFilePath().ToStdString());
			std::stringstream Text;
			Text << In.rdbuf();
			return Text.str();
		}

		static void WriteFile(const UGameUserSettings* Settings, const std::string& Text)
		{
			const fs::path File(Settings->GetSettingsFilePath().ToStdString());
			// SetUp deleted the folder, and an output stream does not create missing folders.
			fs::create_directories(File.parent_path());
			// The temporary stream is closed at the end of this statement, so the text is fully
			// written before a test loads it.
			std::ofstream(File, std::ios::binary) << Text;
		}

		FString PreviousSavedDir;
	};
}

TEST_F(GameUserSettingsTest, ASavedFileReadsBackIntoANewObjectAsReadableText)
{
	UTestUserSettings* Saved = Fresh();
	Saved->Level = 12;
	// Quotes and a comma inside the value, like the space and brackets in the tags below, would
	// break a format that did not escape or quote them.
	Saved->Nickname = TEXT("Night \"Owl\", the second");
	Saved->Tags = {FName(TEXT("Night Watch")), FName(TEXT("Gate(2)"))};
	Saved->SessionCount = 5;
	Saved->SaveSettings();
	EXPECT_EQ(Saved->GetNumSaves(), 1);

	const std::string Text = FileText(Saved);
	EXPECT_NE(Text.find("[" + Saved->GetSectionName().ToStdString() + "]"), std::string::npos) << Text;
	EXPECT_NE(Text.find("Level=12\n"), std::string::npos) << Text;
	EXPECT_NE(Text.find("Volume=0.8"), std::string::npos) << "defaults are written too:\n" << Text;
	EXPECT_EQ(Text.find("SessionCount"), std::string::npos) << "only Config properties are saved:\n" << Text;

	FLogCapture Log(true);
	UTestUserSettings* Loaded = Fresh();
	Loaded->LoadSettings();
	EXPECT_EQ(Loaded->Level, 12);
	EXPECT_EQ(Loaded->Nickname, Saved->Nickname);
	ASSERT_EQ(Loaded->Tags.Num(), 2);
	EXPECT_EQ(Loaded->Tags[0], FName(TEXT("Night Watch")));
	EXPECT_EQ(Loaded->Tags[1], FName(TEXT("Gate(2)")));
	EXPECT_FLOAT_EQ(Loaded->Volume, 0.8f);
	// Saved had 5 here; the new object keeps 0 because the property never reached the file.
	EXPECT_EQ(Loaded->SessionCount, 0);
	EXPECT_EQ(Log.Count(ELogVerbosity::Warning), 0);
}

TEST_F(GameUserSettingsTest, AMissingFileGivesTheDefaultsSilently)
{
	FLogCapture Log(true);
	UTestUserSettings* Loaded = Fresh();
	Loaded->LoadSettings();
	EXPECT_EQ(Loaded->Level, 3);
	EXPECT_EQ(Loaded->Nickname, TEXT("Scout"));
	EXPECT_EQ(Log.Num(), 0);
}

TEST_F(GameUserSettingsTest, WhatCannotBeReadKeepsItsDefaultWithOneWarningNamingTheFile)
{
	struct FCase
	{
		const char* Name;
		std::string Text;
		int32 ExpectedLevel;
	};
	const std::string Section = "[/Script/VarnockTestTypes.TestUserSettings]\n";
	// In the first case two lines are bad, yet one warning is expected and Level=7 between them
	// counts. In the second, the unclosed quote must not swallow the next line, so Level becomes
	// 9. The last two have no valid section header before Level, so it stays at the default 3. The
	// junk string is given its length, 5, because it contains a zero byte that would otherwise end
	// it.
	const FCase Cases[] = {
		{"a bad value and a line that is no setting", Section + "Level=7\nVolume=loud\nthis is not a setting\nNickname=\"Ada\"\n", 7},
		{"a value cut short", Section + "Nickname=\"Ada\nLevel=9\n", 9},
		{"binary junk", std::string("\x01\x02\0\xff[", 5) + "Level=4", 3},
		{"an unclosed section", "[/Script/VarnockTestTypes.TestUserSettings\nLevel=8\n", 3},
	};
	for (const FCase& Case : Cases)
	{
		SCOPED_TRACE(Case.Name);
		UTestUserSettings* Loaded = Fresh();
		WriteFile(Loaded, Case.Text);
		FLogCapture Log(true);
		Loaded->LoadSettings();
		EXPECT_EQ(Loaded->Level, Case.ExpectedLevel);
		EXPECT_FLOAT_EQ(Loaded->Volume, 0.8f);
		// Exactly one warning per load, however many lines were bad.
		ASSERT_EQ(Log.Count(ELogVerbosity::Warning), 1);
		EXPECT_TRUE(Log.Contains(Loaded->GetSettingsFilePath())) << "the warning names the file";

		// The next save replaces the file with one that reads cleanly.
		Loaded->SaveSettings();
		// Drops the first load's warning, so the count below covers only the second load.
		Log.Clear();
		UTestUserSettings* Again = Fresh();
		Again->LoadSettings();
		EXPECT_EQ(Again->Level, Case.ExpectedLevel);
		EXPECT_EQ(Log.Count(ELogVerbosity::Warning), 0);
	}
}

TEST_F(GameUserSettingsTest, UnknownKeysAndOtherSectionsAreIgnored)
{
	UTestUserSettings* Loaded = Fresh();
	// The same key stands in two sections with different values: reading 99 would mean that the
	// section was ignored.
	WriteFile(Loaded, "; old settings\n[/Script/Other.Settings]\nLevel=99\n[/Script/VarnockTestTypes.TestUserSettings]\n"
					  "Colour=red\nSessionCount=40\nLevel=6\n");
	FLogCapture Log(true);
	Loaded->LoadSettings();
	EXPECT_EQ(Loaded->Level, 6);
	EXPECT_EQ(Loaded->SessionCount, 0) << "a property that is not Config is not read";
	EXPECT_EQ(Log.Count(ELogVerbosity::Warning), 0);
}

TEST_F(GameUserSettingsTest, AForcedReloadPutsBackTheDefaultsOfWhatTheFileLacks)
{
	UTestUserSettings* Loaded = Fresh();
	WriteFile(Loaded, "[/Script/VarnockTestTypes.TestUserSettings]\nLevel=6\n");
	// Changed only in memory. The file has no Nickname, so the reload must return it to the
	// default instead of leaving this value.
	Loaded->Nickname = TEXT("Changed");
	Loaded->LoadSettings(true);
	EXPECT_EQ(Loaded->Level, 6);
	EXPECT_EQ(Loaded->Nickname, TEXT("Scout"));
}

TEST_F(GameUserSettingsTest, AFailedSaveLeavesTheOldFileWholeAndNoTemporaryFile)
{
	UTestUserSettings* Settings = Fresh();
	Settings->Level = 5;
	Settings->SaveSettings();
	const std::string Before = FileText(Settings);

	// The temporary file cannot be made: a folder stands where it would go.
	const std::string Temp = Settings->GetSettingsFilePath().ToStdString() + ".tmp." + std::to_string(getpid());
	// The process id in the name has to match the one used by the save, or the folder would block
	// nothing.
	fs::create_directories(Temp);
	// A value unlike the saved 5, so a partly or wholly replaced file would differ from the text
	// kept in Before.
	Settings->Level = 50;
	FLogCapture Log(true);
	Settings->SaveSettings();
	EXPECT_EQ(Log.Count(ELogVerbosity::Error), 1);
	EXPECT_EQ(Settings->GetNumSaves(), 1) << "a failed save is not counted as a save";
	EXPECT_EQ(FileText(Settings), Before);
	// With the obstacle gone the next save must succeed, which shows that the failure leaves no
	// lasting state.
	fs::remove_all(Temp);

	Settings->SaveSettings();
	EXPECT_EQ(Settings->GetNumSaves(), 2);
	int32 Files = 0;
	// Temp lies beside the settings file, so its parent is the folder to count. A leftover
	// temporary file would make the count 2.
	for (const fs::directory_entry& Entry : fs::directory_iterator(fs::path(Temp).parent_path()))
	{
		(void)Entry;
		++Files;
	}
	EXPECT_EQ(Files, 1) << "only the settings file is left in its folder";
}
