#pragma once

#include "CoreMinimal.h"
#include "Components/SceneComponent.h"
#include "ExponentialHeightFogComponent.generated.h"

// Fog that thins out with height. Only what the game changes is kept: how strongly the
// volumetric fog swallows light.
UCLASS()
class UExponentialHeightFogComponent : public USceneComponent
{
	GENERATED_BODY()

public:
	// Scale of the volumetric fog's extinction: above 1 the fog gets thicker, below 1 thinner.
	UPROPERTY(EditAnywhere)
	float VolumetricFogExtinctionScale = 1.0f;

	UFUNCTION(BlueprintCallable)
	void SetVolumetricFogExtinctionScale(float NewValue) { VolumetricFogExtinctionScale = NewValue; }
};
