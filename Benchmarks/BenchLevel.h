#pragma once

// Levels for the benchmarks: generated maps of enemies standing on a floor, loaded through the
// engine as the game loads its maps, and the counters every benchmark reports.

#include "CoreMinimal.h"

#include <benchmark/benchmark.h>

class AActor;
class UWorld;

namespace BenchLevel
{
	// The process's engine, made on first use, with the log silenced.
	void EnsureEngine();

	// Writes (once per count) a map of the game's enemies in a square grid on a floor of
	// ground tiles, with the objective base, a player start and the game's game mode, and gives
	// its file.
	FString EnemyMap(int32 NumEnemies);

	// Loads the map as the game does (level, game mode, player, BeginPlay). Null on failure,
	// with the reason in the benchmark's error.
	UWorld* Load(const FString& MapFile, benchmark::State& State);

	// Ends the current world and frees everything in it.
	void Unload();

	// The enemies of the world, in spawn order.
	TArray<AActor*> Enemies(UWorld* World);

	int32 CountPrimitives(UWorld* World);

	// What a frame benchmark reports: primitives, live objects and the world's overlap pairs
	// now; queries and allocations per iteration since the snapshot.
	struct FSnapshot
	{
		int64 Queries = 0;
		uint64_t Allocations = 0;
	};
	FSnapshot Take(UWorld* World);
	void Report(benchmark::State& State, UWorld* World, const FSnapshot& Before);
}
