#include "RunGame.h"

#include <gtest/gtest.h>

#include <regex>
#include <string>
#include <vector>

namespace
{
	// Every value the output gives for OBJECT.PROPERTY, in order.
	std::vector<double> ValuesOf(const std::string& Output, const std::string& ObjectDotProperty)
	{
		std::vector<double> Values;
		const std::regex Line(ObjectDotProperty + " = ([-0-9.e+]+)\n");
		for (auto It = std::sregex_iterator(Output.begin(), Output.end(), Line); It != std::sregex_iterator(); ++It)
		{
			Values.push_back(std::stod((*It)[1].str()));
		}
		return Values;
	}
}

// On the play test level a wave started from the console fades the look toward the storm: the
// calm volume's weight goes down and the storm volume's up, half-way through the fade and all
// the way at its end.
TEST(PlayTestLookConsole, AWaveFromTheConsoleFadesThePostProcessTowardTheStorm)
{
	const FGameRun Run = RunGame(
		"/Game/Maps/PlayTest -ExecCmds=\"getall PostProcessVolume BlendWeight;ke WaveManager ActivateSpawner;wait 1.5;"
		"getall PostProcessVolume BlendWeight;wait 2;getall PostProcessVolume BlendWeight;quit\"");
	ASSERT_EQ(Run.Status, 0) << Run.Output;

	const std::vector<double> Main = ValuesOf(Run.Output, "PostProcessMain.BlendWeight");
	const std::vector<double> Battle = ValuesOf(Run.Output, "PostProcessBattle.BlendWeight");
	ASSERT_EQ(Main.size(), 3u) << Run.Output;
	ASSERT_EQ(Battle.size(), 3u) << Run.Output;
	EXPECT_EQ(Main[0], 1.0);
	EXPECT_EQ(Battle[0], 0.0);
	EXPECT_NEAR(Main[1], 0.5, 0.02);
	EXPECT_NEAR(Battle[1], 0.5, 0.02);
	EXPECT_EQ(Main[2], 0.0);
	EXPECT_EQ(Battle[2], 1.0);
}

// A cutscene started from the console (skippable, at normal speed by default) hides the HUD until
// it has played to its end.
TEST(PlayTestLookConsole, ACutsceneFromTheConsoleHidesTheHudUntilItEnds)
{
	const FGameRun Run = RunGame(
		"/Game/Maps/PlayTest -ExecCmds=\"DumpWidgets;ke CutsceneManager PlayCutscene Intro;wait 1;DumpWidgets;"
		"wait 5.5;DumpWidgets;quit\"");
	ASSERT_EQ(Run.Status, 0) << Run.Output;

	// The HUD is a root of the viewport: its line is indented once, under "Viewport z=0:".
	const std::regex HudLine("(^|\n)  [^ \n]*Hud[^ \n]* [^ \n]+ \\[([A-Za-z]+)\\]");
	std::vector<std::string> States;
	for (auto It = std::sregex_iterator(Run.Output.begin(), Run.Output.end(), HudLine); It != std::sregex_iterator(); ++It)
	{
		States.push_back((*It)[2].str());
	}
	EXPECT_EQ(States, (std::vector<std::string>{"Visible", "Hidden", "Visible"})) << Run.Output;
}
