#pragma once

#include "CoreMinimal.h"
#include "InputCoreTypes.h"
#include "InputChord.generated.h"

// A key with the modifier keys held with it ("Shift+F").
USTRUCT(BlueprintType)
struct FInputChord
{
	GENERATED_BODY()

	FInputChord() = default;
	explicit FInputChord(const FKey& InKey, bool bInShift = false, bool bInCtrl = false, bool bInAlt = false, bool bInCmd = false)
		: Key(InKey), bShift(bInShift), bCtrl(bInCtrl), bAlt(bInAlt), bCmd(bInCmd) {}

	UPROPERTY(EditAnywhere)
	FKey Key;
	UPROPERTY(EditAnywhere)
	bool bShift = false;
	UPROPERTY(EditAnywhere)
	bool bCtrl = false;
	UPROPERTY(EditAnywhere)
	bool bAlt = false;
	UPROPERTY(EditAnywhere)
	bool bCmd = false;

	// A chord is valid when its key is.
	bool IsValidChord() const { return Key.IsValid(); }
	bool NeedsShift() const { return bShift; }
	bool NeedsControl() const { return bCtrl; }
	bool NeedsAlt() const { return bAlt; }
	bool NeedsCommand() const { return bCmd; }
	// "Shift+F" with the keys' long names.
	FText GetInputText() const;

	bool operator==(const FInputChord& Other) const
	{
		return Key == Other.Key && bShift == Other.bShift && bCtrl == Other.bCtrl && bAlt == Other.bAlt && bCmd == Other.bCmd;
	}
	bool operator!=(const FInputChord& Other) const { return !(*this == Other); }
};
