#pragma once

#include "CoreMinimal.h"
#include "Blueprint/UserWidget.h"
#include "Components/WidgetSwitcher.h"
#include "HudWidget.generated.h"

// The root widget of a play level: a switcher of four pages (0 tutorial, 1 in-game display,
// 2 pause menu, 3 settings). The pages' behaviour comes with the menus.
UCLASS()
class UHudWidget : public UUserWidget
{
	GENERATED_BODY()

public:
	UFUNCTION(BlueprintCallable)
	void TogglePause();

private:
	UPROPERTY()
	UWidgetSwitcher* WidgetSwitcher = nullptr;

	UFUNCTION()
	void ShowHUD();
	UFUNCTION()
	void ShowPause();
	UFUNCTION()
	void ShowSettings();
	UFUNCTION()
	void ShowTuto();
};
