#include "RunGame.h"

#include <gtest/gtest.h>

#include <regex>
#include <string>
#include <vector>

namespace
{
	std::string TestMap(const char* Name) { return std::string(VARNOCK_TEST_CONTENT_DIR) + "/Maps/" + Name + ".json"; }

	struct FLocation
	{
		double X = 0.0;
		double Y = 0.0;
		double Z = 0.0;
	};

	// Every location the console printed for the hero, in order.
	std::vector<FLocation> HeroLocations(const std::string& Output)
	{
		std::vector<FLocation> Found;
		const std::regex Line(R"(BP_ThirdPersonCharacter_C_0\.GetActorLocation = \(X=([-0-9.e+]+),Y=([-0-9.e+]+),Z=([-0-9.e+]+)\))");
		for (std::sregex_iterator It(Output.begin(), Output.end(), Line), End; It != End; ++It)
		{
			Found.push_back({ std::stod((*It)[1]), std::stod((*It)[2]), std::stod((*It)[3]) });
		}
		return Found;
	}

	std::vector<int> EnemyHealth(const std::string& Output)
	{
		std::vector<int> Found;
		const std::regex Line(R"(Enemy\.CurrentHp = (-?[0-9]+))");
		for (std::sregex_iterator It(Output.begin(), Output.end(), Line), End; It != End; ++It)
		{
			Found.push_back(std::stoi((*It)[1]));
		}
		return Found;
	}
}

// The play level's hero driven from the console as a keyboard and mouse would: the attack button
// hurts the enemy standing beside it with the sword it took up at the start, W walks it forward
// (along the camera's forward, +X at the start) and the space bar makes it jump.
TEST(ControllerConsole, KeysFromTheConsoleAttackWalkAndJump)
{
	const std::string Hero = "BP_ThirdPersonCharacter_C";
	// Built by appending: GCC 12 at -O3 warns (wrongly) about "'" + path.
	std::string Arguments = "'";
	Arguments += TestMap("ControllerPlay");
	Arguments += "' -ExecCmds=\"getall Enemy CurrentHp;"
		"key tap LeftMouseButton;wait 1;getall Enemy CurrentHp;"
		"ke " + Hero + " GetActorLocation;key press W;wait 1;key release W;ke " + Hero + " GetActorLocation;"
		"key tap SpaceBar;wait 0.2;ke " + Hero + " GetActorLocation;quit\"";
	const FGameRun Run = RunGame(Arguments);
	const std::string& Output = Run.Output;
	ASSERT_EQ(Run.Status, 0) << Output;

	const std::vector<int> Health = EnemyHealth(Output);
	ASSERT_EQ(Health.size(), 2u) << Output;
	EXPECT_EQ(Health[0], 100) << Output;
	EXPECT_LT(Health[1], Health[0]) << "the attack hurt the enemy\n" << Output;

	const std::vector<FLocation> Locations = HeroLocations(Output);
	ASSERT_EQ(Locations.size(), 3u) << Output;
	EXPECT_GT(Locations[1].X - Locations[0].X, 100.0) << "W walks forward\n" << Output;
	EXPECT_NEAR(Locations[1].Y, Locations[0].Y, 1.0) << Output;
	EXPECT_NEAR(Locations[1].Z, Locations[0].Z, 5.0) << "walking keeps to the floor\n" << Output;
	EXPECT_GT(Locations[2].Z - Locations[1].Z, 20.0) << "the jump lifted it\n" << Output;
}
