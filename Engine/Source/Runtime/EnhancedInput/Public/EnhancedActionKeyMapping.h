#pragma once

#include "CoreMinimal.h"
#include "InputCoreTypes.h"
#include "InputAction.h"
#include "InputTriggers.h"
#include "InputModifiers.h"
#include "PlayerMappableKeySettings.h"
#include "EnhancedActionKeyMapping.generated.h"

// The rebinding data a mapping carries itself: the name the player's key is stored under and
// what the game shows about the action (its label, and any game object as metadata).
USTRUCT(BlueprintType)
struct FPlayerMappableKeyOptions
{
	GENERATED_BODY()

	UPROPERTY(EditAnywhere, BlueprintReadWrite)
	TObjectPtr<UObject> Metadata;

	UPROPERTY(EditAnywhere, BlueprintReadWrite)
	FName Name;

	UPROPERTY(EditAnywhere, BlueprintReadWrite)
	FText DisplayName;

	UPROPERTY(EditAnywhere, BlueprintReadWrite)
	FText DisplayCategory;

	bool operator==(const FPlayerMappableKeyOptions& Other) const
	{
		return Metadata.Get() == Other.Metadata.Get() && Name == Other.Name && DisplayName.EqualTo(Other.DisplayName)
			&& DisplayCategory.EqualTo(Other.DisplayCategory);
	}
};

// Where a mapping takes its rebinding settings from.
UENUM(BlueprintType)
enum class EPlayerMappableKeySettingBehaviors : uint8
{
	// The action's PlayerMappableKeySettings.
	InheritSettingsFromAction,
	// The mapping's own PlayerMappableKeySettings.
	OverrideSettings,
	// None: the mapping is rebindable only through its own options (bIsPlayerMappable).
	IgnoreSettings,
};

// One key of a mapping context and the action it drives, with the triggers and modifiers that
// shape it there and what the player may rebind of it.
//
// A mapping is player-mappable when it has rebinding settings (see SettingBehavior) or
// bIsPlayerMappable is set. Its mapping name, the name the player's key for it is stored under,
// is the settings' Name, else the options' Name; a mapping that is not player-mappable has the
// none name, and a player's key never applies to it.
USTRUCT(BlueprintType)
struct FEnhancedActionKeyMapping
{
	GENERATED_BODY()

	FEnhancedActionKeyMapping() = default;
	FEnhancedActionKeyMapping(const UInputAction* InAction, const FKey& InKey) : Action(InAction), Key(InKey) {}

	UPROPERTY(EditAnywhere, BlueprintReadWrite)
	FPlayerMappableKeyOptions PlayerMappableOptions;

	// Applied before the action's own.
	UPROPERTY(EditAnywhere, BlueprintReadOnly)
	TArray<TObjectPtr<UInputTrigger>> Triggers;

	UPROPERTY(EditAnywhere, BlueprintReadOnly)
	TArray<TObjectPtr<UInputModifier>> Modifiers;

	UPROPERTY(EditAnywhere, BlueprintReadOnly)
	const UInputAction* Action = nullptr;

	UPROPERTY(EditAnywhere, BlueprintReadWrite)
	FKey Key;

	UPROPERTY(EditAnywhere, BlueprintReadOnly)
	bool bIsPlayerMappable = false;

	// Left out when the context's mappings are applied.
	UPROPERTY(EditAnywhere, BlueprintReadOnly)
	bool bShouldBeIgnored = false;

	UPROPERTY(EditAnywhere, BlueprintReadOnly)
	EPlayerMappableKeySettingBehaviors SettingBehavior = EPlayerMappableKeySettingBehaviors::InheritSettingsFromAction;

	UPROPERTY(EditAnywhere, BlueprintReadOnly)
	TObjectPtr<UPlayerMappableKeySettings> PlayerMappableKeySettings;

	// The rebinding settings that apply, by SettingBehavior; null when there are none.
	UPlayerMappableKeySettings* GetPlayerMappableKeySettings() const;
	bool IsPlayerMappable() const;
	FName GetMappingName() const;
	// The label of the action: the settings' display name, else the options'.
	FText GetDisplayName() const;

	// Every field the same (texts by their content).
	bool operator==(const FEnhancedActionKeyMapping& Other) const;
	bool operator!=(const FEnhancedActionKeyMapping& Other) const { return !(*this == Other); }
};
