#pragma once

// Solid things for test levels: an actor whose root is a box that blocks everything.

#include "TestWorld.h"
#include "Components/BoxComponent.h"

// A box of the half extent centred at Centre, as the root of a new actor of the class; spawned,
// so it begins play at once when the world already has.
inline AActor* AddBlockingBox(FTestWorld& World, const FVector& Centre, const FVector& Extent, UClass* Class = AActor::StaticClass())
{
	AActor* Actor = World.Spawn<AActor>(Class);
	UBoxComponent* Box = NewObject<UBoxComponent>(Actor);
	Box->InitBoxExtent(Extent);
	Box->SetCollisionProfileName(FName(TEXT("BlockAll")));
	Actor->SetRootComponent(Box);
	Box->SetWorldLocation(Centre);
	return Actor;
}
