// One world query against 1000 primitives: a floor trace down onto a field of blocking boxes,
// as character movement asks every frame, and a sphere overlap among them.

#include "BenchLevel.h"
#include "AllocationCounter.h"

#include "Components/BoxComponent.h"
#include "Engine/Engine.h"
#include "Engine/World.h"
#include "GameFramework/Actor.h"

namespace
{
	constexpr int32 Side = 32; // 32 x 32 boxes, 1024 primitives
	constexpr double Pitch = 100.0;

	// Builds a fresh world for one benchmark, which must end it with Unload. The boxes reach 40
	// units to each side of centres 100 apart, so a gap of 20 lies between neighbours.
	UWorld* FieldOfBoxes()
	{
		BenchLevel::EnsureEngine();
		UWorld* World = GEngine->CreateGameWorld(TEXT("/Game/Maps/BenchQueries"));
		for (int32 X = 0; X < Side; ++X)
		{
			for (int32 Y = 0; Y < Side; ++Y)
			{
				AActor* Actor = World->SpawnActor<AActor>(AActor::StaticClass());
				UBoxComponent* Box = NewObject<UBoxComponent>(Actor);
				// The half height runs from 10 to 14 in a repeating pattern: X = 1, Y = 0 gives 7
				// % 5 = 2, so 12.
				Box->InitBoxExtent(FVector(40.0, 40.0, 10.0 + double((X * 7 + Y * 3) % 5)));
				Box->SetCollisionProfileName(FName(TEXT("BlockAll")));
				Actor->SetRootComponent(Box);
				Box->SetWorldLocation(FVector(Pitch * X, Pitch * Y, 0.0));
			}
		}
		// Play starts once the whole field is in place.
		GEngine->StartPlay(World);
		return World;
	}

	void ReportQuery(benchmark::State& State, UWorld* World, uint64_t AllocationsBefore)
	{
		State.counters["primitives"] = double(BenchLevel::CountPrimitives(World));
		State.counters["allocs/query"] = double(BenchAllocations::Count() - AllocationsBefore) / double(FMath::Max<int64>(State.iterations(), 1));
	}

	void BM_LineTraceDown(benchmark::State& State)
	{
		UWorld* World = FieldOfBoxes();
		FHitResult Hit;
		// Picks the box: I = 33 gives column 1, row 1, and a trace starting at (105, 95, 100), 5
		// units off the centre and well inside the box. After 1024 queries the pattern starts
		// over.
		int32 I = 0;
		// Read after the field is built, so spawning it does not count towards the queries.
		const uint64_t Before = BenchAllocations::Count();
		for (auto _ : State)
		{
			// A different box each time, so the answer cannot be remembered.
			const FVector Above(Pitch * double(I % Side) + 5.0, Pitch * double((I / Side) % Side) - 5.0, 100.0);
			++I;
			benchmark::DoNotOptimize(World->LineTraceSingleByChannel(Hit, Above, Above - FVector(0.0, 0.0, 200.0), ECC_Pawn));
		}
		ReportQuery(State, World, Before);
		BenchLevel::Unload();
	}

	void BM_SphereOverlap(benchmark::State& State)
	{
		UWorld* World = FieldOfBoxes();
		TArray<FOverlapResult> Overlaps;
		int32 I = 0;
		const uint64_t Before = BenchAllocations::Count();
		for (auto _ : State)
		{
			// A radius of 120 reaches the box in the middle and its eight neighbours, the diagonal
			// ones being about 85 away. The next ring starts at 160. At a corner of the field only
			// four boxes are in reach.
			const FVector Centre(Pitch * double(I % Side), Pitch * double((I / Side) % Side), 0.0);
			++I;
			benchmark::DoNotOptimize(World->OverlapMultiByChannel(Overlaps, Centre, FQuat::Identity, ECC_Pawn, FCollisionShape::MakeSphere(120.0f)));
		}
		ReportQuery(State, World, Before);
		BenchLevel::Unload();
	}
}

BENCHMARK(BM_LineTraceDown);
BENCHMARK(BM_SphereOverlap);
