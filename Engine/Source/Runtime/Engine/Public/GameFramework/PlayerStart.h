#pragma once

#include "CoreMinimal.h"
#include "GameFramework/Actor.h"
#include "PlayerStart.generated.h"

// Where the player's pawn appears when the level starts.
UCLASS()
class APlayerStart : public AActor
{
	GENERATED_BODY()

public:
	APlayerStart();

	UPROPERTY(EditAnywhere)
	FName PlayerStartTag;
};
