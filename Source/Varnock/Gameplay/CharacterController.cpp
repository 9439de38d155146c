/*
 * Input reaches the character through controlledCharacter, which OnPossess recasts on every
 * possession and each handler checks before use. SetupInputComponent therefore binds the actions
 * without regard to the pawn, and a change of pawn needs no rebinding. BeginPlay looks the
 * character up again and, if there is one, adds the mapping context and fetches the animation
 * instance.
 */
#include "Gameplay/CharacterController.h"
#include "EnhancedInputComponent.h"
#include "EnhancedInputSubsystems.h"
#include "Engine/LocalPlayer.h"
#include "Math/RotationMatrix.h"

ACharacterController::ACharacterController()
{
	controlledCharacter = nullptr;
	anim = nullptr;
}

AVarnockCharacter* ACharacterController::GetCharacterControlled()
{
	return controlledCharacter;
}

void ACharacterController::BeginPlay()
{
	APlayerController::BeginPlay();
	AVarnockCharacter* PlayerCharacter = Cast<AVarnockCharacter>(GetCharacter());
	if (PlayerCharacter == nullptr)
	{
		controlledCharacter = nullptr;
		return;
	}
	controlledCharacter = PlayerCharacter;
	// A controller without a local player, such as a remote player's on a server, gets no
	// subsystem here and so adds no mapping.
	if (UEnhancedInputLocalPlayerSubsystem* Subsystem = ULocalPlayer::GetSubsystem<UEnhancedInputLocalPlayerSubsystem>(GetLocalPlayer()))
	{
		Subsystem->AddMappingContext(DefaultMappingContext, 0);
	}
	USkeletalMeshComponent* Mesh = PlayerCharacter->GetMesh();
	anim = Mesh ? Cast<UABP_CharacterBase>(Mesh->GetAnimInstance()) : nullptr;
}

void ACharacterController::OnPossess(APawn* InPawn)
{
	APlayerController::OnPossess(InPawn);
	// For any other pawn the cast gives null, which is what silences the handlers.
	controlledCharacter = Cast<AVarnockCharacter>(InPawn);
}

void ACharacterController::SetupInputComponent()
{
	APlayerController::SetupInputComponent();
	// The cast succeeds only when the project's input component class is the Enhanced Input one;
	// otherwise nothing is bound.
	UEnhancedInputComponent* Input = Cast<UEnhancedInputComponent>(InputComponent.Get());
	if (Input == nullptr)
	{
		return;
	}
	// Triggered can fire on every frame the action's trigger holds, while Completed comes once
	// when it ends, so the jump is held until release.
	Input->BindAction(JumpAction, ETriggerEvent::Triggered, this, &ACharacterController::Jump);
	Input->BindAction(JumpAction, ETriggerEvent::Completed, this, &ACharacterController::StopJumping);
	Input->BindAction(TooglePlannerAction, ETriggerEvent::Triggered, this, &ACharacterController::TogglePlanner);
	Input->BindAction(MoveAction, ETriggerEvent::Triggered, this, &ACharacterController::Move);
	Input->BindAction(LookAction, ETriggerEvent::Triggered, this, &ACharacterController::Look);
	Input->BindAction(AttackAction, ETriggerEvent::Triggered, this, &ACharacterController::RequestAttack);
}

void ACharacterController::Jump()
{
	if (controlledCharacter != nullptr)
	{
		controlledCharacter->Jump();
	}
}

void ACharacterController::StopJumping()
{
	if (controlledCharacter != nullptr)
	{
		controlledCharacter->StopJumping();
	}
}

void ACharacterController::TogglePlanner()
{
	if (controlledCharacter != nullptr)
	{
		controlledCharacter->TogglePlanner();
	}
}

void ACharacterController::Move(const FInputActionValue& Value)
{
	if (controlledCharacter == nullptr)
	{
		return;
	}
	const FVector2D Axes = Value.Get<FVector2D>();
	// Only the camera's yaw steers: looking down does not push the character into the ground.
	const FRotator YawRotation(0.0, GetControlRotation().Yaw, 0.0);
	// At a yaw of 90, Forward is (0, 1, 0) and Right is (-1, 0, 0), so pushing Y to 1 moves the
	// character along world +Y.
	const FRotationMatrix Matrix(YawRotation);
	const FVector Forward = Matrix.GetUnitAxis(EAxis::X);
	const FVector Right = Matrix.GetUnitAxis(EAxis::Y);
	// The last argument, false, leaves the input unforced, so it is dropped while the controller
	// ignores move input.
	controlledCharacter->AddMovementInput(Forward, float(Axes.Y), false);
	controlledCharacter->AddMovementInput(Right, float(Axes.X), false);
}

void ACharacterController::Look(const FInputActionValue& Value)
{
	if (controlledCharacter == nullptr)
	{
		return;
	}
	const FVector2D Axes = Value.Get<FVector2D>();
	// These add to the rotation input that the controller applies in its own tick, and they add
	// nothing while look input is ignored.
	AddYawInput(float(Axes.X));
	AddPitchInput(float(Axes.Y));
}

void ACharacterController::RequestAttack()
{
	if (controlledCharacter != nullptr)
	{
		controlledCharacter->RequestAttack();
	}
}
