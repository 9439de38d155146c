/*
 * Looks up a static mesh on the actor when play begins and, on request, spawns the Mortier class
 * at that mesh's location and rotation. Spawn needs BeginPlay to have run first, since Sphere is
 * null until then.
 */
#include "Gameplay/MortierSpawner.h"
#include "Engine/World.h"

AMortierSpawner::AMortierSpawner()
{
	PrimaryActorTick.bCanEverTick = false;
}

void AMortierSpawner::BeginPlay()
{
	Super::BeginPlay();
	Sphere = Cast<UStaticMeshComponent>(GetComponentByClass(UStaticMeshComponent::StaticClass()));
}

AEnemy* AMortierSpawner::Spawn()
{
	UWorld* World = GetWorld();
	if (World == nullptr || !Mortier || Sphere == nullptr)
	{
		return nullptr;
	}
	const FVector Location = Sphere->GetComponentLocation();
	const FRotator Rotation = Sphere->GetComponentRotation();
	return Cast<AEnemy>(World->SpawnActor(Mortier.Get(), &Location, &Rotation));
}
