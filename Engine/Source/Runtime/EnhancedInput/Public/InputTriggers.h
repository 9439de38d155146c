#pragma once

// When a key's state makes its action fire. Triggers are data assets that mappings and actions
// list ({"Class": "InputTriggerPressed"}); the input processing that reads them keeps the state
// of each mapping itself (FInputTriggerInstance: was the key down, how long has it been held), so
// one trigger asset can serve many mappings. A mapping with no trigger fires while its value is
// not zero. Where a mapping and its action have several triggers, the furthest state wins
// (Triggered over Ongoing over None). These small classes of one family share a header, as content
// names them together.

#include "CoreMinimal.h"
#include "Engine/DataAsset.h"
#include "InputActionValue.h"
#include "InputTriggers.generated.h"

// What one trigger remembers for one mapping between evaluations.
struct FInputTriggerInstance
{
	bool bWasActuated = false;
	float HeldDuration = 0.0f;
	bool bFired = false;
};

UCLASS(Abstract)
class UInputTrigger : public UDataAsset
{
	GENERATED_BODY()

public:
	// How far a key (or axis) must be actuated to count as down; a zero value never is.
	UPROPERTY(EditAnywhere, BlueprintReadWrite)
	float ActuationThreshold = 0.5f;

	bool IsActuated(const FInputActionValue& Value) const;
	// Evaluates the trigger for the mapping's value (modifiers applied) after DeltaTime seconds.
	ETriggerState UpdateState(const FInputActionValue& Value, float DeltaTime, FInputTriggerInstance& Instance) const;

protected:
	virtual ETriggerState GetState(bool bActuated, float DeltaTime, FInputTriggerInstance& Instance) const { return ETriggerState::None; }
};

// Fires every frame while the key is down.
UCLASS()
class UInputTriggerDown : public UInputTrigger
{
	GENERATED_BODY()

protected:
	ETriggerState GetState(bool bActuated, float DeltaTime, FInputTriggerInstance& Instance) const override;
};

// Fires once, in the frame the key goes down.
UCLASS()
class UInputTriggerPressed : public UInputTrigger
{
	GENERATED_BODY()

protected:
	ETriggerState GetState(bool bActuated, float DeltaTime, FInputTriggerInstance& Instance) const override;
};

// Ongoing while the key is down; fires once, in the frame it comes up.
UCLASS()
class UInputTriggerReleased : public UInputTrigger
{
	GENERATED_BODY()

protected:
	ETriggerState GetState(bool bActuated, float DeltaTime, FInputTriggerInstance& Instance) const override;
};

// Ongoing while the key is held for less than HoldTimeThreshold seconds; then fires every frame,
// or only once with bIsOneShot. Letting go before the threshold cancels.
UCLASS()
class UInputTriggerHold : public UInputTrigger
{
	GENERATED_BODY()

protected:
	ETriggerState GetState(bool bActuated, float DeltaTime, FInputTriggerInstance& Instance) const override;

public:
	UPROPERTY(EditAnywhere, BlueprintReadWrite)
	float HoldTimeThreshold = 1.0f;

	UPROPERTY(EditAnywhere, BlueprintReadWrite)
	bool bIsOneShot = false;
};
