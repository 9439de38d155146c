#pragma once

#include "CoreMinimal.h"
#include "GameFramework/Actor.h"
#include "Controller.generated.h"

class APawn;
class ACharacter;

// Steers a pawn: possession, the control rotation and the ignore-input counters.
UCLASS()
class AController : public AActor
{
	GENERATED_BODY()

public:
	AController();

	// Possessing none is ignored and does not reach OnPossess.
	UFUNCTION(BlueprintCallable)
	void Possess(APawn* InPawn);
	UFUNCTION(BlueprintCallable)
	void UnPossess();

	APawn* GetPawn() const { return Pawn; }
	template <typename T>
	T* GetPawn() const { return Cast<T>(GetPawn()); }
	ACharacter* GetCharacter() const;

	virtual FRotator GetControlRotation() const { return ControlRotation; }
	virtual void SetControlRotation(const FRotator& NewRotation) { ControlRotation = NewRotation; }

	// Counters: each true adds one, each false takes one away, never below zero.
	virtual void SetIgnoreMoveInput(bool bNewMoveInput);
	virtual void SetIgnoreLookInput(bool bNewLookInput);
	void ResetIgnoreMoveInput() { IgnoreMoveInput = 0; }
	void ResetIgnoreLookInput() { IgnoreLookInput = 0; }
	void ResetIgnoreInputFlags() { IgnoreMoveInput = 0; IgnoreLookInput = 0; }
	virtual bool IsMoveInputIgnored() const { return IgnoreMoveInput > 0; }
	virtual bool IsLookInputIgnored() const { return IgnoreLookInput > 0; }
	int32 GetIgnoreMoveInputCount() const { return IgnoreMoveInput; }
	int32 GetIgnoreLookInputCount() const { return IgnoreLookInput; }

	virtual bool IsLocalPlayerController() const { return false; }
	bool IsPlayerController() const { return IsLocalPlayerController(); }

protected:
	virtual void OnPossess(APawn* InPawn);
	virtual void OnUnPossess();

	UPROPERTY()
	TObjectPtr<APawn> Pawn;
	UPROPERTY()
	FRotator ControlRotation = FRotator::ZeroRotator;

	uint8 IgnoreMoveInput = 0;
	uint8 IgnoreLookInput = 0;
};
