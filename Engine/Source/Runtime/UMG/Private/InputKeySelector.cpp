#include "Components/InputKeySelector.h"
#include "GameFramework/PlayerController.h"
#include "GameFramework/PlayerInput.h"
#include "UObject/UObjectIterator.h"

namespace
{
	// A key pressed while a selector of the player's world waits is the selector's: it goes to
	// the selector, with the modifier keys the player holds, and not to the game. A key the
	// selector does not take (a gamepad key it refuses) goes on to the game; so do releases and
	// axes, and every key while no selector waits.
	bool CaptureKeyForSelector(APlayerController& Controller, const FInputKeyParams& Event)
	{
		if (Event.Event != IE_Pressed)
		{
			return false;
		}
		UInputKeySelector* Selector = UInputKeySelector::FindSelectingKeySelector(Controller.GetWorld());
		if (Selector == nullptr)
		{
			return false;
		}
		const UPlayerInput* Keys = Controller.PlayerInput.Get();
		const auto Held = [Keys](const FKey& Left, const FKey& Right) { return Keys != nullptr && (Keys->IsHeldNow(Left) || Keys->IsHeldNow(Right)); };
		const FInputChord Chord(Event.Key, Held(EKeys::LeftShift, EKeys::RightShift), Held(EKeys::LeftControl, EKeys::RightControl),
			Held(EKeys::LeftAlt, EKeys::RightAlt), Held(EKeys::LeftCommand, EKeys::RightCommand));
		return Selector->PressKey(Chord);
	}

	const bool GKeyCaptureRegistered = [] {
		APlayerController::SetKeyCapture(&CaptureKeyForSelector);
		return true;
	}();
}

UInputKeySelector::UInputKeySelector()
{
	EscapeKeys.Add(EKeys::Escape);
}

bool UInputKeySelector::Click()
{
	if (!GetIsEnabled() || !IsDrawnInItsTree() || bIsSelectingKey)
	{
		return false;
	}
	// One selector waits at a time, as one has the keyboard's focus.
	if (UInputKeySelector* Other = FindSelectingKeySelector(GetWorld()))
	{
		Other->SetIsSelectingKey(false);
	}
	SetIsSelectingKey(true);
	return true;
}

bool UInputKeySelector::PressKey(const FInputChord& Chord)
{
	if (!bIsSelectingKey)
	{
		return false;
	}
	// A selector put out of sight while it waited (its page left) has lost the keyboard: the wait
	// ends without a choice and the key is not its to take.
	if (!IsDrawnInItsTree())
	{
		SetIsSelectingKey(false);
		return false;
	}
	if (EscapeKeys.Contains(Chord.Key))
	{
		SetIsSelectingKey(false);
		return true;
	}
	if (Chord.Key.IsGamepadKey() && !bAllowGamepadKeys)
	{
		return false;
	}
	const FInputChord Chosen = bAllowModifierKeys ? Chord : FInputChord(Chord.Key);
	SetIsSelectingKey(false);
	SelectedKey = Chosen;
	OnKeySelected.Broadcast(Chosen);
	return true;
}

void UInputKeySelector::SetIsSelectingKey(bool bInIsSelectingKey)
{
	if (bIsSelectingKey == bInIsSelectingKey)
	{
		return;
	}
	bIsSelectingKey = bInIsSelectingKey;
	OnIsSelectingKeyChanged.Broadcast();
}

UInputKeySelector* UInputKeySelector::FindSelectingKeySelector(const UWorld* World)
{
	for (TObjectIterator<UInputKeySelector> It; It; ++It)
	{
		UInputKeySelector* Selector = *It;
		if (Selector->bIsSelectingKey && IsValid(Selector) && Selector->GetWorld() == World)
		{
			return Selector;
		}
	}
	return nullptr;
}

FString UInputKeySelector::GetDumpDescription() const
{
	if (bIsSelectingKey)
	{
		return FString::Printf(TEXT("\"%s\" (waiting for a key)"), *KeySelectionText.ToString());
	}
	const FText Shown = SelectedKey.Key.IsValid() ? SelectedKey.GetInputText() : NoKeySpecifiedText;
	return FString::Printf(TEXT("\"%s\""), *Shown.ToString());
}
