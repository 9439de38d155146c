#include "RunGame.h"

#include <gtest/gtest.h>

#include <string>

// The construction test map, run by the executable: its floor, a wall that looks along -X at
// X = 600, and a turret slot at (300, 400). The player's camera looks down at 40 degrees onto the
// floor 100 ahead of it; moving its camera boom's TargetOffset aims it at the wall or the slot.

namespace
{
	// The commands that aim the camera at the wall's face and at the slot's top, and back.
	const char* const AimAtWall = "set SpringArmComponent TargetOffset (X=677,Y=0,Z=48);wait 0.1;";
	const char* const AimAtSlot = "set SpringArmComponent TargetOffset (X=255,Y=400,Z=0);wait 0.1;";
	const char* const AimAtFloor = "set SpringArmComponent TargetOffset (X=0,Y=0,Z=0);wait 0.1;";

	// Where each text is in the output, checking that they come in that order.
	void ExpectInOrder(const std::string& Output, std::initializer_list<const char*> Texts)
	{
		size_t From = 0;
		for (const char* Text : Texts)
		{
			const size_t At = Output.find(Text, From);
			ASSERT_NE(At, std::string::npos) << "missing, or out of order: " << Text << "\n" << Output;
			From = At + std::string(Text).size();
		}
	}
}

// Construction mode on and off from the console, the tools and the traps cycled by their keys,
// and the component's state and its preview read back.
TEST(ConstructionConsole, TheConsoleSwitchesConstructionModeOnAndOffAndCyclesToolsAndTraps)
{
	const FGameRun Run = RunGame(
		"/Game/Maps/ConstructionTest -ExecCmds=\"trace on;ActivateConstructionMode;wait 0.1;"
		"getall ConstructionComponent bIsConstructionModeActive;getall ConstructionComponent CurrentMode;"
		"getall ConstructionComponent CurrentTrapIndex;getall Construction_Visual RootComponent.RelativeLocation;"
		"getall Construction_Visual bCanBePlaced;"
		"key tap MouseScrollDown;getall ConstructionComponent CurrentTrapIndex;"
		"key tap MouseScrollUp;key tap MouseScrollUp;wait 0.1;getall ConstructionComponent CurrentTrapIndex;"
		"getall Construction_Visual RootComponent.RelativeLocation;getall Construction_Visual bCanBePlaced;"
		"key tap Tab;getall ConstructionComponent CurrentMode;key tap Tab;getall ConstructionComponent CurrentMode;"
		"key tap Tab;getall ConstructionComponent CurrentMode;"
		"ActivateConstructionMode;getall ConstructionComponent bIsConstructionModeActive;getall Construction_Visual bCanBePlaced;quit\"");
	const std::string& Output = Run.Output;
	EXPECT_EQ(Run.Status, 0) << Output;
	ExpectInOrder(Output, {
		"Broadcast ConstructionComponent.OnConstructionModeEnable()",
		"ConstructionComponent.bIsConstructionModeActive = True\n"
		"ConstructionComponent.CurrentMode = Construction\n"
		"ConstructionComponent.CurrentTrapIndex = 0\n"
		"BP_SpikeTrapPreview_C_0.RootComponent.RelativeLocation = (X=100.0,Y=0.0,Z=0.0)\n"
		"BP_SpikeTrapPreview_C_0.bCanBePlaced = True\n",
		// Wheel down steps forward, wheel up back, round the list: the turret shows on the floor,
		// on the grid, where no turret can be built.
		"ConstructionComponent.CurrentTrapIndex = 1\n",
		"ConstructionComponent.CurrentTrapIndex = 2\n"
		"BP_CannonTurretPreview_C_0.RootComponent.RelativeLocation = (X=100.0,Y=0.0,Z=0.0)\n"
		"BP_CannonTurretPreview_C_0.bCanBePlaced = False\n",
		"ConstructionComponent.CurrentMode = Upgrade\n",
		"ConstructionComponent.CurrentMode = Demolition\n",
		"ConstructionComponent.CurrentMode = Construction\n",
		"Broadcast ConstructionComponent.OnConstructionModeDisable()",
		"ConstructionComponent.bIsConstructionModeActive = False\nNo objects of class Construction_Visual.\n",
	});
}

// A ground trap, a wall trap and a turret bought with the place key, one upgraded and one
// demolished, the money following the prices and the refund.
TEST(ConstructionConsole, TheConsoleBuildsUpgradesAndDemolishesTraps)
{
	const std::string Commands = std::string("ActivateConstructionMode;wait 0.1;") +
		// 100 for the spikes, on the floor.
		"key tap LeftMouseButton;getall VarnockCharacter Money;" +
		// 150 for the darts, on the wall.
		"key tap MouseScrollDown;" + AimAtWall + "key tap LeftMouseButton;getall VarnockCharacter Money;" +
		// 250 for the cannon, on the slot.
		"key tap MouseScrollDown;" + AimAtSlot + "key tap LeftMouseButton;getall VarnockCharacter Money;" +
		"getall Base_Trap Level;getall TurretSlot PlacedTrap;" +
		// 120 for the spikes' second level.
		"key tap Tab;" + AimAtFloor + "key tap LeftMouseButton;getall VarnockCharacter Money;" +
		// Half of the darts' 150 back.
		"key tap Tab;" + AimAtWall + "key tap LeftMouseButton;getall VarnockCharacter Money;" + "getall Base_Trap Level;quit";
	const FGameRun Run = RunGame("/Game/Maps/ConstructionTest -ExecCmds=\"" + Commands + "\"");
	const std::string& Output = Run.Output;
	EXPECT_EQ(Run.Status, 0) << Output;
	ExpectInOrder(Output, {
		"Player.Money = 900\n",
		"Player.Money = 750\n",
		"Player.Money = 500\n",
		"BP_SpikeTrap_C_0.Level = 1\nBP_DartWall_C_0.Level = 1\nBP_CannonTurret_C_0.Level = 1\n",
		"TurretSlot.PlacedTrap = /Game/Maps/ConstructionTest.ConstructionTest:PersistentLevel.BP_CannonTurret_C_0\n",
		"Player.Money = 380\n",
		"Player.Money = 455\n",
	});
	// Standing at the end: the cannon and the spikes' second level; the darts are gone.
	const std::string End = Output.substr(Output.rfind("Player.Money = 455\n"));
	EXPECT_NE(End.find("BP_CannonTurret_C_0.Level = 1\n"), std::string::npos) << End;
	EXPECT_NE(End.find("BP_SpikeTrap_2_C_0.Level = 2\n"), std::string::npos) << End;
	EXPECT_EQ(End.find("BP_SpikeTrap_C_0.Level"), std::string::npos) << End;
	EXPECT_EQ(End.find("BP_DartWall_C_0.Level"), std::string::npos) << End;
}
