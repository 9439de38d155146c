/*
 * Makes UVerticalBoxSlot the slot class, so each child carries padding and alignment.
 */
#pragma once

#include "CoreMinimal.h"
#include "Components/PanelWidget.h"
#include "Components/VerticalBoxSlot.h"
#include "VerticalBox.generated.h"

// Children stacked top to bottom.
UCLASS()
class UVerticalBox : public UPanelWidget
{
	GENERATED_BODY()

public:
	UFUNCTION(BlueprintCallable)
	UVerticalBoxSlot* AddChildToVerticalBox(UWidget* Content) { return Cast<UVerticalBoxSlot>(AddChild(Content)); }

protected:
	// AddChildToVerticalBox casts to this same class; a mismatch would make it return null.
	UClass* GetSlotClass() const override { return UVerticalBoxSlot::StaticClass(); }
};
