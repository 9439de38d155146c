#include "RunGame.h"

#include <gtest/gtest.h>

#include <regex>
#include <string>
#include <vector>

// The game's own scripted sessions (Content/Scripts), run by the executable from the menu as a
// person would run them: one wins the play level's first wave by building and fighting, one
// loses the base by doing nothing, one holds the tutorial's first wave.
namespace
{
	std::string Script(const char* Name)
	{
		return std::string(VARNOCK_PROJECT_DIR) + "/Content/Scripts/" + Name + ".txt";
	}

	// Every integer the console printed after Prefix, in order.
	std::vector<long> ValuesAfter(const std::string& Output, const std::string& Prefix)
	{
		std::vector<long> Values;
		for (size_t At = Output.find(Prefix); At != std::string::npos; At = Output.find(Prefix, At + 1))
		{
			Values.push_back(std::stol(Output.substr(At + Prefix.size())));
		}
		return Values;
	}

	// Each text in the output, in this order (other text may come between).
	void ExpectInOrder(const std::string& Output, const std::vector<std::string>& Texts)
	{
		size_t From = 0;
		for (const std::string& Text : Texts)
		{
			const size_t At = Output.find(Text, From);
			ASSERT_NE(At, std::string::npos) << "missing, or out of order: " << Text << "\n" << Output;
			From = At + Text.size();
		}
	}
}

// The opening cutscene skipped; the cannon on a turret slot and spikes on the lane, bought with
// the starting money; the wave started with its key; the sword hurts the first enemies; the wave
// is won with the base standing; the coins picked up on the way; the spikes upgraded, then
// demolished for half the price of their level.
TEST(ScriptedSession, APlayerWhoBuildsAndFightsWinsThePlayLevelsFirstWave)
{
	const FGameRun Run = RunGame("-Script='" + Script("PlayLevel") + "'");
	const std::string& Output = Run.Output;
	ASSERT_EQ(Run.Status, 0) << Output;

	const std::vector<long> Money = ValuesAfter(Output, "Player.Money = ");
	ASSERT_EQ(Money.size(), 7u) << Output;
	EXPECT_EQ(Money[0], 500 - 250) << "the cannon\n" << Output;
	EXPECT_EQ(Money[1], 250 - 100) << "the spikes\n" << Output;
	EXPECT_GE(Money[2], Money[1]) << Output;
	EXPECT_GE(Money[3], Money[2]) << Output;
	EXPECT_EQ(Money[4], Money[3] - 120) << "the spikes' second level\n" << Output;
	EXPECT_EQ(Money[5], Money[4] + 120 / 2) << "half the second level's price back\n" << Output;
	EXPECT_GT(Money[6], Money[5]) << "coins picked up past the base\n" << Output;
	EXPECT_NE(Output.find("No objects of class Coin.\n"), std::string::npos) << "every coin was picked up\n" << Output;

	ExpectInOrder(Output, {
		"LogEngine: Loaded map /Game/Maps/PlayTest\n",
		// The opening cutscene plays as the level starts, and its skip key ends it.
		"AnimationPlayer.Status = Playing\nAnimationPlayer.Status = Stopped\n",
		"BP_CannonTurret_C_0.Level = 1\nBP_SpikeTrap_C_0.Level = 1\n",
		"WaveManager.CurrentWave = 1\n",
		"Player.OnAttackEvent()",
		// The wave is over: the game mode is back in the construction phase.
		"BP_VarnockGameMode_C_0.gamePhase = ConstructionPhase\n",
		"BP_CannonTurret_C_0.Level = 1\nBP_SpikeTrap_2_C_0.Level = 2\n",
		"BP_CannonTurret_C_0.Level = 1\nPlayer.Money",
	});
	const std::vector<long> Base = ValuesAfter(Output, "KrobbleBase.CurrentHp = ");
	ASSERT_EQ(Base.size(), 1u) << Output;
	EXPECT_GT(Base[0], 0) << Output;

	// The walk south took the player from (1600, 600) onto the lane.
	const std::regex Location(R"(Player\.GetActorLocation = \(X=([-0-9.e+]+),Y=([-0-9.e+]+),)");
	std::smatch Walked;
	ASSERT_TRUE(std::regex_search(Output, Walked, Location)) << Output;
	EXPECT_LT(std::stod(Walked[2]), 200.0) << Output;

	// A blow of the sword met an enemy, which took the player's 10.
	const std::regex SwordHit(R"(BP_Sword_C_0\.AttackCollision, [^ ,]*\.(BP_Enemy_C_[0-9]+),)");
	std::smatch Hit;
	ASSERT_TRUE(std::regex_search(Output, Hit, SwordHit)) << Output;
	EXPECT_NE(Output.find(Hit[1].str() + ".OnHpDrawDamageDelegate(10)", Hit.position(0)), std::string::npos) << Output;
}

// Nobody defends the base: the wave's enemies break it, the defeat shows, and the menu level
// opens in place of the play level.
TEST(ScriptedSession, APlayerWhoDoesNothingLosesTheBaseAndIsSentBackToTheMenu)
{
	const FGameRun Run = RunGame("-Script='" + Script("PlayLevelDefeat") + "'");
	const std::string& Output = Run.Output;
	ASSERT_EQ(Run.Status, 0) << Output;

	ExpectInOrder(Output, {
		"LogEngine: Loaded map /Game/Maps/PlayTest\n",
		"WaveManager.CurrentWave = 1\n",
		"KrobbleBase.CurrentHp = ",
		"Defeat: the Krobble's base has fallen\n",
		"LogEngine: Loaded map /Game/Maps/MainMenu\n",
		"No objects of class VarnockGameMode.\n",
	});
	const std::vector<long> Base = ValuesAfter(Output, "KrobbleBase.CurrentHp = ");
	ASSERT_EQ(Base.size(), 1u) << Output;
	EXPECT_GT(Base[0], 0) << "still standing half-way\n" << Output;
	EXPECT_LT(Base[0], 1000) << "but under attack\n" << Output;
}

// The tutorial opens with its cutscene too; its first wave, two enemies down one lane, is held by
// one cannon on its slot.
TEST(ScriptedSession, OneCannonHoldsTheTutorialsFirstWave)
{
	const FGameRun Run = RunGame("-Script='" + Script("Tutorial") + "'");
	const std::string& Output = Run.Output;
	ASSERT_EQ(Run.Status, 0) << Output;

	ExpectInOrder(Output, {
		"LogEngine: Loaded map /Game/Maps/Tutorial\n",
		"AnimationPlayer.Status = Playing\nAnimationPlayer.Status = Stopped\n",
		"Player.Money = 50\n",
		"TurretSlot.PlacedTrap = /Game/Maps/Tutorial.Tutorial:PersistentLevel.BP_CannonTurret_C_0\n",
		"WaveManager.CurrentWave = 1\n",
		"BP_VarnockGameMode_C_0.gamePhase = ConstructionPhase\n",
	});
	const std::vector<long> Base = ValuesAfter(Output, "KrobbleBase.CurrentHp = ");
	ASSERT_EQ(Base.size(), 1u) << Output;
	EXPECT_GT(Base[0], 0) << Output;
}
