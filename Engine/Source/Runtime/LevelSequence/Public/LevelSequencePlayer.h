#pragma once

#include "CoreMinimal.h"
#include "MovieSceneSequencePlayer.h"
#include "LevelSequence.h"
#include "LevelSequencePlayer.generated.h"

// The player of a level sequence actor.
UCLASS()
class ULevelSequencePlayer : public UMovieSceneSequencePlayer
{
	GENERATED_BODY()
};
