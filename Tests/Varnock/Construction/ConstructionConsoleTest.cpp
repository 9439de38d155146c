#include "RunGame.h"

#include <gtest/gtest.h>

#include <string>

// The construction test map, run by the executable: construction mode switched on and off from
// the console, the component's state read back, and the preview standing in the level judging its
// spot (enough money, floor under it).
TEST(ConstructionConsole, TheConsoleSwitchesConstructionModeOnAndOff)
{
	const FGameRun Run = RunGame(
		"/Game/Maps/ConstructionTest -ExecCmds=\"trace on;ActivateConstructionMode;wait 0.1;"
		"getall ConstructionComponent bIsConstructionModeActive;getall ConstructionComponent CurrentMode;"
		"getall ConstructionComponent CurrentTrapIndex;getall Construction_Visual bCanBePlaced;"
		"ActivateConstructionMode;getall ConstructionComponent bIsConstructionModeActive;quit\"");
	const std::string& Output = Run.Output;
	EXPECT_EQ(Run.Status, 0) << Output;

	const size_t On = Output.find("Broadcast ConstructionComponent.OnConstructionModeEnable()");
	const size_t State = Output.find(
		"ConstructionComponent.bIsConstructionModeActive = True\n"
		"ConstructionComponent.CurrentMode = Construction\n"
		"ConstructionComponent.CurrentTrapIndex = 0\n"
		"SpikePreview.bCanBePlaced = True\n");
	const size_t Off = Output.find("Broadcast ConstructionComponent.OnConstructionModeDisable()");
	const size_t Back = Output.find("ConstructionComponent.bIsConstructionModeActive = False\n");
	ASSERT_NE(On, std::string::npos) << Output;
	ASSERT_NE(State, std::string::npos) << Output;
	ASSERT_NE(Off, std::string::npos) << Output;
	ASSERT_NE(Back, std::string::npos) << Output;
	EXPECT_LT(On, State);
	EXPECT_LT(State, Off);
	EXPECT_LT(Off, Back);
}
