#pragma once

#include "CoreMinimal.h"
#include "Blueprint/UserWidget.h"
#include "Components/PanelWidget.h"
#include "Templates/SubclassOf.h"
#include "UI/BindingInfoWidget.h"
#include "BindingsInfoWidget.generated.h"

// The key hints: one line per action that content flagged for the HUD (ShowInHUD in the
// mapping's metadata), with the key Enhanced Input applies to it now. The list is rebuilt every
// frame from the applied mappings, so a rebound key shows as soon as Enhanced Input takes it and
// an action whose context goes disappears. Nothing is kept between frames: each frame's lines
// are new widgets and the previous ones are dropped.
UCLASS()
class UBindingsInfoWidget : public UUserWidget
{
	GENERATED_BODY()

protected:
	void NativeTick(const FGeometry& MyGeometry, float InDeltaTime) override;

private:
	// Receives the lines; in a vertical box they are right-aligned.
	UPROPERTY(meta = (BindWidget))
	UPanelWidget* Container = nullptr;

	UPROPERTY(EditAnywhere)
	TSubclassOf<UBindingInfoWidget> BindingInfoClass;
};
