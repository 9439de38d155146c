#pragma once

#include "TestWorld.h"
#include "Components/BoxComponent.h"

// A solid box (world static, blocking everything) centred at Centre: floors, steps and walls
// for the tests that need ground under them.
inline AActor* AddBlockingBox(FTestWorld& World, const FVector& Centre, const FVector& Extent)
{
	AActor* Actor = World.Spawn<AActor>();
	UBoxComponent* Box = NewObject<UBoxComponent>(Actor);
	Box->InitBoxExtent(Extent);
	Box->SetCollisionProfileName(FName(TEXT("BlockAll")));
	Actor->SetRootComponent(Box);
	Box->SetWorldLocation(Centre);
	return Actor;
}
