#pragma once

#include "CoreMinimal.h"
#include "Engine/DataAsset.h"
#include "InputActionValue.h"
#include "InputTriggers.h"
#include "InputModifiers.h"
#include "PlayerMappableKeySettings.h"
#include "InputAction.generated.h"

// Something the player does (jump, move, pause), whatever key does it. Mapping contexts map
// keys to actions; code binds its handlers to actions. A content asset:
//   {"Class": "InputAction", "Properties": {"ValueType": "Axis2D"}}
UCLASS(BlueprintType)
class UInputAction : public UDataAsset
{
	GENERATED_BODY()

public:
	// The kind of value the action's handlers receive.
	UPROPERTY(EditAnywhere, BlueprintReadOnly)
	EInputActionValueType ValueType = EInputActionValueType::Boolean;

	// The action still fires while the game is paused (the key that closes the pause menu).
	UPROPERTY(EditAnywhere, BlueprintReadOnly)
	bool bTriggerWhenPaused = false;

	// A key mapped to this action in a context hides that key's mappings in the contexts of lower
	// priority.
	UPROPERTY(EditAnywhere, BlueprintReadOnly)
	bool bConsumeInput = true;

	// Applied after those of the mapping that fired the action.
	UPROPERTY(EditAnywhere, BlueprintReadOnly)
	TArray<TObjectPtr<UInputTrigger>> Triggers;

	UPROPERTY(EditAnywhere, BlueprintReadOnly)
	TArray<TObjectPtr<UInputModifier>> Modifiers;

	// The rebinding settings of the mappings that inherit them from their action.
	UPROPERTY(EditAnywhere, BlueprintReadOnly)
	TObjectPtr<UPlayerMappableKeySettings> PlayerMappableKeySettings;
};
