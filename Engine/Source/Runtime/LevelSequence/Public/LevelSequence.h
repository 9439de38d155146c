#pragma once

#include "CoreMinimal.h"
#include "MovieSceneSequence.h"
#include "LevelSequence.generated.h"

// A sequence that animates things of a level: the cutscenes. Content gives its length:
// {"Class": "LevelSequence", "Properties": {"Duration": 6.0}}.
UCLASS()
class ULevelSequence : public UMovieSceneSequence
{
	GENERATED_BODY()
};
