#pragma once

#include "CoreMinimal.h"
#include "GameFramework/PlayerController.h"
#include "InputActionValue.h"
#include "InputAction.h"
#include "InputMappingContext.h"
#include "Gameplay/VarnockCharacter.h"
#include "Gameplay/ABP_CharacterBase.h"
#include "CharacterController.generated.h"

// The player controller of a play level. It applies the player's default mapping context and
// binds the jump, glider, move, look and attack actions, each handed to the player character it
// controls. Which keys do what, and the actions' triggers and modifiers, are content. While it
// controls any other pawn (a turret) every one of these bindings does nothing; the construction
// tool and the HUD bind their own actions on the same input component.
UCLASS()
class ACharacterController : public APlayerController
{
	GENERATED_BODY()

public:
	ACharacterController();

	// The character this controller plays, or null while it controls another pawn.
	UFUNCTION(BlueprintCallable)
	AVarnockCharacter* GetCharacterControlled();

protected:
	// Applied at the start of play, at priority 0.
	UPROPERTY(EditAnywhere, BlueprintReadOnly)
	UInputMappingContext* DefaultMappingContext;

	UPROPERTY(EditAnywhere, BlueprintReadOnly)
	UInputAction* JumpAction;

	// Two axes: X to the right, Y forward.
	UPROPERTY(EditAnywhere, BlueprintReadOnly)
	UInputAction* MoveAction;

	// Two axes: X yaw, Y pitch.
	UPROPERTY(EditAnywhere, BlueprintReadOnly)
	UInputAction* LookAction;

	UPROPERTY(EditAnywhere, BlueprintReadOnly)
	UInputAction* AttackAction;

	// Opens and closes the glider.
	UPROPERTY(EditAnywhere, BlueprintReadOnly)
	UInputAction* TooglePlannerAction;

	// Follows the possessed pawn: null while it is no character of the game.
	UPROPERTY()
	AVarnockCharacter* controlledCharacter;

	// The character's animation instance at the start of play, for content.
	UPROPERTY()
	UABP_CharacterBase* anim;

	void BeginPlay() override;
	void OnPossess(APawn* InPawn) override;
	void SetupInputComponent() override;

	// Input handlers.
	void Jump();
	void StopJumping();
	void TogglePlanner();
	// Along the camera's horizontal forward (Y) and right (X) directions.
	void Move(const FInputActionValue& Value);
	void Look(const FInputActionValue& Value);
	void RequestAttack();
};
