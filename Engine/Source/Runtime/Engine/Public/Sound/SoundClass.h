#pragma once

#include "CoreMinimal.h"
#include "UObject/Object.h"
#include "SoundClass.generated.h"

// A group of sounds whose loudness is set together: all the music, all the effects. Classes
// nest: a sound of a class is as loud as that class's volume times the volume of every class
// above it, so a master class at the top turns everything down at once.
UCLASS()
class USoundClass : public UObject
{
	GENERATED_BODY()

public:
	UPROPERTY(EditAnywhere)
	float Volume = 1.0f;

	UPROPERTY(EditAnywhere)
	TObjectPtr<USoundClass> ParentClass;

	// This class's volume times its parents' (a class met twice going up counts once).
	float GetVolume() const;
};
