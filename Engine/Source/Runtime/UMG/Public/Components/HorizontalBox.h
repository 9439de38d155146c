/*
 * Makes UHorizontalBoxSlot the slot class, so each child carries padding, size and alignment.
 */
#pragma once

#include "CoreMinimal.h"
#include "Components/PanelWidget.h"
#include "Components/HorizontalBoxSlot.h"
#include "HorizontalBox.generated.h"

// Children side by side, left to right.
UCLASS()
class UHorizontalBox : public UPanelWidget
{
	GENERATED_BODY()

public:
	// Null when AddChild gives no slot, as for a null widget.
	UFUNCTION(BlueprintCallable)
	UHorizontalBoxSlot* AddChildToHorizontalBox(UWidget* Content) { return Cast<UHorizontalBoxSlot>(AddChild(Content)); }

protected:
	UClass* GetSlotClass() const override { return UHorizontalBoxSlot::StaticClass(); }
};
