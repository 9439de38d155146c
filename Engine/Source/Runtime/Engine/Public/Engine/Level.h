#pragma once

#include "CoreMinimal.h"
#include "UObject/Object.h"
#include "Level.generated.h"

class AActor;

// The actors of a world, in the order they were spawned. Placed actors, spawned ones and the
// game framework's all live here.
UCLASS()
class ULevel : public UObject
{
	GENERATED_BODY()

public:
	UPROPERTY()
	TArray<AActor*> Actors;
};
