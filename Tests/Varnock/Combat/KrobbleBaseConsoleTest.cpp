#include "RunGame.h"

#include <gtest/gtest.h>

#include <string>

// The combat test map, run by the executable: the objective base answers the console.
TEST(KrobbleBaseConsole, TheCombatMapsBaseAnswersDamageAndHealFromTheConsole)
{
	const FGameRun Run = RunGame(
		"/Game/Maps/CombatTest -ExecCmds=\"getall KrobbleBase CurrentHp;DamageObjective;getall KrobbleBase CurrentHp;"
		"HealObjective;HealObjective;getall KrobbleBase CurrentHp;quit\"");
	const std::string& Output = Run.Output;
	EXPECT_EQ(Run.Status, 0) << Output;
	// The map starts the base at 300 of 500: 100 off, then two heals of 100.
	EXPECT_NE(Output.find("KrobbleBase.CurrentHp = 300\nKrobbleBase.CurrentHp = 200\nKrobbleBase.CurrentHp = 400\n"), std::string::npos) << Output;
}
