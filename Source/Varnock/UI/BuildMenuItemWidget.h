#pragma once

#include "CoreMinimal.h"
#include "Blueprint/UserWidget.h"
#include "Components/Image.h"
#include "Components/SizeBox.h"
#include "Components/TextBlock.h"
#include "BuildMenuItemWidget.generated.h"

// One trap of the build menu's carousel: its name, price and icon on a background that tells
// whether it is the selected one. The carousel writes these widgets itself.
UCLASS()
class UBuildMenuItemWidget : public UUserWidget
{
	GENERATED_BODY()

	friend class UBuildMenuWidget;

private:
	UPROPERTY(meta = (BindWidget))
	USizeBox* SizeBox = nullptr;

	UPROPERTY(meta = (BindWidget))
	UTextBlock* NameText = nullptr;

	// The purchase price.
	UPROPERTY(meta = (BindWidget))
	UTextBlock* PriceText = nullptr;

	// The trap's icon.
	UPROPERTY(meta = (BindWidget))
	UImage* Image = nullptr;

	// Switched between the carousel's selected and not-selected brushes.
	UPROPERTY(meta = (BindWidget))
	UImage* Background = nullptr;
};
