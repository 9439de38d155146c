#pragma once

#include "CoreMinimal.h"
#include "GameFramework/Actor.h"
#include "Pawn.generated.h"

class AController;
class APlayerController;
class UInputComponent;

UENUM()
namespace EAutoReceiveInput
{
	enum Type
	{
		Disabled,
		Player0,
		Player1,
	};
}

// An actor a controller can possess.
UCLASS()
class APawn : public AActor
{
	GENERATED_BODY()

public:
	APawn();

	UPROPERTY(EditAnywhere)
	uint8 bUseControllerRotationPitch : 1;
	UPROPERTY(EditAnywhere)
	uint8 bUseControllerRotationYaw : 1;
	UPROPERTY(EditAnywhere)
	uint8 bUseControllerRotationRoll : 1;

	// A placed pawn that player 0 possesses when the level starts.
	UPROPERTY(EditAnywhere)
	TEnumAsByte<EAutoReceiveInput::Type> AutoPossessPlayer = EAutoReceiveInput::Disabled;

	AController* GetController() const;
	template <typename T>
	T* GetController() const { return Cast<T>(GetController()); }
	bool IsPlayerControlled() const;
	bool IsLocallyControlled() const { return IsPlayerControlled(); }
	FRotator GetControlRotation() const;
	FRotator GetBaseAimRotation() const { return GetControlRotation(); }

	virtual void PossessedBy(AController* NewController);
	virtual void UnPossessed();
	virtual void SetupPlayerInputComponent(UInputComponent* PlayerInputComponent) {}
	// Makes the input component of a pawn that a player possesses and lets the pawn bind to it.
	virtual void CreatePlayerInputComponent();
	virtual void RestartPlayerInput() {}

	// Movement input: summed until the movement step consumes it; ignored while the controller
	// ignores move input, unless forced.
	UFUNCTION(BlueprintCallable)
	virtual void AddMovementInput(FVector WorldDirection, float ScaleValue = 1.0f, bool bForce = false);
	FVector ConsumeMovementInputVector();
	FVector GetPendingMovementInputVector() const { return ControlInputVector; }
	FVector GetLastMovementInputVector() const { return LastControlInputVector; }
	void AddControllerYawInput(float Val);
	void AddControllerPitchInput(float Val);
	void AddControllerRollInput(float Val);

	virtual FVector GetVelocity() const { return FVector::ZeroVector; }
	void SetController(AController* InController) { Controller = InController; }

protected:
	UPROPERTY()
	TObjectPtr<AController> Controller;

	FVector ControlInputVector = FVector::ZeroVector;
	FVector LastControlInputVector = FVector::ZeroVector;
};
