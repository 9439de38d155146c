#pragma once

#include "CoreMinimal.h"
#include "Components/PanelWidget.h"
#include "Components/OverlaySlot.h"
#include "Overlay.generated.h"

// Children drawn on top of each other, in order.
UCLASS()
class UOverlay : public UPanelWidget
{
	GENERATED_BODY()

public:
	UFUNCTION(BlueprintCallable)
	UOverlaySlot* AddChildToOverlay(UWidget* Content) { return Cast<UOverlaySlot>(AddChild(Content)); }

protected:
	UClass* GetSlotClass() const override { return UOverlaySlot::StaticClass(); }
};
