/*
 * Picks the cue that matches a ground type and plays it at a point in the world.
 */
#include "Gameplay/SoundStepsReference.h"
#include "Kismet/GameplayStatics.h"

USoundCue* USoundStepsReference::CueFor(const EGroundType type) const
{
	switch (type)
	{
	case EGroundType::CONCRETE:
		return FootstepsConcrete;
	case EGroundType::WOOD:
		return FootstepsWood;
	case EGroundType::METAL:
		return FootstepsMetal;
	case EGroundType::DIRT:
	case EGroundType::NONE:
	// Values outside the enum also get the dirt cue.
	default:
		return FootstepsDirt;
	}
}

void USoundStepsReference::PlayFootSound(const EGroundType type, const FVector& location, const UWorld* world) const
{
	USoundCue* Cue = CueFor(type);
	// The fallback to dirt goes by type, not by missing cue: with FootstepsWood unset, a step on
	// wood is silent.
	if (Cue == nullptr)
	{
		return;
	}
	// Fire and forget: nothing keeps hold of the step once it plays.
	UGameplayStatics::PlaySoundAtLocation(world, Cue, location, FRotator::ZeroRotator, 1.0f, 1.0f, 0.0f, nullptr, nullptr, nullptr, nullptr);
}
