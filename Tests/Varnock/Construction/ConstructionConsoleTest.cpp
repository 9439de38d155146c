#include "RunGame.h"

#include <gtest/gtest.h>

#include <string>

// The construction test map, run by the executable: construction mode switched on and off from
// the console, the component's state read back, and the preview it shows standing on the floor
// in front of the player, on the grid, judging its spot good (enough money, floor under it).
TEST(ConstructionConsole, TheConsoleSwitchesConstructionModeOnAndOff)
{
	const FGameRun Run = RunGame(
		"/Game/Maps/ConstructionTest -ExecCmds=\"trace on;ActivateConstructionMode;wait 0.1;"
		"getall ConstructionComponent bIsConstructionModeActive;getall ConstructionComponent CurrentMode;"
		"getall ConstructionComponent CurrentTrapIndex;getall Construction_Visual RootComponent.RelativeLocation;"
		"getall Construction_Visual bCanBePlaced;"
		"ActivateConstructionMode;getall ConstructionComponent bIsConstructionModeActive;getall Construction_Visual bCanBePlaced;quit\"");
	const std::string& Output = Run.Output;
	EXPECT_EQ(Run.Status, 0) << Output;

	const size_t On = Output.find("Broadcast ConstructionComponent.OnConstructionModeEnable()");
	const size_t State = Output.find(
		"ConstructionComponent.bIsConstructionModeActive = True\n"
		"ConstructionComponent.CurrentMode = Construction\n"
		"ConstructionComponent.CurrentTrapIndex = 0\n"
		"BP_SpikeTrapPreview_C_0.RootComponent.RelativeLocation = (X=100.0,Y=0.0,Z=0.0)\n"
		"BP_SpikeTrapPreview_C_0.bCanBePlaced = True\n");
	const size_t Off = Output.find("Broadcast ConstructionComponent.OnConstructionModeDisable()");
	const size_t Back = Output.find("ConstructionComponent.bIsConstructionModeActive = False\nNo objects of class Construction_Visual.\n");
	ASSERT_NE(On, std::string::npos) << Output;
	ASSERT_NE(State, std::string::npos) << Output;
	ASSERT_NE(Off, std::string::npos) << Output;
	ASSERT_NE(Back, std::string::npos) << Output;
	EXPECT_LT(On, State);
	EXPECT_LT(State, Off);
	EXPECT_LT(Off, Back);
}
