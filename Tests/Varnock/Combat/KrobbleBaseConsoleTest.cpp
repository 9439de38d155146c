#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <string>

// The combat test map, run by the executable: the objective base answers the console.
TEST(KrobbleBaseConsole, TheCombatMapsBaseAnswersDamageAndHealFromTheConsole)
{
	// The executable is built beside this test program's build tree.
	const std::filesystem::path Self = std::filesystem::read_symlink("/proc/self/exe");
	const std::filesystem::path Exe = Self.parent_path().parent_path() / "Engine/Source/Runtime/Launch/varnock";
	if (!std::filesystem::exists(Exe))
	{
		GTEST_SKIP() << "no executable at " << Exe;
	}
	const std::string Command = Exe.string() +
		" /Game/Maps/CombatTest -ExecCmds=\"getall KrobbleBase CurrentHp;DamageObjective;getall KrobbleBase CurrentHp;"
		"HealObjective;HealObjective;getall KrobbleBase CurrentHp;quit\" < /dev/null 2>&1";
	FILE* Pipe = popen(Command.c_str(), "r");
	ASSERT_NE(Pipe, nullptr);
	std::string Output;
	std::array<char, 256> Buffer{};
	while (fgets(Buffer.data(), int(Buffer.size()), Pipe) != nullptr)
	{
		Output += Buffer.data();
	}
	EXPECT_EQ(pclose(Pipe), 0) << Output;
	// The map starts the base at 300 of 500: 100 off, then two heals of 100.
	EXPECT_NE(Output.find("KrobbleBase.CurrentHp = 300\nKrobbleBase.CurrentHp = 200\nKrobbleBase.CurrentHp = 400\n"), std::string::npos) << Output;
}
