// Loading a level of N placed enemies: the level's file, its actors, the game mode and the
// player, and every BeginPlay. The world before is ended outside the measured time.

#include "BenchLevel.h"
#include "AllocationCounter.h"

#include "Engine/World.h"

namespace
{
	void BM_LevelLoad(benchmark::State& State)
	{
		const FString Map = BenchLevel::EnemyMap(int32(State.range(0)));
		// The first load reads the blueprint classes; a level load after it is what is measured.
		if (BenchLevel::Load(Map, State) == nullptr)
		{
			return;
		}
		uint64_t Allocations = 0;
		UWorld* World = nullptr;
		for (auto _ : State)
		{
			State.PauseTiming();
			BenchLevel::Unload();
			const uint64_t Before = BenchAllocations::Count();
			State.ResumeTiming();
			World = BenchLevel::Load(Map, State);
			State.PauseTiming();
			Allocations += BenchAllocations::Count() - Before;
			State.ResumeTiming();
			if (World == nullptr)
			{
				return;
			}
		}
		const double Iterations = double(FMath::Max<int64>(State.iterations(), 1));
		State.counters["primitives"] = double(BenchLevel::CountPrimitives(World));
		State.counters["actors"] = double(World->GetActors().Num());
		State.counters["allocs/load"] = double(Allocations) / Iterations;
		State.counters["live_objects"] = double(GetNumLiveObjects());
		State.SetComplexityN(State.range(0));
		BenchLevel::Unload();
	}
}

BENCHMARK(BM_LevelLoad)->Arg(255)->Arg(1020)->ArgName("enemies")->Unit(benchmark::kMillisecond)->Complexity(benchmark::oAuto);
