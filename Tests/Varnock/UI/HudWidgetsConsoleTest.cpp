// The play level's HUD, run by the executable: DumpWidgets shows the money, the wave and the
// enemies left once a wave runs, and the build menu's traps with their prices once construction
// mode is on.

#include "RunGame.h"

#include <gtest/gtest.h>

#include <cctype>
#include <string>
#include <vector>

namespace
{
	// The output cut at each dump of the viewport, so that each dump is read on its own.
	std::vector<std::string> Dumps(const std::string& Output)
	{
		std::vector<std::string> Out;
		const std::string Marker = "Viewport z=0:";
		size_t At = Output.find(Marker);
		while (At != std::string::npos)
		{
			const size_t Next = Output.find(Marker, At + Marker.size());
			Out.push_back(Output.substr(At, Next == std::string::npos ? std::string::npos : Next - At));
			At = Next;
		}
		return Out;
	}

	bool Has(const std::string& Dump, const std::string& Line) { return Dump.find(Line) != std::string::npos; }

	// The rest of the line that starts with Start, or "" without one.
	std::string LineAfter(const std::string& Dump, const std::string& Start)
	{
		const size_t At = Dump.find(Start);
		if (At == std::string::npos)
		{
			return std::string();
		}
		const size_t From = At + Start.size();
		return Dump.substr(From, Dump.find('\n', From) - From);
	}
}

TEST(HudWidgetsConsole, ThePlayLevelShowsTheMoneyTheWaveAndTheBuildMenusTraps)
{
	const FGameRun Run = RunGame(
		"/Game/Maps/PlayTest -ExecCmds=\"wait 0.1;key tap SpaceBar;DumpWidgets;ke WaveManager ActivateSpawner;wait 3;DumpWidgets;ActivateConstructionMode;wait 1;DumpWidgets;quit\"");
	ASSERT_EQ(Run.Status, 0) << Run.Output;
	const std::vector<std::string> Dump = Dumps(Run.Output);
	ASSERT_EQ(Dump.size(), 3u) << Run.Output;

	// Between waves: the money the level starts the player with, wave 0 and the build image
	// instead of a count.
	EXPECT_TRUE(Has(Dump[0], "TextBlock MoneyText [Visible] \"500\"")) << Dump[0];
	EXPECT_TRUE(Has(Dump[0], "TextBlock WaveText [Visible] \"Wave 0\"")) << Dump[0];
	EXPECT_TRUE(Has(Dump[0], "TextBlock EnemiesText [Hidden]")) << Dump[0];
	EXPECT_TRUE(Has(Dump[0], "Image BuildImage [Visible]")) << Dump[0];
	EXPECT_TRUE(Has(Dump[0], "WBP_ConstructionMenus_C ConstructionMenus [Hidden]")) << Dump[0];

	// During the first wave: its number and the enemies left.
	EXPECT_TRUE(Has(Dump[1], "TextBlock WaveText [Visible] \"Wave 1\"")) << Dump[1];
	// A count of the wave's enemies, in plain digits.
	const std::string Count = LineAfter(Dump[1], "TextBlock EnemiesText [Visible] \"");
	EXPECT_TRUE(!Count.empty() && std::isdigit(static_cast<unsigned char>(Count[0])) && Has(Count, " Enem")) << Dump[1];
	EXPECT_TRUE(Has(Dump[1], "Image BuildImage [Hidden]")) << Dump[1];

	// Construction mode: the menus on the build page, the selected trap first.
	EXPECT_TRUE(Has(Dump[2], "WBP_ConstructionMenus_C ConstructionMenus [Visible]")) << Dump[2];
	EXPECT_TRUE(Has(Dump[2], "WidgetSwitcher WidgetSwitcher [Visible] page 0 of 3")) << Dump[2];
	EXPECT_TRUE(Has(Dump[2], "Image Background [Visible] brush M_ItemSelected")) << Dump[2];
	for (const char* Trap : {"\"Spikes\"", "\"Dart wall\"", "\"Cannon\""})
	{
		EXPECT_TRUE(Has(Dump[2], std::string("TextBlock NameText [Visible] ") + Trap)) << Trap << "\n" << Dump[2];
	}
	for (const char* Price : {"\"100\"", "\"150\"", "\"250\""})
	{
		EXPECT_TRUE(Has(Dump[2], std::string("TextBlock PriceText [Visible] ") + Price)) << Price << "\n" << Dump[2];
	}
	EXPECT_TRUE(Has(Dump[2], "Image ReticleImage [Visible] brush M_ReticleNormal")) << Dump[2];
}
