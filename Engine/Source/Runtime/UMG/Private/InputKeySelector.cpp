#include "Components/InputKeySelector.h"
#include "UObject/UObjectIterator.h"

UInputKeySelector::UInputKeySelector()
{
	EscapeKeys.Add(EKeys::Escape);
}

bool UInputKeySelector::Click()
{
	if (!GetIsEnabled() || !IsVisible() || bIsSelectingKey)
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
