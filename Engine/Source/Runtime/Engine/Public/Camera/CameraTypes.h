#pragma once

#include "CoreMinimal.h"

// What a camera sees from: its place, its rotation and its field of view (degrees).
struct FMinimalViewInfo
{
	FVector Location = FVector::ZeroVector;
	FRotator Rotation = FRotator::ZeroRotator;
	float FOV = 90.0f;

	bool Equals(const FMinimalViewInfo& O) const { return Location == O.Location && Rotation == O.Rotation && FOV == O.FOV; }
};
