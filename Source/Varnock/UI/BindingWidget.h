#pragma once

#include "CoreMinimal.h"
#include "Blueprint/UserWidget.h"
#include "Components/Image.h"
#include "Components/TextBlock.h"
#include "Engine/DataTable.h"
#include "InputCoreTypes.h"
#include "BindingWidget.generated.h"

// Shows one key: the picture of the key-visuals row named by the key, or else the key's short
// name. Whatever it shows, exactly one of the image and the text is visible, the other
// collapsed. The settings rows, the key hints and the wave-start button use it.
UCLASS()
class UBindingWidget : public UUserWidget
{
	GENERATED_BODY()

public:
	// Shows the key. Without a key-visuals table the widget keeps what it showed.
	UFUNCTION(BlueprintCallable)
	void UpdateBinding(const FKey& Key);

	// Shows a text (a prompt, a key's name) in place of a picture.
	void ShowText(const FText& Text);

private:
	UPROPERTY(meta = (BindWidget))
	UTextBlock* BindingText = nullptr;

	UPROPERTY(meta = (BindWidget))
	UImage* BindingVisual = nullptr;

	// Rows of FBindingVisual named by key.
	UPROPERTY(EditAnywhere)
	UDataTable* BindingsVisualDataTable = nullptr;
};
