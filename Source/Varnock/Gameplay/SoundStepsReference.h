#pragma once

#include "CoreMinimal.h"
#include "Engine/DataAsset.h"
#include "Engine/World.h"
#include "Sound/SoundCue.h"
#include "SoundStepsReference.generated.h"

// The ground a footstep lands on, from the physical surface under the character. NONE is every
// surface the game does not tell apart, and no ground at all.
UENUM(BlueprintType)
enum class EGroundType : uint8
{
	DIRT = 0,
	CONCRETE = 1,
	WOOD = 2,
	METAL = 3,
	NONE = 4,
};

// The footstep cues of a level, one per ground type. Dirt is also what a step sounds like on a
// ground the game does not tell apart.
UCLASS(BlueprintType)
class USoundStepsReference : public UDataAsset
{
	GENERATED_BODY()

public:
	// Plays the cue of the ground once at the location, in the world; a cue left unset plays
	// nothing.
	UFUNCTION(BlueprintCallable, BlueprintPure)
	void PlayFootSound(const EGroundType type, const FVector& location, const UWorld* world) const;

protected:
	UPROPERTY(EditAnywhere)
	USoundCue* FootstepsDirt = nullptr;

	UPROPERTY(EditAnywhere)
	USoundCue* FootstepsConcrete = nullptr;

	UPROPERTY(EditAnywhere)
	USoundCue* FootstepsWood = nullptr;

	UPROPERTY(EditAnywhere)
	USoundCue* FootstepsMetal = nullptr;

private:
	USoundCue* CueFor(const EGroundType type) const;
};
