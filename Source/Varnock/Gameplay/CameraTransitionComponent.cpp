/*
 * Blends player 0's view to a new target and counts the blend down in TickComponent. DoTransition
 * moves just the view, while DoTransitionToPawn also holds look and move input and can possess the
 * pawn when the time is up. Both write the same RemainingTransitionTime, and EndTransition does
 * the possessing, gives input back and then broadcasts OnTransitionEnd.
 */
#include "Gameplay/CameraTransitionComponent.h"
#include "GameFramework/PlayerController.h"
#include "Kismet/GameplayStatics.h"

UCameraTransitionComponent::UCameraTransitionComponent()
{
	PrimaryComponentTick.bCanEverTick = true;
}

void UCameraTransitionComponent::DoTransition(AActor* Target, float Time)
{
	APlayerController* Controller = UGameplayStatics::GetPlayerController(this, 0);
	if (Controller == nullptr)
	{
		return;
	}
	// Replaces the time left of a transition already running, so the two end together.
	RemainingTransitionTime = Time;
	Controller->SetViewTargetWithBlend(Target, Time, BlendFunction.GetValue(), BlendExp, bLockOutgoing);
}

bool UCameraTransitionComponent::DoTransitionToPawn(APawn* Pawn, float Duration, bool PossessPawn, bool ForceTransition)
{
	// A refused call returns before it changes anything, and the running transition goes on.
	if (RemainingTransitionTime > 0.0f && !ForceTransition)
	{
		return false;
	}
	APlayerController* Controller = UGameplayStatics::GetPlayerController(this, 0);
	if (Controller == nullptr)
	{
		return false;
	}
	RemainingTransitionTime = Duration;
	TransitionPawn = Pawn;
	bPossessTransitionPawn = PossessPawn;
	Controller->SetViewTargetWithBlend(Pawn, Duration, BlendFunction.GetValue(), BlendExp, bLockOutgoing);
	// One hold however many transitions pile up, given back once at the end.
	if (!bHoldingInput)
	{
		Controller->SetIgnoreLookInput(true);
		Controller->SetIgnoreMoveInput(true);
		bHoldingInput = true;
	}
	if (Duration <= 0.0f)
	{
		// TickComponent skips a remaining time of zero or less, so a transition without duration
		// has to be ended here.
		EndTransition();
	}
	return true;
}

void UCameraTransitionComponent::TickComponent(float DeltaTime, ELevelTick TickType, FActorComponentTickFunction* ThisTickFunction)
{
	UActorComponent::TickComponent(DeltaTime, TickType, ThisTickFunction);
	if (RemainingTransitionTime <= 0.0f)
	{
		return;
	}
	RemainingTransitionTime -= DeltaTime;
	// With 0.02 seconds left, a frame of 0.03 takes the time to -0.01 and ends the transition;
	// later ticks stop at the first check.
	if (RemainingTransitionTime > 0.0f)
	{
		return;
	}
	EndTransition();
}

void UCameraTransitionComponent::EndTransition()
{
	if (APlayerController* Controller = UGameplayStatics::GetPlayerController(this, 0))
	{
		if (bPossessTransitionPawn)
		{
			Controller->Possess(TransitionPawn.Get());
		}
	}
	// Input is given back once at the end of every timed transition, also one that DoTransition
	// started and that ignored nothing (the controller's counters do not go below zero).
	if (APlayerController* Controller = UGameplayStatics::GetPlayerController(this, 0))
	{
		Controller->SetIgnoreLookInput(false);
		Controller->SetIgnoreMoveInput(false);
	}
	bHoldingInput = false;
	if (bEndingTransition)
	{
		// A listener that starts a transition without duration comes back here during the
		// broadcast, and this return prevents a nested one.
		return;
	}
	bEndingTransition = true;
	OnTransitionEnd.Broadcast();
	// Listeners serve one transition and have to bind again for the next.
	OnTransitionEnd.Clear();
	bEndingTransition = false;
}
