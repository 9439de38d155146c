#pragma once

#include "CoreMinimal.h"
#include "UObject/Object.h"
#include "SoundAttenuation.generated.h"

// How a positional sound fades with distance.
UCLASS()
class USoundAttenuation : public UObject
{
	GENERATED_BODY()

public:
	UPROPERTY(EditAnywhere)
	float FalloffDistance = 3600.0f;
};
