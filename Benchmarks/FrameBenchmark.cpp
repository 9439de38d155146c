// One frame of a level of N enemies standing on a floor, each with its health bar shown (the
// enemies are hurt first: a full bar hides), idle or walking.

#include "BenchLevel.h"

#include "Engine/Engine.h"
#include "Engine/World.h"
#include "GameFramework/Character.h"
#include "Gameplay/Damageable.h"

namespace
{
	const TArray<int64_t> EnemyCounts = {32, 64, 128, 255, 510, 1020};

	constexpr float FrameSeconds = 1.0f / 60.0f;
	constexpr int32 WarmUpFrames = 30;

	UWorld* PrepareLevel(benchmark::State& State)
	{
		const int32 NumEnemies = int32(State.range(0));
		UWorld* World = BenchLevel::Load(BenchLevel::EnemyMap(NumEnemies), State);
		if (World == nullptr)
		{
			return nullptr;
		}
		const TArray<AActor*> Enemies = BenchLevel::Enemies(World);
		if (Enemies.Num() != NumEnemies)
		{
			State.SkipWithError("the level does not hold the enemies it was made with");
			return nullptr;
		}
		for (AActor* Enemy : Enemies)
		{
			IDamageable::Execute_DamageMe(Enemy, 10);
		}
		return World;
	}

	void BM_FrameIdle(benchmark::State& State)
	{
		UWorld* World = PrepareLevel(State);
		if (World == nullptr)
		{
			return;
		}
		GEngine->TickFrames(WarmUpFrames);
		const BenchLevel::FSnapshot Before = BenchLevel::Take(World);
		for (auto _ : State)
		{
			GEngine->Tick(FrameSeconds);
		}
		BenchLevel::Report(State, World, Before);
		State.SetComplexityN(State.range(0));
		BenchLevel::Unload();
	}

	// Every enemy walks to a point 300 units ahead of where it was placed, then back, again and
	// again; they walk in step, so none runs into another.
	void BM_FrameWalking(benchmark::State& State)
	{
		UWorld* World = PrepareLevel(State);
		if (World == nullptr)
		{
			return;
		}
		struct FWalker
		{
			ACharacter* Character = nullptr;
			FVector Home;
			bool bOut = true;
		};
		TArray<FWalker> Walkers;
		for (AActor* Enemy : BenchLevel::Enemies(World))
		{
			Walkers.Add(FWalker{static_cast<ACharacter*>(Enemy), Enemy->GetActorLocation(), true});
		}
		const FVector Ahead(300.0, 0.0, 0.0);
		auto Steer = [&Walkers, &Ahead]() {
			for (FWalker& W : Walkers)
			{
				const FVector Target = W.bOut ? W.Home + Ahead : W.Home;
				FVector ToTarget = Target - W.Character->GetActorLocation();
				ToTarget.Z = 0.0;
				if (ToTarget.SizeSquared() < 20.0 * 20.0)
				{
					W.bOut = !W.bOut;
				}
				W.Character->AddMovementInput(ToTarget.GetSafeNormal(), 1.0f);
			}
		};
		for (int32 I = 0; I < WarmUpFrames; ++I)
		{
			Steer();
			GEngine->Tick(FrameSeconds);
		}
		const BenchLevel::FSnapshot Before = BenchLevel::Take(World);
		for (auto _ : State)
		{
			Steer();
			GEngine->Tick(FrameSeconds);
		}
		BenchLevel::Report(State, World, Before);
		State.SetComplexityN(State.range(0));
		BenchLevel::Unload();
	}

	void EnemyArgs(benchmark::internal::Benchmark* B)
	{
		for (int64_t N : EnemyCounts)
		{
			B->Arg(N);
		}
		B->ArgName("enemies")->Unit(benchmark::kMillisecond)->Complexity(benchmark::oAuto);
	}
}

BENCHMARK(BM_FrameIdle)->Apply(EnemyArgs);
BENCHMARK(BM_FrameWalking)->Apply(EnemyArgs);
