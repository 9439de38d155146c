#pragma once

#include "CoreMinimal.h"
#include "GameFramework/Actor.h"
#include "Components/LightComponent.h"
#include "Light.generated.h"

// An actor placed to hold one light; the kinds of light are its subclasses.
UCLASS(Abstract)
class ALight : public AActor
{
	GENERATED_BODY()

public:
	ULightComponent* GetLightComponent() const { return LightComponent; }

protected:
	UPROPERTY(VisibleAnywhere)
	TObjectPtr<ULightComponent> LightComponent;
};
