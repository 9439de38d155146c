#pragma once

#include "CoreMinimal.h"
#include "GameFramework/Actor.h"
#include "Components/StaticMeshComponent.h"
#include "Gameplay/Enemy.h"
#include "MortierSpawner.generated.h"

// Spawns one stationary mortar enemy at its spawn-point mesh when the wave manager asks at the
// start of a wave.
UCLASS()
class AMortierSpawner : public AActor
{
	GENERATED_BODY()

public:
	AMortierSpawner();

	void BeginPlay() override;

	// The new mortar enemy; null without a class or spawn point, or when what spawned is no enemy
	// (such an actor stays in the level).
	UFUNCTION(BlueprintCallable)
	AEnemy* Spawn();

private:
	UPROPERTY(EditAnywhere)
	TSubclassOf<AActor> Mortier;

	// The spawn point: the actor's first static mesh, found at BeginPlay.
	UPROPERTY()
	TObjectPtr<UStaticMeshComponent> Sphere;
};
