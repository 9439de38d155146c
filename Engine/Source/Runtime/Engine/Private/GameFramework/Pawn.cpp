/*
 * Holds the pawn's side of possession and input. Movement input adds up in AddMovementInput until
 * ConsumeMovementInputVector takes it, while look input goes straight on to a player controller
 * and is dropped without one.
 */
#include "GameFramework/Pawn.h"
#include "GameFramework/Controller.h"
#include "GameFramework/PlayerController.h"
#include "Components/InputComponent.h"

APawn::APawn()
	: bUseControllerRotationPitch(false), bUseControllerRotationYaw(true), bUseControllerRotationRoll(false)
{
	PrimaryActorTick.bCanEverTick = true;
}

AController* APawn::GetController() const
{
	return Controller;
}

bool APawn::IsPlayerControlled() const
{
	return Controller && Controller->IsPlayerController();
}

FRotator APawn::GetControlRotation() const
{
	return Controller ? Controller->GetControlRotation() : FRotator::ZeroRotator;
}

void APawn::PossessedBy(AController* NewController)
{
	// Set before the input component is made, so that SetupPlayerInputComponent can already use
	// the controller.
	Controller = NewController;
	if (Cast<APlayerController>(NewController) != nullptr)
	{
		CreatePlayerInputComponent();
	}
}

void APawn::UnPossessed()
{
	Controller = nullptr;
}

void APawn::CreatePlayerInputComponent()
{
	// Made on the first possession by a player and kept through UnPossessed, so later ones do not
	// bind the keys twice.
	if (!InputComponent)
	{
		InputComponent = NewObject<UInputComponent>(this, APlayerController::GetDefaultInputComponentClass(), FName(TEXT("PawnInputComponent0")));
		SetupPlayerInputComponent(InputComponent);
	}
}

void APawn::AddMovementInput(FVector WorldDirection, float ScaleValue, bool bForce)
{
	if (ScaleValue == 0.0f || WorldDirection.IsZero())
	{
		return;
	}
	if (!bForce && Controller && Controller->IsMoveInputIgnored())
	{
		return;
	}
	// The sum is not limited here: two calls of length 1 in one direction give 2.
	ControlInputVector += WorldDirection * double(ScaleValue);
}

FVector APawn::ConsumeMovementInputVector()
{
	// The taken value stays readable after the pending one is cleared; a second take before new
	// input gives zero for both.
	LastControlInputVector = ControlInputVector;
	ControlInputVector = FVector::ZeroVector;
	return LastControlInputVector;
}

void APawn::AddControllerYawInput(float Val)
{
	if (APlayerController* PC = Cast<APlayerController>(Controller.Get()))
	{
		PC->AddYawInput(Val);
	}
}

void APawn::AddControllerPitchInput(float Val)
{
	if (APlayerController* PC = Cast<APlayerController>(Controller.Get()))
	{
		PC->AddPitchInput(Val);
	}
}

void APawn::AddControllerRollInput(float Val)
{
	if (APlayerController* PC = Cast<APlayerController>(Controller.Get()))
	{
		PC->AddRollInput(Val);
	}
}
