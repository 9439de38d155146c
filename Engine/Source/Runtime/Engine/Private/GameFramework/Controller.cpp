/*
 * Keeps a controller and its pawn pointing at each other: taking a pawn first breaks the old links
 * on both sides, then sets the new ones.
 */
#include "GameFramework/Controller.h"
#include "GameFramework/Character.h"
#include "GameFramework/Pawn.h"

AController::AController()
{
}

void AController::Possess(APawn* InPawn)
{
	// Possessing none is ignored, and does not reach OnPossess.
	if (InPawn == nullptr || !IsValid(InPawn))
	{
		return;
	}
	OnPossess(InPawn);
}

void AController::OnPossess(APawn* InPawn)
{
	if (Pawn && Pawn != InPawn)
	{
		UnPossess();
	}
	if (AController* Previous = InPawn->GetController())
	{
		if (Previous != this)
		{
			Previous->UnPossess();
		}
	}
	Pawn = InPawn;
	InPawn->PossessedBy(this);
	SetControlRotation(InPawn->GetActorRotation());
}

void AController::UnPossess()
{
	if (Pawn)
	{
		OnUnPossess();
	}
}

void AController::OnUnPossess()
{
	if (APawn* Old = Pawn)
	{
		// Cleared before the call, so that code run by UnPossessed no longer finds the pawn here.
		Pawn = nullptr;
		Old->UnPossessed();
	}
}

ACharacter* AController::GetCharacter() const
{
	return Cast<ACharacter>(Pawn.Get());
}

void AController::SetIgnoreMoveInput(bool bNewMoveInput)
{
	// Requests are counted: two calls with true need two with false, and extra ones stop at zero.
	IgnoreMoveInput = bNewMoveInput ? uint8(IgnoreMoveInput + 1) : (IgnoreMoveInput > 0 ? uint8(IgnoreMoveInput - 1) : uint8(0));
}

void AController::SetIgnoreLookInput(bool bNewLookInput)
{
	IgnoreLookInput = bNewLookInput ? uint8(IgnoreLookInput + 1) : (IgnoreLookInput > 0 ? uint8(IgnoreLookInput - 1) : uint8(0));
}
