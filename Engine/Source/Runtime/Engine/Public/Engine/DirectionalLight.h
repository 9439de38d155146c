#pragma once

#include "CoreMinimal.h"
#include "Engine/Light.h"
#include "Components/DirectionalLightComponent.h"
#include "DirectionalLight.generated.h"

// The level's sun: a directional light component as its root ("LightComponent").
UCLASS()
class ADirectionalLight : public ALight
{
	GENERATED_BODY()

public:
	ADirectionalLight();

	UDirectionalLightComponent* GetComponent() const;
};
