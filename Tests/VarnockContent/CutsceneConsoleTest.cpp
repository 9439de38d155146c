// Console sessions on the cutscene test level: the opening plays as the level starts and the skip
// key ends it, even pressed before it began; then the player walks, and takes the cannon and gives it back with the control key.

#include "RunGame.h"

#include <gtest/gtest.h>

#include <regex>
#include <string>
#include <vector>

namespace
{
	// Every match of Pattern's first group, in order.
	std::vector<std::string> All(const std::string& Output, const std::string& Pattern)
	{
		std::vector<std::string> Found;
		const std::regex Line(Pattern);
		for (auto It = std::sregex_iterator(Output.begin(), Output.end(), Line); It != std::sregex_iterator(); ++It)
		{
			Found.push_back((*It)[1].str());
		}
		return Found;
	}

	// The HUD's state in each DumpWidgets: it is a root of the viewport, its line indented once.
	std::vector<std::string> HudStates(const std::string& Output)
	{
		return All(Output, "(?:^|\n)  [^ \n]*Hud[^ \n]* [^ \n]+ \\[([A-Za-z]+)\\]");
	}
}

TEST(CutsceneConsole, TheOpeningPlaysAsTheLevelStartsAndTheSkipKeyEndsIt)
{
	const FGameRun Run = RunGame(
		"/Game/Maps/CutsceneTest -ExecCmds=\"wait 1;DumpWidgets;getall LevelSequencePlayer Status;"
		"getall LevelSequencePlayer PlaybackPosition;key tap SpaceBar;DumpWidgets;getall LevelSequencePlayer Status;quit\"");
	ASSERT_EQ(Run.Status, 0) << Run.Output;

	EXPECT_EQ(HudStates(Run.Output), (std::vector<std::string>{"Hidden", "Visible"})) << Run.Output;
	EXPECT_EQ(All(Run.Output, "AnimationPlayer\\.Status = ([A-Za-z]+)"), (std::vector<std::string>{"Playing", "Stopped"})) << Run.Output;
	const std::vector<std::string> Position = All(Run.Output, "AnimationPlayer\\.PlaybackPosition = ([-0-9.e+]+)");
	ASSERT_EQ(Position.size(), 1u) << Run.Output;
	EXPECT_NEAR(std::stod(Position[0]), 1.0, 0.05) << "a second in, of six";
}

// Keys sent with the level's first frames belong to the opening: the construction key in the
// very first does nothing, the skip key in the second skips the opening that began at the end of
// the first; then the player's keys work again.
TEST(CutsceneConsole, KeysSentAsTheLevelOpensGoToTheOpening)
{
	const FGameRun Run = RunGame(
		"/Game/Maps/CutsceneTest -ExecCmds=\"key tap B;key tap SpaceBar;wait 0.1;getall LevelSequencePlayer Status;"
		"getall ConstructionComponent bIsConstructionModeActive;key tap B;getall ConstructionComponent bIsConstructionModeActive;quit\"");
	ASSERT_EQ(Run.Status, 0) << Run.Output;
	EXPECT_EQ(All(Run.Output, "AnimationPlayer\\.Status = ([A-Za-z]+)"), (std::vector<std::string>{"Stopped"})) << Run.Output;
	EXPECT_EQ(All(Run.Output, "\\.bIsConstructionModeActive = ([A-Za-z]+)"), (std::vector<std::string>{"False", "True"})) << Run.Output;
}

// After the opening, the control key by the cannon hands it to the player once the camera has
// moved there (a second), and again hands the player back to the character.
TEST(CutsceneConsole, TheControlKeyHandsTheCannonToThePlayerAndBack)
{
	const FGameRun Run = RunGame(
		"/Game/Maps/CutsceneTest -ExecCmds=\"wait 0.1;key tap SpaceBar;key tap E;wait 0.5;getall CharacterController Pawn;wait 0.6;"
		"getall CharacterController Pawn;key tap E;wait 1.1;getall CharacterController Pawn;quit\"");
	ASSERT_EQ(Run.Status, 0) << Run.Output;
	EXPECT_EQ(All(Run.Output, "\\.Pawn = [^\n]*PersistentLevel\\.([A-Za-z]+)\n"), (std::vector<std::string>{"Player", "Cannon", "Player"})) << Run.Output;
}
