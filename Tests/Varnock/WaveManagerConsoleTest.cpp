#include "RunGame.h"

#include <gtest/gtest.h>

#include <string>

namespace
{
	size_t Count(const std::string& Text, const std::string& Needle)
	{
		size_t N = 0;
		for (size_t At = Text.find(Needle); At != std::string::npos; At = Text.find(Needle, At + 1))
		{
			++N;
		}
		return N;
	}
}

// The wave test map, run by the executable: a wave from the console, "KillWave", the end of the
// wave, and a second wave that arms both spawners again.
TEST(WaveManagerConsole, TheWaveTestMapRunsAWaveToItsEndAndTheNext)
{
	const FGameRun Run = RunGame(
		"/Game/Maps/WaveTest -ExecCmds=\"trace on;ke WaveManager ActivateSpawner;wait 3;getall WaveManager TotalEnemieThisRound;"
		"KillWave;wait 1;getall WaveManager TotalEnemieThisRound;getall WaveManager CurrentWave;"
		"ke WaveManager ActivateSpawner;wait 5;getall WaveManager TotalEnemieThisRound;getall WaveManager CurrentWave;quit\"");
	const std::string& Output = Run.Output;
	EXPECT_EQ(Run.Status, 0) << Output;

	// Wave 1 is 3 + 2 enemies, all out after three passes; "KillWave" ends it in the next tick.
	const size_t Full = Output.find("WaveManager.TotalEnemieThisRound = 5\n");
	const size_t Ended = Output.find("Broadcast WaveManager.OnWaveEnded()");
	const size_t Empty = Output.find("WaveManager.TotalEnemieThisRound = 0\nWaveManager.CurrentWave = 1\n");
	ASSERT_NE(Full, std::string::npos) << Output;
	ASSERT_NE(Ended, std::string::npos) << Output;
	ASSERT_NE(Empty, std::string::npos) << Output;
	EXPECT_LT(Full, Ended);
	EXPECT_LT(Ended, Empty);
	EXPECT_EQ(Count(Output, "OnWaveEnded()"), 1u) << Output;
	// Wave 2 is 5 + 5 enemies from the same two spawners.
	EXPECT_NE(Output.find("WaveManager.TotalEnemieThisRound = 10\nWaveManager.CurrentWave = 2\n", Empty), std::string::npos) << Output;
}
