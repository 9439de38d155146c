/*
 * Works out which player-facing settings a key mapping uses, compares mappings, and adds and
 * removes the mappings of a context. The mappable test, the name and the display text all go
 * through GetPlayerMappableKeySettings, so a settings object it finds wins over the mapping's own
 * PlayerMappableOptions.
 */
#include "EnhancedActionKeyMapping.h"
#include "InputMappingContext.h"

UPlayerMappableKeySettings* FEnhancedActionKeyMapping::GetPlayerMappableKeySettings() const
{
	switch (SettingBehavior)
	{
	case EPlayerMappableKeySettingBehaviors::InheritSettingsFromAction:
		return Action ? Action->PlayerMappableKeySettings.Get() : nullptr;
	case EPlayerMappableKeySettingBehaviors::OverrideSettings:
		return PlayerMappableKeySettings.Get();
	case EPlayerMappableKeySettingBehaviors::IgnoreSettings:
		break;
	}
	return nullptr;
}

bool FEnhancedActionKeyMapping::IsPlayerMappable() const
{
	// Either source is enough: with IgnoreSettings no settings object is found, and the flag alone
	// decides.
	return bIsPlayerMappable || GetPlayerMappableKeySettings() != nullptr;
}

FName FEnhancedActionKeyMapping::GetMappingName() const
{
	if (const UPlayerMappableKeySettings* Settings = GetPlayerMappableKeySettings())
	{
		return Settings->Name;
	}
	return bIsPlayerMappable ? PlayerMappableOptions.Name : NAME_None;
}

FText FEnhancedActionKeyMapping::GetDisplayName() const
{
	if (const UPlayerMappableKeySettings* Settings = GetPlayerMappableKeySettings())
	{
		return Settings->DisplayName;
	}
	return PlayerMappableOptions.DisplayName;
}

bool FEnhancedActionKeyMapping::operator==(const FEnhancedActionKeyMapping& Other) const
{
	// Compares by pointer and in order, so two mappings with separately created but identically
	// configured triggers are unequal.
	auto SameObjects = [](const auto& A, const auto& B) {
		if (A.Num() != B.Num())
		{
			return false;
		}
		for (int32 Index = 0; Index < A.Num(); ++Index)
		{
			if (A[Index].Get() != B[Index].Get())
			{
				return false;
			}
		}
		return true;
	};
	return PlayerMappableOptions == Other.PlayerMappableOptions && SameObjects(Triggers, Other.Triggers) && SameObjects(Modifiers, Other.Modifiers)
		&& Action == Other.Action && Key == Other.Key && bIsPlayerMappable == Other.bIsPlayerMappable && bShouldBeIgnored == Other.bShouldBeIgnored
		&& SettingBehavior == Other.SettingBehavior && PlayerMappableKeySettings.Get() == Other.PlayerMappableKeySettings.Get();
}

FEnhancedActionKeyMapping& UInputMappingContext::MapKey(const UInputAction* Action, const FKey& Key)
{
	// Duplicates are not checked. The reference points into the array, so finish using it before
	// another MapKey or UnmapKey moves the elements.
	return Mappings.Add_GetRef(FEnhancedActionKeyMapping(Action, Key));
}

void UInputMappingContext::UnmapKey(const UInputAction* Action, const FKey& Key)
{
	Mappings.RemoveAll([&](const FEnhancedActionKeyMapping& M) { return M.Action == Action && M.Key == Key; });
}
