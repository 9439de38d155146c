#pragma once

#include "CoreMinimal.h"
#include "Components/Widget.h"
#include "InputChord.h"
#include "InputKeySelector.generated.h"

DECLARE_DYNAMIC_MULTICAST_DELEGATE_OneParam(FOnKeySelected, FInputChord, SelectedKey);
DECLARE_DYNAMIC_MULTICAST_DELEGATE(FOnIsSelectingKeyChanged);

// A button that, once clicked, waits for the player to press a key and then shows that key (with
// the modifier keys held, when they are allowed). While it waits it shows KeySelectionText.
//
// A chosen key first ends the wait (OnIsSelectingKeyChanged), then is reported (OnKeySelected).
// An escape key ends the wait without a choice; a gamepad key, when gamepad keys are not
// allowed, is not taken and the wait goes on. A selector that is no longer drawn when a key comes
// (its page was left while it waited) ends the wait without a choice and does not take the key.
// Setting the key from code raises no event.
UCLASS()
class UInputKeySelector : public UWidget
{
	GENERATED_BODY()

public:
	UInputKeySelector();

	UPROPERTY(EditAnywhere, BlueprintReadOnly)
	FInputChord SelectedKey;

	// Shown while the selector waits for a key.
	UPROPERTY(EditAnywhere, BlueprintReadOnly)
	FText KeySelectionText;

	// Shown when no key is selected.
	UPROPERTY(EditAnywhere, BlueprintReadOnly)
	FText NoKeySpecifiedText;

	UPROPERTY(EditAnywhere, BlueprintReadOnly)
	bool bAllowModifierKeys = true;

	UPROPERTY(EditAnywhere, BlueprintReadOnly)
	bool bAllowGamepadKeys = false;

	// Keys that end the wait without choosing.
	UPROPERTY(EditAnywhere, BlueprintReadOnly)
	TArray<FKey> EscapeKeys;

	UPROPERTY(BlueprintAssignable)
	FOnKeySelected OnKeySelected;

	UPROPERTY(BlueprintAssignable)
	FOnIsSelectingKeyChanged OnIsSelectingKeyChanged;

	UFUNCTION(BlueprintCallable)
	void SetSelectedKey(const FInputChord& InSelectedKey) { SelectedKey = InSelectedKey; }
	UFUNCTION(BlueprintCallable)
	void SetKeySelectionText(FText InKeySelectionText) { KeySelectionText = InKeySelectionText; }
	UFUNCTION(BlueprintCallable)
	void SetNoKeySpecifiedText(FText InNoKeySpecifiedText) { NoKeySpecifiedText = InNoKeySpecifiedText; }
	UFUNCTION(BlueprintCallable)
	void SetAllowModifierKeys(bool bInAllowModifierKeys) { bAllowModifierKeys = bInAllowModifierKeys; }
	UFUNCTION(BlueprintCallable)
	void SetAllowGamepadKeys(bool bInAllowGamepadKeys) { bAllowGamepadKeys = bInAllowGamepadKeys; }
	UFUNCTION(BlueprintCallable)
	bool GetIsSelectingKey() const { return bIsSelectingKey; }

	// The player's actions, headless. A click on a drawn, enabled selector (visible all the way
	// up, on the active page of every switcher above it) starts the wait (false when it was not
	// taken). A key pressed while it waits ends it as described above; false when the selector
	// was not waiting or did not take the key. Keys a player presses through their
	// controller come here by themselves while a selector of their world waits (with the modifier
	// keys they hold), and a key taken here never reaches the game.
	bool Click();
	bool PressKey(const FInputChord& Chord);

	// The selector that waits for a key in the world, if any (the one the player clicked last).
	static UInputKeySelector* FindSelectingKeySelector(const UWorld* World);

	FString GetDumpDescription() const override;

private:
	void SetIsSelectingKey(bool bInIsSelectingKey);

	bool bIsSelectingKey = false;
};
