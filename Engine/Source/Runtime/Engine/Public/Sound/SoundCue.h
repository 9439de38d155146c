#pragma once

#include "CoreMinimal.h"
#include "Sound/SoundBase.h"
#include "SoundCue.generated.h"

// A sound assembled from recordings (variations, volume, pitch); played like any sound.
UCLASS()
class USoundCue : public USoundBase
{
	GENERATED_BODY()
};
