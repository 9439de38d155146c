/*
 * Decides how far a value has driven a trigger. UpdateState tests actuation and passes it to the
 * subclass's GetState; memory between passes lives in the caller's FInputTriggerInstance, so one
 * trigger object can serve several mappings.
 */
#include "InputTriggers.h"

bool UInputTrigger::IsActuated(const FInputActionValue& Value) const
{
	const double Threshold = double(ActuationThreshold);
	// Without the nonzero test, a threshold of 0 would count an idle key as actuated. Comparing
	// squares avoids a square root.
	return Value.IsNonZero() && Value.GetMagnitudeSq() >= Threshold * Threshold;
}

ETriggerState UInputTrigger::UpdateState(const FInputActionValue& Value, float DeltaTime, FInputTriggerInstance& Instance) const
{
	const bool bActuated = IsActuated(Value);
	const ETriggerState State = GetState(bActuated, DeltaTime, Instance);
	// Written after GetState, which needs the previous pass's value to detect a press or release.
	Instance.bWasActuated = bActuated;
	return State;
}

ETriggerState UInputTriggerDown::GetState(bool bActuated, float DeltaTime, FInputTriggerInstance& Instance) const
{
	return bActuated ? ETriggerState::Triggered : ETriggerState::None;
}

ETriggerState UInputTriggerPressed::GetState(bool bActuated, float DeltaTime, FInputTriggerInstance& Instance) const
{
	return bActuated && !Instance.bWasActuated ? ETriggerState::Triggered : ETriggerState::None;
}

ETriggerState UInputTriggerReleased::GetState(bool bActuated, float DeltaTime, FInputTriggerInstance& Instance) const
{
	// Ongoing while held, so the release reads as Ongoing to Triggered.
	if (bActuated)
	{
		return ETriggerState::Ongoing;
	}
	return Instance.bWasActuated ? ETriggerState::Triggered : ETriggerState::None;
}

ETriggerState UInputTriggerHold::GetState(bool bActuated, float DeltaTime, FInputTriggerInstance& Instance) const
{
	if (!bActuated)
	{
		Instance.HeldDuration = 0.0f;
		Instance.bFired = false;
		return ETriggerState::None;
	}
	// The first actuated pass counts too: with a threshold of 0.5 and steps of 0.2, the third pass
	// reaches 0.6 and triggers.
	Instance.HeldDuration += DeltaTime;
	if (Instance.HeldDuration < HoldTimeThreshold)
	{
		return ETriggerState::Ongoing;
	}
	const bool bFirst = !Instance.bFired;
	Instance.bFired = true;
	// A one-shot hold returns None after firing, even while held, until a release clears bFired.
	return bFirst || !bIsOneShot ? ETriggerState::Triggered : ETriggerState::None;
}
