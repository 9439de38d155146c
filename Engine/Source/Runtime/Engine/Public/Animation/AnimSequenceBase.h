#pragma once

#include "CoreMinimal.h"
#include "Animation/AnimationAsset.h"
#include "Animation/AnimNotifies/AnimNotifyState.h"
#include "AnimSequenceBase.generated.h"

// A notify placed on an animation. With a NotifyStateClass it is a window, from TriggerTime for
// Duration seconds. Without one it is a named point in time: when playback passes TriggerTime
// the animation instance raises its event "AnimNotify_" + NotifyName (an animation blueprint
// gives it a body; an instance without one ignores the notify).
USTRUCT()
struct FAnimNotifyEvent
{
	GENERATED_BODY()

	UPROPERTY(EditAnywhere)
	FName NotifyName;
	UPROPERTY(EditAnywhere)
	float TriggerTime = 0.0f;
	UPROPERTY(EditAnywhere)
	float Duration = 0.0f;
	UPROPERTY(EditAnywhere)
	TObjectPtr<UAnimNotifyState> NotifyStateClass;

	float GetTriggerTime() const { return TriggerTime; }
	float GetDuration() const { return Duration; }
	float GetEndTriggerTime() const { return TriggerTime + Duration; }
	// A named point in time rather than a window.
	bool IsNamedNotify() const { return NotifyStateClass == nullptr && !NotifyName.IsNone(); }
	bool operator==(const FAnimNotifyEvent& O) const
	{
		return NotifyName == O.NotifyName && TriggerTime == O.TriggerTime && Duration == O.Duration && NotifyStateClass == O.NotifyStateClass;
	}
};

// An animation with a length, a play rate and notify windows.
UCLASS(Abstract)
class UAnimSequenceBase : public UAnimationAsset
{
	GENERATED_BODY()

public:
	UPROPERTY(EditAnywhere)
	float SequenceLength = 0.0f;

	// Multiplies the rate it is played at.
	UPROPERTY(EditAnywhere)
	float RateScale = 1.0f;

	UPROPERTY(EditAnywhere)
	TArray<FAnimNotifyEvent> Notifies;

	float GetPlayLength() const override { return SequenceLength; }
	// Adds a window; returns its index.
	int32 AddNotifyState(UAnimNotifyState* NotifyState, float TriggerTime, float Duration);
	// Adds a named notify at TriggerTime; returns its index.
	int32 AddNamedNotify(FName Name, float TriggerTime);
};
