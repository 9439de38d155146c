#pragma once

#include "CoreMinimal.h"
#include "UObject/Object.h"
#include "MovieSceneSequence.generated.h"

// A timed sequence asset (a cutscene, an animated scene). Its tracks are content that nothing
// here plays; what the game depends on is how long it runs.
UCLASS(Abstract)
class UMovieSceneSequence : public UObject
{
	GENERATED_BODY()

public:
	// Length of the playback range in seconds.
	UPROPERTY(EditAnywhere)
	float Duration = 0.0f;
};
