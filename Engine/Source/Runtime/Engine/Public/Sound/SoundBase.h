#pragma once

#include "CoreMinimal.h"
#include "UObject/Object.h"
#include "SoundBase.generated.h"

// Something that can be played as a sound. Nothing is heard here: the world records each sound
// played (see Sound/RecordedSound.h).
UCLASS(Abstract)
class USoundBase : public UObject
{
	GENERATED_BODY()

public:
	// Length in seconds; 0 when unknown.
	UPROPERTY(EditAnywhere)
	float Duration = 0.0f;

	UPROPERTY(EditAnywhere)
	float VolumeMultiplier = 1.0f;

	virtual float GetDuration() const { return Duration; }
};
