#include "Gameplay/Spawner.h"
#include "Gameplay/WaveManager.h"
#include "Engine/World.h"
#include "Math/MathUtility.h"

ASpawner::ASpawner()
{
	PrimaryActorTick.bCanEverTick = false;
}

void ASpawner::SetupSpawner(const FSpawnerDatas& Datas)
{
	SpawnQueue.Empty();
	// The wave manager hands over counts that fit a wave; negative ones count as none.
	const int32 Total = FMath::Max(Datas.TotalToSpawnClassic, 0) + FMath::Max(Datas.TotalToSpawnSprint, 0) + FMath::Max(Datas.TotalToSpawnDistance, 0);
	SpawnQueue.Reserve(Total);

	TArray<EEnnemyType> Ordered;
	Ordered.Reserve(Total);
	for (int32 i = 0; i < Datas.TotalToSpawnClassic; ++i)
	{
		Ordered.Add(Classic);
	}
	for (int32 i = 0; i < Datas.TotalToSpawnSprint; ++i)
	{
		Ordered.Add(Sprint);
	}
	for (int32 i = 0; i < Datas.TotalToSpawnDistance; ++i)
	{
		Ordered.Add(Distance);
	}

	// Draw the list empty: a random pick from 0 to n - 1, the pick's place taken by the last entry.
	// The scale by 1/32767 is done in single precision, so r = 32767 gives exactly n before the
	// clamp to the last entry.
	while (Ordered.Num() > 0)
	{
		const int32 N = Ordered.Num();
		const int32 R = FMath::Rand() & 0x7FFF;
		const float Unit = float(R) * 3.0518509e-05f;
		const int32 Index = FMath::Min(int32(Unit * float(N)), N - 1);
		SpawnQueue.Add(Ordered[Index]);
		if (Index != N - 1)
		{
			Ordered[Index] = Ordered[N - 1];
		}
		Ordered.RemoveAt(N - 1);
	}
}

AEnemy* ASpawner::SpawnEnemy()
{
	if (SpawnQueue.Num() == 0)
	{
		OnSpawnerDeactivatedEvent.Broadcast(this);
		return nullptr;
	}
	UWorld* World = GetWorld();
	if (World == nullptr)
	{
		return nullptr;
	}

	const int32 Type = int32(SpawnQueue.Last());
	UClass* Class = enemyToSpawn.IsValidIndex(Type) ? enemyToSpawn[Type].Get() : nullptr;
	if (Class != nullptr && !Class->IsChildOf(AEnemy::StaticClass()))
	{
		Class = nullptr;
	}

	AEnemy* Enemy = nullptr;
	if (Class != nullptr)
	{
		const FTransform SpawnTransform = GetActorTransform();
		Enemy = World->SpawnActor<AEnemy>(Class, SpawnTransform);
	}
	if (Enemy != nullptr)
	{
		Enemy->Spline = SplineToFollow;
		SpawnQueue.RemoveAt(SpawnQueue.Num() - 1);
	}

	if (SpawnQueue.Num() == 0)
	{
		OnSpawnerDeactivatedEvent.Broadcast(this);
	}
	return Enemy;
}
