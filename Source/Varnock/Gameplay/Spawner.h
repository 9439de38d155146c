#pragma once

#include "CoreMinimal.h"
#include "GameFramework/Actor.h"
#include "Gameplay/Enemy.h"
#include "Gameplay/MySpline.h"
#include "Spawner.generated.h"

struct FSpawnerDatas;

// The enemy types of a wave, also the index into a spawner's enemyToSpawn.
UENUM(BlueprintType)
enum EEnnemyType : int
{
	Classic = 0,
	Sprint = 1,
	Distance = 2
};

class ASpawner;

DECLARE_DYNAMIC_MULTICAST_DELEGATE_OneParam(FOnSpawnerDeactivatedSignature, ASpawner*, Spawner);

// Releases a wave's enemies at its own position: the wave manager hands it its share of the
// wave, it shuffles the share into a queue and spawns one enemy each time it is asked. Every
// enemy it spawns follows its path. It reports itself when the queue runs out.
UCLASS()
class ASpawner : public AActor
{
	GENERATED_BODY()

public:
	ASpawner();

	UPROPERTY(EditAnywhere, BlueprintReadWrite)
	AMySpline* SplineToFollow = nullptr;

	// Entry 0 Classic, 1 Sprint, 2 Distance.
	UPROPERTY(EditAnywhere, BlueprintReadWrite)
	TArray<TSubclassOf<AEnemy>> enemyToSpawn;

	UPROPERTY(BlueprintAssignable)
	FOnSpawnerDeactivatedSignature OnSpawnerDeactivatedEvent;

	// Replaces the queue with the given counts in random order.
	void SetupSpawner(const FSpawnerDatas& Datas);

	// Spawns the last queued type; null when the queue is empty or the spawn failed (the type
	// then stays queued). Reports the spawner once the queue is empty.
	AEnemy* SpawnEnemy();

	// The types still to spawn, consumed from the end.
	const TArray<EEnnemyType>& GetSpawnQueue() const { return SpawnQueue; }

private:
	TArray<EEnnemyType> SpawnQueue;
};
