#pragma once

#include "CoreMinimal.h"
#include "GameFramework/Actor.h"
#include "Components/ExponentialHeightFogComponent.h"
#include "ExponentialHeightFog.generated.h"

// The level's height fog: its fog component is the root ("HeightFogComponent").
UCLASS()
class AExponentialHeightFog : public AActor
{
	GENERATED_BODY()

public:
	AExponentialHeightFog();

	UExponentialHeightFogComponent* GetComponent() const { return Component; }

private:
	UPROPERTY(VisibleAnywhere)
	TObjectPtr<UExponentialHeightFogComponent> Component;
};
