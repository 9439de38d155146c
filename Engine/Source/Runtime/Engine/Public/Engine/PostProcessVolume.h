#pragma once

#include "CoreMinimal.h"
#include "GameFramework/Actor.h"
#include "PostProcessVolume.generated.h"

// A place in the level whose picture settings (colour grading, bloom and the like, kept in
// content) apply with a weight. Nothing is drawn: the weight is what the player would see of
// this volume's look, from 0 (none of it) to 1 (all of it).
UCLASS()
class APostProcessVolume : public AActor
{
	GENERATED_BODY()

public:
	APostProcessVolume();

	// How much of this volume's look is applied, 0 to 1. Game code writes it directly.
	UPROPERTY(EditAnywhere)
	float BlendWeight = 1.0f;
};
