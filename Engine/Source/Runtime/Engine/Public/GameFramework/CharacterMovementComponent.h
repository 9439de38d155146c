#pragma once

#include "CoreMinimal.h"
#include "GameFramework/PawnMovementComponent.h"
#include "Engine/CollisionQueryParams.h"
#include "CharacterMovementComponent.generated.h"

class ACharacter;
class UCapsuleComponent;

// How a character is moving.
UENUM()
enum EMovementMode : uint8
{
	MOVE_None,
	MOVE_Walking,
	MOVE_NavWalking,
	MOVE_Falling,
	MOVE_Swimming,
	MOVE_Flying,
	MOVE_Custom,
	MOVE_MAX,
};

// The walking of a character, run once per frame at the world's movement step (after the
// actors' ticks). It is plain and deterministic, not a physics simulation:
// - walking: the horizontal velocity moves toward the input direction at MaxWalkSpeed (the
//   input's length scales it, never below MinAnalogWalkSpeed) by MaxAcceleration per second, and
//   brakes by BrakingDecelerationWalking without input; the capsule stays on the blocking
//   ground under its centre, stepping up or down by at most MaxStepHeight; without such ground
//   it falls.
// - falling: gravity pulls Velocity.Z down; the input steers by MaxAcceleration times
//   AirControl; a walkable blocking surface met on the way down lands the character (Landed,
//   then walking), a ceiling stops the rise.
// - both: blocking walls stop the capsule's horizontal move. A jump request (ACharacter::Jump)
//   is taken at the next step: on the ground it sets Velocity.Z to JumpZVelocity and falls.
// - with bOrientRotationToMovement the actor turns its yaw toward the input direction at
//   RotationRate.Yaw degrees per second (instantly when negative).
// - below the world's KillZ the character's FellOutOfWorld is called once; it is called again
//   only after the character has been back above the kill height.
// Collision is asked of the world's queries on the capsule's object channel, ignoring the owner.
UCLASS()
class UCharacterMovementComponent : public UPawnMovementComponent
{
	GENERATED_BODY()

public:
	UCharacterMovementComponent();

	UPROPERTY(EditAnywhere, BlueprintReadWrite)
	float GravityScale = 1.0f;
	UPROPERTY(EditAnywhere, BlueprintReadWrite)
	float MaxWalkSpeed = 600.0f;
	UPROPERTY(EditAnywhere, BlueprintReadWrite)
	float MinAnalogWalkSpeed = 0.0f;
	UPROPERTY(EditAnywhere, BlueprintReadWrite)
	float MaxAcceleration = 2048.0f;
	UPROPERTY(EditAnywhere, BlueprintReadWrite)
	float BrakingDecelerationWalking = 2048.0f;
	UPROPERTY(EditAnywhere, BlueprintReadWrite)
	float BrakingDecelerationFalling = 0.0f;
	UPROPERTY(EditAnywhere, BlueprintReadWrite)
	float JumpZVelocity = 420.0f;
	// Share of MaxAcceleration the input has while falling (0: none, 1: as on the ground).
	UPROPERTY(EditAnywhere, BlueprintReadWrite)
	float AirControl = 0.05f;
	UPROPERTY(EditAnywhere, BlueprintReadWrite)
	float MaxStepHeight = 45.0f;
	// Least Z of a surface normal that counts as ground.
	UPROPERTY(EditAnywhere, BlueprintReadWrite)
	float WalkableFloorZ = 0.71f;
	UPROPERTY(EditAnywhere, BlueprintReadWrite)
	bool bOrientRotationToMovement = false;
	// Degrees per second.
	UPROPERTY(EditAnywhere, BlueprintReadWrite)
	FRotator RotationRate = FRotator(0.0, 360.0, 0.0);

	UPROPERTY(VisibleAnywhere, BlueprintReadOnly)
	TEnumAsByte<EMovementMode> MovementMode = MOVE_Walking;
	UPROPERTY(VisibleAnywhere, BlueprintReadOnly)
	uint8 CustomMovementMode = 0;

	// Changes the mode; a real change tells the character (OnMovementModeChanged). Entering
	// walking clears the vertical velocity.
	UFUNCTION(BlueprintCallable)
	virtual void SetMovementMode(EMovementMode NewMovementMode, uint8 NewCustomMode = 0);

	UFUNCTION(BlueprintCallable)
	bool IsFalling() const { return MovementMode == MOVE_Falling; }
	UFUNCTION(BlueprintCallable)
	bool IsMovingOnGround() const { return MovementMode == MOVE_Walking || MovementMode == MOVE_NavWalking; }
	bool IsWalking() const { return IsMovingOnGround(); }
	bool IsFlying() const { return MovementMode == MOVE_Flying; }

	float GetGravityZ() const;
	float GetMaxSpeed() const override;
	// The input of the last step, scaled to MaxAcceleration.
	FVector GetCurrentAcceleration() const { return Acceleration; }
	ACharacter* GetCharacterOwner() const;

	// Whether FellOutOfWorld was called for the current stay below the kill height.
	bool HasFallenOutOfWorld() const { return bBelowKillZ; }

	// One step of DeltaSeconds: what the world's movement step runs for this component.
	void PerformMovement(float DeltaSeconds);

	void BeginPlay() override;
	void EndPlay(const EEndPlayReason::Type EndPlayReason) override;

private:
	UCapsuleComponent* GetCapsule() const;
	void PhysWalking(float DeltaSeconds, const FVector& InputDirection, float InputSize);
	void PhysFalling(float DeltaSeconds, const FVector& InputDirection);
	// Moves the capsule horizontally by Delta, stopped by the first blocking wall.
	void MoveHorizontal(const FVector& Delta);
	// Takes away the part of the velocity that goes into a surface with that (horizontal) normal.
	void LoseVelocityInto(const FVector& Normal);
	// The ground under the capsule's centre, down to Depth below its bottom.
	bool FindFloor(const FVector& Centre, float Depth, FHitResult& OutHit) const;
	void ProcessLanded(const FHitResult& Hit);
	void OrientToInput(float DeltaSeconds, const FVector& InputDirection);
	void CheckKillZ();

	FVector Acceleration = FVector::ZeroVector;
	int32 MovementStepId = 0;
	bool bBelowKillZ = false;
	// The movement's queries skip the character itself; made once, not for every trace.
	mutable FCollisionQueryParams MoveQueryParams;
	const FCollisionQueryParams& GetMoveQueryParams() const;
	// The move's parameters plus the surface the character already touches; kept, so a character
	// that slides along a wall every frame reuses its storage.
	FCollisionQueryParams PastContactQueryParams;
};
