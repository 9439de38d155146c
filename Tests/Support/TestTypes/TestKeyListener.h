#pragma once

#include "CoreMinimal.h"
#include "UObject/Object.h"
#include "InputChord.h"
#include "TestKeyListener.generated.h"

// Hears a key selector: "changed" for each change of its wait, and the chord's text for each key
// it reports, in order.
UCLASS()
class UTestKeyListener : public UObject
{
	GENERATED_BODY()

public:
	UFUNCTION()
	void OnKey(FInputChord SelectedKey) { Heard.Add(SelectedKey.GetInputText().ToString()); }
	UFUNCTION()
	void OnSelecting() { Heard.Add(TEXT("changed")); }

	TArray<FString> Heard;
};
