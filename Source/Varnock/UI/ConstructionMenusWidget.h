#pragma once

#include "CoreMinimal.h"
#include "Blueprint/UserWidget.h"
#include "Components/WidgetSwitcher.h"
#include "UI/BuildMenuWidget.h"
#include "ConstructionMenusWidget.generated.h"

class UConstructionComponent;

// The construction tool's menus on the HUD: a switcher with one page per construction mode,
// page N for the mode whose value is N (0 the build menu, 1 demolition, 2 upgrade). Shown
// exactly while construction mode is on. Switching it on, and coming back to the construction
// tool, jumps the build menu's carousel to the selected trap.
UCLASS()
class UConstructionMenusWidget : public UUserWidget
{
	GENERATED_BODY()

protected:
	void NativeConstruct() override;

private:
	// The build page.
	UPROPERTY(meta = (BindWidget))
	UBuildMenuWidget* BuildMenuWidget = nullptr;

	// The mode pages, in the order of the modes' values.
	UPROPERTY(meta = (BindWidget))
	UWidgetSwitcher* WidgetSwitcher = nullptr;

	// For content; the pages are whatever the switcher holds.
	UPROPERTY(EditAnywhere)
	uint8 NumberOfConstructionModes = 3;

	// The player character's component, found when the widget is constructed.
	TWeakObjectPtr<UConstructionComponent> ConstructionComponent;

	UFUNCTION()
	void EnableConstructionMenus();
	UFUNCTION()
	void DisableConstructionMenus();
	// Shows the page of the component's current mode.
	UFUNCTION()
	void UpdateMode();

	void BindToConstructionComponent();
};
