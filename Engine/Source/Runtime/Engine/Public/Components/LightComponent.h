#pragma once

#include "CoreMinimal.h"
#include "Components/SceneComponent.h"
#include "LightComponent.generated.h"

// A light on an actor. Nothing is lit: its brightness and colour temperature are kept as the
// player would see them.
UCLASS()
class ULightComponent : public USceneComponent
{
	GENERATED_BODY()

public:
	// Brightness (the unit depends on the kind of light).
	UPROPERTY(EditAnywhere)
	float Intensity = 3.1415926f;

	// Colour temperature in kelvin; white is 6500.
	UPROPERTY(EditAnywhere)
	float Temperature = 6500.0f;

	// Whether the temperature tints the light.
	UPROPERTY(EditAnywhere)
	bool bUseTemperature = false;

	UFUNCTION(BlueprintCallable)
	void SetIntensity(float NewIntensity) { Intensity = NewIntensity; }
	UFUNCTION(BlueprintCallable)
	void SetTemperature(float NewTemperature) { Temperature = NewTemperature; }
	UFUNCTION(BlueprintCallable)
	void SetUseTemperature(bool bNewValue) { bUseTemperature = bNewValue; }
};
