#pragma once

#include "CoreMinimal.h"
#include "Components/PanelWidget.h"
#include "Components/CanvasPanelSlot.h"
#include "CanvasPanel.generated.h"

// Children placed freely, each at its slot's position and size.
UCLASS()
class UCanvasPanel : public UPanelWidget
{
	GENERATED_BODY()

public:
	UFUNCTION(BlueprintCallable)
	UCanvasPanelSlot* AddChildToCanvas(UWidget* Content) { return Cast<UCanvasPanelSlot>(AddChild(Content)); }

protected:
	UClass* GetSlotClass() const override { return UCanvasPanelSlot::StaticClass(); }
};
