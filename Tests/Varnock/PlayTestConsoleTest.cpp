#include "RunGame.h"

#include <gtest/gtest.h>

#include <string>

// The play test level, run by the executable: its game mode gives the player the level's
// character and the level's music, follows a wave started from the console into the battle
// phase, and goes back to the construction phase when the wave ends.
TEST(PlayTestConsole, AWaveFromTheConsoleSwitchesTheGameModeToBattleAndItsEndBack)
{
	const FGameRun Run = RunGame(
		"/Game/Maps/PlayTest -ExecCmds=\"getall VarnockGameMode gamePhase;getall VarnockGameMode DefaultPawnClass;getall AudioComponent Sound;"
		"ke WaveManager ActivateSpawner;getall VarnockGameMode gamePhase;wait 3;KillWave;wait 1;getall VarnockGameMode gamePhase;quit\"");
	const std::string& Output = Run.Output;
	EXPECT_EQ(Run.Status, 0) << Output;

	const size_t None = Output.find("BP_VarnockGameMode_C_0.gamePhase = NONE\n");
	const size_t Battle = Output.find("BP_VarnockGameMode_C_0.gamePhase = BattlePhase\n");
	const size_t Construction = Output.find("BP_VarnockGameMode_C_0.gamePhase = ConstructionPhase\n");
	ASSERT_NE(None, std::string::npos) << Output;
	ASSERT_NE(Battle, std::string::npos) << Output;
	ASSERT_NE(Construction, std::string::npos) << Output;
	EXPECT_LT(None, Battle);
	EXPECT_LT(Battle, Construction);

	EXPECT_NE(Output.find("DefaultPawnClass = /Game/Characters/Blueprint/BP_ThirdPersonCharacter.BP_ThirdPersonCharacter_C\n"), std::string::npos) << Output;
	EXPECT_NE(Output.find("Construction Music Component.Sound = /Game/Audio/SC_ConstructionMusic.SC_ConstructionMusic\n"), std::string::npos) << Output;
	EXPECT_NE(Output.find("Battle Music Component.Sound = /Game/Audio/SC_BattleMusic.SC_BattleMusic\n"), std::string::npos) << Output;
}
