/*
 * A key picked in the selector is written to the saved entry, saved, and then mapped for the first
 * local player, in that order. Setup has to come first, because it supplies the settings object
 * and index that GetBinding resolves at each use. While the selector waits for a key the key
 * display shows its prompt, and afterwards it returns to the saved key.
 */
#include "UI/EditableBindingWidget.h"
#include "UI/BindingWidget.h"
#include "UI/BindingsGameUserSettings.h"
#include "Engine/GameInstance.h"
#include "Engine/LocalPlayer.h"
#include "EnhancedInputSubsystems.h"

void UEditableBindingWidget::Setup(UBindingsGameUserSettings* Settings, int32 Index)
{
	// Stored before the checks below, so GetBinding can find the entry even when a child widget is
	// absent.
	BindingSettings = Settings;
	BindingIndex = Index;
	const FEnhancedActionKeyMapping* Entry = GetBinding();
	if (Entry == nullptr || ActionName == nullptr || BindingWidget == nullptr || InputKeySelector == nullptr)
	{
		return;
	}
	ActionName->SetText(Entry->PlayerMappableOptions.DisplayName);
	BindingWidget->UpdateBinding(Entry->Key);
	// The four flags are Shift, Ctrl, Alt and Cmd; a row holds a plain key without modifiers.
	InputKeySelector->SetSelectedKey(FInputChord(Entry->Key, false, false, false, false));
}

FEnhancedActionKeyMapping* UEditableBindingWidget::GetBinding() const
{
	UBindingsGameUserSettings* Settings = BindingSettings.Get();
	if (Settings == nullptr || !Settings->Bindings.IsValidIndex(BindingIndex))
	{
		return nullptr;
	}
	// This points into the array itself, so writes through it change the settings directly. It
	// stays valid only until the array is resized; fetch it again rather than storing it.
	return &Settings->Bindings[BindingIndex];
}

void UEditableBindingWidget::NativeConstruct()
{
	UUserWidget::NativeConstruct();
	if (InputKeySelector == nullptr)
	{
		return;
	}
	InputKeySelector->OnKeySelected.AddUniqueDynamic(this, &UEditableBindingWidget::KeySelected);
	InputKeySelector->OnIsSelectingKeyChanged.AddUniqueDynamic(this, &UEditableBindingWidget::IsSelectingKeyChanged);
}

void UEditableBindingWidget::KeySelected(FInputChord SelectedKey)
{
	FEnhancedActionKeyMapping* Binding = GetBinding();
	if (Binding == nullptr)
	{
		return;
	}
	// A selector that reports no usable key (a cancelled wait) changes nothing: an empty key
	// saved and mapped would leave the action without any key.
	if (!SelectedKey.Key.IsValid())
	{
		return;
	}
	// The row's own entry: two entries may share a mapping name, and the one shown must be the
	// one saved. The modifier keys of the chord are not kept.
	Binding->Key = SelectedKey.Key;
	// Saving comes before the player lookup, so the choice is kept even when there is no local
	// player or input subsystem to apply it to.
	if (UBindingsGameUserSettings* Settings = BindingSettings.Get())
	{
		Settings->SaveSettings();
	}

	UGameInstance* GameInstance = GetGameInstance();
	ULocalPlayer* LocalPlayer = GameInstance != nullptr ? GameInstance->GetLocalPlayerByIndex(0) : nullptr;
	// GetSubsystem returns null for a null player, so the single check below covers both cases.
	UEnhancedInputLocalPlayerSubsystem* Subsystem = ULocalPlayer::GetSubsystem<UEnhancedInputLocalPlayerSubsystem>(LocalPlayer);
	if (Subsystem == nullptr || BindingWidget == nullptr)
	{
		return;
	}
	// Slot 0 is the first key slot of the mapping, so the new key takes the place of the one there
	// instead of becoming an additional key.
	Subsystem->AddPlayerMappedKeyInSlot(Binding->GetMappingName(), SelectedKey.Key, FPlayerMappableKeySlot(0), FModifyContextOptions());
	BindingWidget->UpdateBinding(SelectedKey.Key);
}

void UEditableBindingWidget::IsSelectingKeyChanged()
{
	const FEnhancedActionKeyMapping* Binding = GetBinding();
	if (BindingWidget == nullptr || InputKeySelector == nullptr || Binding == nullptr)
	{
		return;
	}
	// The event is raised both when waiting begins and when it ends. The second branch reads the
	// saved entry, so a cancelled wait brings the old key back.
	if (InputKeySelector->GetIsSelectingKey())
	{
		BindingWidget->ShowText(InputKeySelector->KeySelectionText);
	}
	else
	{
		BindingWidget->UpdateBinding(Binding->Key);
	}
}

void UEditableBindingWidget::NativeTick(const FGeometry& MyGeometry, float InDeltaTime)
{
	UUserWidget::NativeTick(MyGeometry, InDeltaTime);
	if (InputKeySelector != nullptr && BindingWidget != nullptr)
	{
		// Hover is polled each frame because the selector and the key display are separate
		// widgets: hovering over the first dims the second.
		BindingWidget->SetRenderOpacity(InputKeySelector->IsHovered() ? 0.75f : 1.0f);
	}
}
