#pragma once

#include "CoreMinimal.h"
#include "Animation/AnimSequenceBase.h"
#include "AnimMontage.generated.h"

// A named part of a montage, from its start time to the montage's end: a montage can be
// played from a section, or sent to one while it plays.
USTRUCT()
struct FCompositeSection
{
	GENERATED_BODY()

	UPROPERTY(EditAnywhere)
	FName SectionName;
	UPROPERTY(EditAnywhere)
	float StartTime = 0.0f;

	float GetTime() const { return StartTime; }
	bool operator==(const FCompositeSection& O) const { return SectionName == O.SectionName && StartTime == O.StartTime; }
};

// An animation played on demand through the animation instance (an attack, a build motion).
UCLASS()
class UAnimMontage : public UAnimSequenceBase
{
	GENERATED_BODY()

public:
	// How long the montage takes to blend out; the montage still stops at once.
	UPROPERTY(EditAnywhere)
	float BlendOutTime = 0.25f;

	UPROPERTY(EditAnywhere)
	TArray<FCompositeSection> CompositeSections;

	// The index of the section of that name, or INDEX_NONE (also for NAME_None).
	int32 GetSectionIndex(FName InSectionName) const;
	// Adds a section starting at StartTime, kept within the montage; returns its index.
	int32 AddSection(FName InSectionName, float InStartTime);
};
