#pragma once

#include "CoreMinimal.h"
#include "UObject/Object.h"
#include "Sound/SoundClass.h"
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

	// The group whose volume this sound follows; none leaves it at its own volume.
	UPROPERTY(EditAnywhere)
	TObjectPtr<USoundClass> SoundClassObject;

	virtual float GetDuration() const { return Duration; }

	// How loud the sound is heard now before any per-play factor: its own multiplier times its
	// class's volume.
	float GetVolume() const { return VolumeMultiplier * (SoundClassObject ? SoundClassObject->GetVolume() : 1.0f); }
};
