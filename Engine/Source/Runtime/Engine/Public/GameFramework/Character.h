#pragma once

#include "CoreMinimal.h"
#include "GameFramework/Pawn.h"
#include "Components/CapsuleComponent.h"
#include "Components/SkeletalMeshComponent.h"
#include "GameFramework/CharacterMovementComponent.h"
#include "Character.generated.h"

class UAnimMontage;

DECLARE_DYNAMIC_MULTICAST_DELEGATE_OneParam(FLandedSignature, const FHitResult&, Hit);
DECLARE_DYNAMIC_MULTICAST_DELEGATE_ThreeParams(FMovementModeChangedSignature, ACharacter*, Character, EMovementMode, PrevMovementMode, uint8, PreviousCustomMode);

// A pawn that walks: an upright capsule as its root (collision profile "Pawn") and a skeletal
// mesh attached to it, walked by its character movement component (see CharacterMovementComponent.h).
UCLASS()
class ACharacter : public APawn
{
	GENERATED_BODY()

public:
	ACharacter();

	// Names of the default subobjects, as content's overrides address them.
	static FName MeshComponentName;
	static FName CapsuleComponentName;
	static FName CharacterMovementComponentName;

	USkeletalMeshComponent* GetMesh() const { return Mesh; }
	UCapsuleComponent* GetCapsuleComponent() const { return CapsuleComponent; }
	UCharacterMovementComponent* GetCharacterMovement() const { return CharacterMovement; }

	// Jumping: Jump asks for a jump that the movement takes at its next step (from the ground
	// only); the request lasts that one step. StopJumping drops a request not taken yet.
	UFUNCTION(BlueprintCallable)
	virtual void Jump();
	UFUNCTION(BlueprintCallable)
	virtual void StopJumping();
	UFUNCTION(BlueprintCallable)
	bool CanJump() const;
	void ClearJumpInput() { bPressedJump = false; }

	UPROPERTY(BlueprintReadOnly)
	bool bPressedJump = false;

	// Called by the movement when it lands on ground (before it walks again); raises LandedDelegate.
	virtual void Landed(const FHitResult& Hit);
	// Called by the movement after each change of its mode; raises MovementModeChangedDelegate.
	virtual void OnMovementModeChanged(EMovementMode PrevMovementMode, uint8 PreviousCustomMode = 0);

	UPROPERTY(BlueprintAssignable)
	FLandedSignature LandedDelegate;
	UPROPERTY(BlueprintAssignable)
	FMovementModeChangedSignature MovementModeChangedDelegate;

	// Plays the montage on the mesh's animation instance, from the start of the named section
	// when the montage has one (else from its start); its duration (length / rate), or 0 when it
	// could not play (no mesh, no animation instance, no montage).
	UFUNCTION(BlueprintCallable)
	virtual float PlayAnimMontage(UAnimMontage* AnimMontage, float InPlayRate = 1.0f, FName StartSectionName = NAME_None);
	// Stops the montage (the one playing when null).
	UFUNCTION(BlueprintCallable)
	virtual void StopAnimMontage(UAnimMontage* AnimMontage = nullptr);
	UAnimMontage* GetCurrentMontage() const;

private:
	UPROPERTY(VisibleAnywhere)
	TObjectPtr<USkeletalMeshComponent> Mesh;

	UPROPERTY(VisibleAnywhere)
	TObjectPtr<UCapsuleComponent> CapsuleComponent;

	UPROPERTY(VisibleAnywhere)
	TObjectPtr<UCharacterMovementComponent> CharacterMovement;
};
