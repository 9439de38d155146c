#pragma once

#include "CoreMinimal.h"
#include "UObject/Object.h"
#include "AnimationAsset.generated.h"

// Something a skeletal mesh can play, with a length in seconds.
UCLASS(Abstract)
class UAnimationAsset : public UObject
{
	GENERATED_BODY()

public:
	virtual float GetPlayLength() const { return 0.0f; }
};
