// The settings page of the play level, run by the executable twice with one saved folder: the
// player opens it from the pause menu, sees every action they may rebind with its key, and gives
// the pause a new key by pressing it; the next run starts with that key, and the old one is free.

#include "RunGame.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace
{
	// The Nth print of the widgets (0 first), up to the next one; "" when there are fewer.
	std::string NthDump(const std::string& Output, int N)
	{
		const std::string Marker = "Viewport z=0:";
		size_t From = Output.find(Marker);
		for (int Skip = 0; Skip < N && From != std::string::npos; ++Skip)
		{
			From = Output.find(Marker, From + 1);
		}
		return From == std::string::npos ? std::string() : Output.substr(From, Output.find(Marker, From + 1) - From);
	}

	bool Has(const std::string& Text, const std::string& Part) { return Text.find(Part) != std::string::npos; }

	// The HUD's switcher on page Page of its four.
	std::string HudPage(int Page) { return "WidgetSwitcher WidgetSwitcher [Visible] page " + std::to_string(Page) + " of 4"; }

	// Each line of a settings row: its action's name, then its key selector showing the key.
	std::string Row(const std::string& Action, const std::string& Key)
	{
		return "TextBlock ActionName [Visible] \"" + Action + "\"\n" + std::string(16, ' ') + "InputKeySelector InputKeySelector [Visible] \"" + Key + "\"";
	}
}

TEST(SettingsConsole, AKeyReboundOnTheSettingsPageIsThePlayersKeyInTheNextRun)
{
	namespace fs = std::filesystem;
	const fs::path Saved = fs::temp_directory_path() / ("varnock_settings_console_" + std::to_string(getpid()));
	fs::remove_all(Saved);
	const std::string SavedArg = " -Saved='" + Saved.string() + "'";

	// The pause row is the last: the play level's own actions come first, then the waves', then the menus'.
	const FGameRun First = RunGame("/Game/Maps/PlayTest" + SavedArg +
		" -ExecCmds=\"wait 0.1;key tap SpaceBar;key tap Escape;wait 0.1;click SettingsButton;wait 0.1;DumpWidgets;"
		"click WBP_EditableBinding_C_9.InputKeySelector;key tap P;wait 0.1;DumpWidgets;quit\"");
	ASSERT_EQ(First.Status, 0) << First.Output;
	const std::string Listed = NthDump(First.Output, 0);
	EXPECT_TRUE(Has(Listed, HudPage(3))) << Listed;
	const std::vector<std::pair<std::string, std::string>> Rows = {
		{"Jump", "Space Bar"}, {"Move forward", "W"}, {"Move backward", "S"}, {"Move right", "D"}, {"Move left", "A"},
		{"Attack", "Left Mouse Button"}, {"Glider", "Left Shift"}, {"Construction mode", "B"}, {"Start wave", "Enter"}, {"Pause", "Escape"},
	};
	size_t At = 0;
	for (const auto& [Action, Key] : Rows)
	{
		const size_t Found = Listed.find(Row(Action, Key), At);
		EXPECT_NE(Found, std::string::npos) << "missing, or out of order: " << Action << " " << Key << "\n" << Listed;
		At = Found == std::string::npos ? At : Found;
	}

	// P went to the selector: the row shows it and the game did not also take the press.
	const std::string Rebound = NthDump(First.Output, 1);
	EXPECT_TRUE(Has(Rebound, HudPage(3))) << "the new key does not also leave the page\n" << Rebound;
	EXPECT_TRUE(Has(Rebound, Row("Pause", "P"))) << Rebound;
	EXPECT_FALSE(Has(Rebound, "(waiting for a key)")) << Rebound;

	std::ifstream File(Saved / "Config" / "GameUserSettings.ini");
	std::stringstream Text;
	Text << File.rdbuf();
	EXPECT_TRUE(Has(Text.str(), "Name=Pause,")) << Text.str();
	EXPECT_TRUE(Has(Text.str(), "Key=(KeyName=P)")) << Text.str();
	EXPECT_FALSE(Has(Text.str(), "Key=(KeyName=Escape)")) << Text.str();

	const FGameRun Second = RunGame("/Game/Maps/PlayTest" + SavedArg +
		" -ExecCmds=\"wait 0.1;key tap SpaceBar;DumpWidgets;key tap Escape;wait 0.1;DumpWidgets;key tap P;wait 0.1;DumpWidgets;quit\"");
	ASSERT_EQ(Second.Status, 0) << Second.Output;
	const std::string Start = NthDump(Second.Output, 0);
	EXPECT_TRUE(Has(Start, HudPage(1))) << Start;
	EXPECT_TRUE(Has(Start, Row("Pause", "P"))) << "the settings page shows the saved key\n" << Start;
	const std::string AfterEscape = NthDump(Second.Output, 1);
	EXPECT_TRUE(Has(AfterEscape, HudPage(1))) << "the old key no longer pauses\n" << AfterEscape;
	const std::string AfterP = NthDump(Second.Output, 2);
	EXPECT_TRUE(Has(AfterP, HudPage(2))) << "the new key pauses\n" << AfterP;

	fs::remove_all(Saved);
}
