#pragma once

#include "CoreMinimal.h"
#include "Components/SceneComponent.h"
#include "GameFramework/Actor.h"
#include "Materials/MaterialInterface.h"
#include "VolumetricCloudComponent.generated.h"

// The sky's cloud layer, drawn with a material whose parameters shape the clouds.
UCLASS()
class UVolumetricCloudComponent : public USceneComponent
{
	GENERATED_BODY()

public:
	UFUNCTION(BlueprintCallable)
	void SetMaterial(UMaterialInterface* NewValue) { Material = NewValue; }
	UMaterialInterface* GetMaterial() const { return Material; }

	UPROPERTY(EditAnywhere)
	TObjectPtr<UMaterialInterface> Material;
};

// The level's clouds: a cloud component as its root ("VolumetricCloudComponent").
UCLASS()
class AVolumetricCloud : public AActor
{
	GENERATED_BODY()

public:
	AVolumetricCloud();

	UVolumetricCloudComponent* GetVolumetricCloudComponent() const { return VolumetricCloudComponent; }

private:
	UPROPERTY(VisibleAnywhere)
	TObjectPtr<UVolumetricCloudComponent> VolumetricCloudComponent;
};
