#include "RunGame.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

namespace
{
	// Each line in the output, in this order (other lines may come between).
	void ExpectInOrder(const std::string& Output, const std::vector<std::string>& Lines)
	{
		size_t At = 0;
		for (const std::string& Line : Lines)
		{
			const size_t Found = Output.find(Line + "\n", At);
			ASSERT_NE(Found, std::string::npos) << "missing, or out of order: " << Line << "\n" << Output;
			At = Found + Line.size();
		}
	}
}

// The game started without a map is at the menu level. A person walks it from the console: the
// settings, the credits and the map, where the play level waits for the tutorial; the tutorial
// opens. The next run with the same saved folder lets them into the play level; quit ends a run.
TEST(MenuConsole, TheMenuIsWalkedFromTheConsoleAndTheTutorialOpensThePlayLevel)
{
	namespace fs = std::filesystem;
	const fs::path Saved = fs::temp_directory_path() / ("varnock_menu_console_" + std::to_string(getpid()));
	fs::remove_all(Saved);
	const std::string SavedArg = " -Saved='" + Saved.string() + "'";

	const FGameRun First = RunGame(SavedArg +
		" -ExecCmds=\"click SettingsButton;wait 1.1;DumpWidgets;click SettingsWidget.BackButton;wait 1.1;click CreditsButton;wait 1.1;"
		"click CreditsWidget.BackButton;wait 1.1;click PlayButton;wait 1.1;click PlayButton;click TutoButton;wait 1.1;quit\"");
	// The play button of the map is refused before the tutorial, and a refused command fails the run.
	EXPECT_EQ(First.Status, 1) << First.Output;
	ExpectInOrder(First.Output, {
		"LogEngine: Loaded map /Game/Maps/MainMenu",
		"Clicked WBP_MainMenu_C_0.SettingsButton.",
		"        WidgetSwitcher WidgetSwitcher [Visible] page 1 of 4",
		"Clicked WBP_MainMenu_C_0.SettingsWidget.BackButton.",
		"Clicked WBP_MainMenu_C_0.CreditsButton.",
		"Clicked WBP_MainMenu_C_0.CreditsWidget.BackButton.",
		"Clicked WBP_MainMenu_C_0.PlayButton.",
		"Error: button 'PlayButton' is disabled",
		"Clicked WBP_MainMenu_C_0.MapWidget.TutoButton.",
		"LogEngine: Loaded map /Game/Maps/Tutorial",
	});
	EXPECT_EQ(First.Output.find("Error: button 'SettingsWidget.BackButton'"), std::string::npos) << "each flight lands within the wait";

	const FGameRun Second = RunGame(SavedArg + " -ExecCmds=\"click PlayButton;wait 1.1;click PlayButton;wait 1.1;quit\"");
	EXPECT_EQ(Second.Status, 0) << Second.Output;
	ExpectInOrder(Second.Output, {
		"LogEngine: Loaded map /Game/Maps/MainMenu",
		"Clicked WBP_MainMenu_C_0.PlayButton.",
		"Clicked WBP_MainMenu_C_0.MapWidget.PlayButton.",
		"LogEngine: Loaded map /Game/Maps/PlayTest",
	});

	const FGameRun Quit = RunGame(SavedArg + " -ExecCmds=\"click QuitButton;trace on\"");
	EXPECT_EQ(Quit.Status, 0) << Quit.Output;
	EXPECT_NE(Quit.Output.find("Clicked WBP_MainMenu_C_0.QuitButton.\n"), std::string::npos) << Quit.Output;
	EXPECT_EQ(Quit.Output.find("Broadcast tracing"), std::string::npos) << "nothing runs after quit\n" << Quit.Output;
	fs::remove_all(Saved);
}
