#pragma once

// A sound that game code played, as the world records it: what a player would hear.

#include "CoreMinimal.h"
#include "UObject/WeakObjectPtr.h"

class USoundBase;
class USoundAttenuation;
class USoundConcurrency;
class AActor;

struct FRecordedSound
{
	TWeakObjectPtr<USoundBase> Sound;
	FString SoundPath;                 // the sound's path name, kept after the sound is gone
	bool bIs2D = false;                // PlaySound2D: no position
	bool bIsUISound = false;
	FVector Location = FVector::ZeroVector;
	FRotator Rotation = FRotator::ZeroRotator;
	float VolumeMultiplier = 1.0f;     // the call's
	// How loud it was heard: the call's multiplier times the sound's volume (its class's
	// included) when it was played.
	float Volume = 1.0f;
	float PitchMultiplier = 1.0f;
	float StartTime = 0.0f;
	TWeakObjectPtr<USoundAttenuation> Attenuation;
	TWeakObjectPtr<USoundConcurrency> Concurrency;
	TWeakObjectPtr<AActor> OwningActor;
	double WorldTime = 0.0;            // game time when it was played
	int32 FrameNumber = 0;
};
