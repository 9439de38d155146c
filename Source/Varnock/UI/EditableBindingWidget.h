#pragma once

#include "CoreMinimal.h"
#include "Blueprint/UserWidget.h"
#include "Components/InputKeySelector.h"
#include "Components/TextBlock.h"
#include "EnhancedActionKeyMapping.h"
#include "InputChord.h"
#include "EditableBindingWidget.generated.h"

class UBindingWidget;
class UBindingsGameUserSettings;

// One row of the settings page: the action's name, its current key, and a key selector that
// rebinds it. The row edits one entry of the saved bindings, which it reaches through the
// settings object and the entry's place in the list (the list is never reordered).
UCLASS()
class UEditableBindingWidget : public UUserWidget
{
	GENERATED_BODY()

public:
	// Makes the row show and edit the Index'th saved binding.
	void Setup(UBindingsGameUserSettings* Settings, int32 Index);

	// The saved entry this row edits; null before Setup or once the settings are gone.
	FEnhancedActionKeyMapping* GetBinding() const;

protected:
	void NativeConstruct() override;
	void NativeTick(const FGeometry& MyGeometry, float InDeltaTime) override;

private:
	UPROPERTY(meta = (BindWidget))
	UTextBlock* ActionName = nullptr;

	UPROPERTY(meta = (BindWidget))
	UInputKeySelector* InputKeySelector = nullptr;

	UPROPERTY(meta = (BindWidget))
	UBindingWidget* BindingWidget = nullptr;

	UFUNCTION()
	void KeySelected(FInputChord SelectedKey);

	UFUNCTION()
	void IsSelectingKeyChanged();

	TWeakObjectPtr<UBindingsGameUserSettings> BindingSettings;
	int32 BindingIndex = INDEX_NONE;
};
