#pragma once

#include "CoreMinimal.h"
#include "GameFramework/PlayerInput.h"
#include "InputActionValue.h"
#include "InputTriggers.h"
#include "EnhancedPlayerInput.generated.h"

class UInputAction;
class UInputMappingContext;
class UInputModifier;
class UEnhancedInputLocalPlayerSubsystem;
struct FEnhancedActionKeyMapping;

// Where one action stands for the player.
struct FInputActionInstance
{
	TWeakObjectPtr<UInputAction> Action;
	ETriggerState State = ETriggerState::None;
	// The events of the last pass, and the value they carry.
	ETriggerEvent Events = ETriggerEvent::None;
	FInputActionValue Value;
};

// A player controller's keys turned into action events through the local player's control
// mappings (UEnhancedInputLocalPlayerSubsystem), in each pass of the input step:
// 1. every control mapping, highest priority first: its key's value in the action's value type,
//    the mapping's modifiers then the action's, then the mapping's triggers then the action's
//    (each mapping keeps its own trigger state);
// 2. an action takes the furthest state of its mappings and the sum of the values of those not at
//    None; its events follow from its state before and now (ETriggerEvent);
// 3. the enhanced input components of the stack run their bindings, in order.
// While the game is paused, actions that do not trigger when paused are not evaluated: they
// neither fire nor change state. After a rebuild that asks for it, keys held at that moment read
// as zero until they are released.
UCLASS()
class UEnhancedPlayerInput : public UPlayerInput
{
	GENERATED_BODY()

public:
	// The value counts, at the next input step only, as one more mapping of the action, without
	// triggers or modifiers of its own (the action's apply). Values injected for one action in one
	// step add up. Tests and scripts use it to play an action without its keys.
	void InjectInputForAction(const UInputAction* Action, const FInputActionValue& RawValue);

	// The action as of the last pass; null for an action never evaluated.
	const FInputActionInstance* FindActionInstance(const UInputAction* Action) const;
	// Keys that read as zero until they are released.
	const TArray<FKey>& GetKeysIgnoredUntilRelease() const { return IgnoredUntilRelease; }

	// The player's subsystem is found (made) and listened to as soon as the input is made.
	void PostInitProperties() override;

protected:
	void EvaluateInput(const TArray<UInputComponent*>& InputStack, float DeltaTime, bool bGamePaused) override;
	void EndInputStep() override;

private:
	// One mapping's trigger states, found again after each rebuild by context, action and key.
	struct FMappingState
	{
		const UInputMappingContext* Context = nullptr;
		const UInputAction* Action = nullptr;
		FKey Key;
		TArray<FInputTriggerInstance> Triggers;
		bool bSeen = false;
	};

	struct FActionEntry
	{
		FInputActionInstance Instance;
		// The furthest state of the pass so far, and whether the pass evaluated the action.
		ETriggerState PassState = ETriggerState::None;
		bool bEvaluated = false;
	};

	struct FInjectedValue
	{
		TWeakObjectPtr<UInputAction> Action;
		FInputActionValue Value;
	};

	UEnhancedInputLocalPlayerSubsystem* GetSubsystem();
	void OnControlMappingsRebuilt(bool bIgnoreAllPressedKeysUntilRelease);
	FActionEntry& FindOrAddAction(const UInputAction* Action);
	FMappingState& FindOrAddMappingState(const UInputMappingContext* Context, const UInputAction* Action, const FKey& Key);
	// The value and trigger state of one mapping (or injected value) of Action this pass.
	void EvaluateMapping(const UInputAction& Action, const FVector& RawValue, const TArray<TObjectPtr<UInputTrigger>>* MappingTriggers,
		const TArray<TObjectPtr<UInputModifier>>* MappingModifiers, FMappingState& State, float DeltaTime);
	static ETriggerEvent EventsBetween(ETriggerState Before, ETriggerState After);

	TArray<FActionEntry> Actions;
	TArray<FMappingState> MappingStates;
	TArray<FInjectedValue> InjectedValues;
	TArray<FKey> IgnoredUntilRelease;
	// The subsystem this input listens to for rebuilds.
	TWeakObjectPtr<UEnhancedInputLocalPlayerSubsystem> BoundSubsystem;
};
