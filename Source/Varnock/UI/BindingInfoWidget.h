#pragma once

#include "CoreMinimal.h"
#include "Blueprint/UserWidget.h"
#include "Components/TextBlock.h"
#include "UI/BindingWidget.h"
#include "BindingInfoWidget.generated.h"

// One line of the key hints: an action's name and its key. The key hints fill it.
UCLASS()
class UBindingInfoWidget : public UUserWidget
{
	GENERATED_BODY()

private:
	UPROPERTY(meta = (BindWidget))
	UBindingWidget* BindingWidget = nullptr;

	UPROPERTY(meta = (BindWidget))
	UTextBlock* ActionName = nullptr;

	friend class UBindingsInfoWidget;
};
