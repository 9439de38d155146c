#pragma once

#include "CoreMinimal.h"
#include "Animation/AnimSequenceBase.h"
#include "AnimSequence.generated.h"

// A plain recorded animation.
UCLASS()
class UAnimSequence : public UAnimSequenceBase
{
	GENERATED_BODY()
};
