/*
 * Builds benchmark levels and measures them. EnemyMap writes a JSON map to a temporary folder,
 * Load makes sure the engine exists and opens that map, and Unload ends the world again. Take
 * records the query and allocation totals before the measured frames; Report subtracts them
 * afterwards and fills in the benchmark's counters. The current world is held by the global
 * engine, so one level is in use at a time.
 */
#include "BenchLevel.h"
#include "AllocationCounter.h"

#include "Components/PrimitiveComponent.h"
#include "Engine/Engine.h"
#include "Engine/World.h"
#include "Gameplay/Enemy.h"
#include "Logging/LogMacros.h"
#include "UObject/UObjectGlobals.h"

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace
{
	constexpr double Spacing = 150.0;  // between enemies in the grid
	constexpr double TileSize = 1000.0; // BP_Ground is a 1000 x 1000 box, its top at z = 0 when placed at z = -50

	std::filesystem::path MapFolder()
	{
		const std::filesystem::path Folder = std::filesystem::temp_directory_path() / "varnock-bench";
		std::filesystem::create_directories(Folder);
		return Folder;
	}
}

void BenchLevel::EnsureEngine()
{
	// The log is silenced before Create so that engine start-up is quiet too; the screen message
	// switch needs the engine to exist first.
	if (GEngine == nullptr)
	{
		GLogSilent = true;
		UEngine::Create();
		GEngine->bPrintScreenMessages = false;
	}
}

FString BenchLevel::EnemyMap(int32 NumEnemies)
{
	// For 255 enemies: the root 15.97 rounds up to 16 columns, Side is 150 * 16 + 800 = 3200, and
	// 3200 / 1000 rounds up to 4, giving 4 x 4 tiles.
	const int32 Columns = int32(std::ceil(std::sqrt(double(NumEnemies))));
	// A margin wide enough that walkers (300 units out and back) never reach the edge.
	const double Side = Spacing * double(Columns) + 800.0;
	const int32 Tiles = int32(std::ceil(Side / TileSize));

	std::ostringstream Json;
	Json << "{\n  \"Class\": \"World\",\n  \"GameMode\": \"/Game/Gameplay/BP_VarnockGameMode\",\n  \"KillZ\": -2000,\n  \"Actors\": [\n";
	for (int32 X = 0; X < Tiles; ++X)
	{
		for (int32 Y = 0; Y < Tiles; ++Y)
		{
			Json << "    { \"Class\": \"/Game/Environment/BP_Ground\", \"Location\": [" << (TileSize * X) << ", " << (TileSize * Y) << ", -50] },\n";
		}
	}
	Json << "    { \"Class\": \"PlayerStart\", \"Name\": \"PlayerStart\", \"Location\": [-300, -300, 100] },\n";
	// The enemies strike the base all through the run: it must not fall, or the game mode's defeat
	// would end the level under the benchmark.
	Json << "    { \"Class\": \"KrobbleBase\", \"Name\": \"KrobbleBase\", \"Location\": [-300, 300, 0],"
			" \"Properties\": { \"MaxHp\": 2000000000, \"CurrentHp\": 2000000000 } }";
	// Each entry brings its own leading comma, so the list stays valid JSON even with no enemies.
	// With 16 columns, enemy 17 stands at X = 150, Y = 150.
	for (int32 I = 0; I < NumEnemies; ++I)
	{
		const double X = Spacing * double(I % Columns);
		const double Y = Spacing * double(I / Columns);
		Json << ",\n    { \"Class\": \"/Game/Gameplay/BP_Enemy\", \"Location\": [" << X << ", " << Y << ", 90] }";
	}
	Json << "\n  ]\n}\n";

	// The count is part of the name, so maps of different sizes do not overwrite one another.
	const std::filesystem::path File = MapFolder() / ("Enemies" + std::to_string(NumEnemies) + ".json");
	// The temporary stream closes at the end of this statement, so the file is complete before its
	// path is returned.
	std::ofstream(File) << Json.str();
	return FString(File.string().c_str());
}

UWorld* BenchLevel::Load(const FString& MapFile, benchmark::State& State)
{
	EnsureEngine();
	FString Error;
	if (!GEngine->LoadMap(MapFile, Error))
	{
		State.SkipWithError((TEXT("cannot load the map: ") + Error).ToStdString().c_str());
		return nullptr;
	}
	return GEngine->GetCurrentWorld();
}

void BenchLevel::Unload()
{
	if (GEngine != nullptr)
	{
		GEngine->EndCurrentWorld();
	}
}

TArray<AActor*> BenchLevel::Enemies(UWorld* World)
{
	// An array of AEnemy pointers is a different type from an array of AActor pointers, hence the
	// copy one by one.
	TArray<AActor*> Out;
	for (AEnemy* Enemy : World->GetActorsOfClass<AEnemy>())
	{
		Out.Add(Enemy);
	}
	return Out;
}

int32 BenchLevel::CountPrimitives(UWorld* World)
{
	int32 Count = 0;
	for (AActor* Actor : World->GetActors())
	{
		TArray<UPrimitiveComponent*> Primitives;
		Actor->GetComponents(Primitives);
		Count += Primitives.Num();
	}
	return Count;
}

BenchLevel::FSnapshot BenchLevel::Take(UWorld* World)
{
	FSnapshot Now;
	Now.Queries = World->GetNumQueries();
	// Read last, so that nothing done for the snapshot itself is counted.
	Now.Allocations = BenchAllocations::Count();
	return Now;
}

void BenchLevel::Report(benchmark::State& State, UWorld* World, const FSnapshot& Before)
{
	// World is only compared here, not followed: if the level ended, the pointer may no longer be
	// valid.
	if (GEngine->GetCurrentWorld() != World)
	{
		State.SkipWithError("the level ended during the run");
		return;
	}
	// Taken before the counters are filled, because CountPrimitives and the counter map allocate
	// as well. Iterations is at least 1, which keeps the divisions below defined.
	const uint64_t Allocations = BenchAllocations::Count() - Before.Allocations;
	const double Iterations = double(FMath::Max<int64>(State.iterations(), 1));
	State.counters["primitives"] = double(CountPrimitives(World));
	State.counters["traces/frame"] = double(World->GetNumQueries() - Before.Queries) / Iterations;
	State.counters["overlap_pairs"] = double(World->GetNumOverlapPairs());
	State.counters["allocs/frame"] = double(Allocations) / Iterations;
	State.counters["live_objects"] = double(GetNumLiveObjects());
}
