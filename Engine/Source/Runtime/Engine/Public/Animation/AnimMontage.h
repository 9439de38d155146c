#pragma once

#include "CoreMinimal.h"
#include "Animation/AnimSequenceBase.h"
#include "AnimMontage.generated.h"

// An animation played on demand through the animation instance (an attack, a build motion).
UCLASS()
class UAnimMontage : public UAnimSequenceBase
{
	GENERATED_BODY()

public:
	// How long the montage takes to blend out; the montage still stops at once.
	UPROPERTY(EditAnywhere)
	float BlendOutTime = 0.25f;
};
