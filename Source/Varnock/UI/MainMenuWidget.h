#pragma once

#include "CoreMinimal.h"
#include "Blueprint/UserWidget.h"
#include "Components/Button.h"
#include "Components/ScaleBox.h"
#include "Components/WidgetSwitcher.h"
#include "UObject/SoftObjectPtr.h"
#include "UI/CreditsWidget.h"
#include "UI/MapWidget.h"
#include "UI/SettingsWidget.h"
#include "MainMenuWidget.generated.h"

class AMenuPawn;
class UCameraTransitionComponent;
class UWorld;

// The menu level's one widget: four pages in a switcher (0 main, 1 settings, 2 level map,
// 3 credits). Every change of page is a camera flight: the pages hide, the menu pawn's camera
// transition flies the view to the page's camera for a second, and the page shows when the
// flight lands. Opening a level from the map fades to white while the view flies to the level
// camera, and the level opens when it lands. Where no flight can start (no menu pawn, a pawn
// without its transition component, no player), the page shows, or the level opens, at once.
//
// The map's play button is enabled only once the tutorial has been opened: the saved tutorial
// flag is read when the menu is built, and cleared and saved when the tutorial level is opened.
UCLASS()
class UMainMenuWidget : public UUserWidget
{
	GENERATED_BODY()

protected:
	void NativeConstruct() override;

private:
	// Around the pages: the main page fits whole, the others fit the width.
	UPROPERTY(meta = (BindWidget))
	UScaleBox* ScaleBox = nullptr;

	UPROPERTY(meta = (BindWidget))
	UWidgetSwitcher* WidgetSwitcher = nullptr;

	UPROPERTY(meta = (BindWidget))
	USettingsWidget* SettingsWidget = nullptr;

	UPROPERTY(meta = (BindWidget))
	UMapWidget* MapWidget = nullptr;

	UPROPERTY(meta = (BindWidget))
	UCreditsWidget* CreditsWidget = nullptr;

	// The main page's buttons. Play shows the level map; it never opens a level itself.
	UPROPERTY(meta = (BindWidget))
	UButton* PlayButton = nullptr;

	UPROPERTY(meta = (BindWidget))
	UButton* SettingsButton = nullptr;

	UPROPERTY(meta = (BindWidget))
	UButton* CreditsButton = nullptr;

	UPROPERTY(meta = (BindWidget))
	UButton* QuitButton = nullptr;

	UPROPERTY(EditAnywhere)
	TSoftObjectPtr<UWorld> TutoLevel;

	// The play level.
	UPROPERTY(EditAnywhere)
	TSoftObjectPtr<UWorld> Level;

	// Player 0's pawn when it is a menu pawn, taken when the menu is built.
	TWeakObjectPtr<AMenuPawn> MenuPawn;

	UFUNCTION()
	void DoTransitionToCredits();
	UFUNCTION()
	void DoTransitionToLevel();
	UFUNCTION()
	void DoTransitionToMainMenu();
	UFUNCTION()
	void DoTransitionToMap();
	UFUNCTION()
	void DoTransitionToSettings();
	UFUNCTION()
	void DoTransitionToTuto();
	UFUNCTION()
	void QuitClicked();
	UFUNCTION()
	void ShowCredits();
	UFUNCTION()
	void ShowLevel();
	UFUNCTION()
	void ShowMainMenu();
	UFUNCTION()
	void ShowMap();
	UFUNCTION()
	void ShowSettings();
	UFUNCTION()
	void ShowTuto();

	// The menu pawn's transition component when a flight can start (the pawn, its component
	// and player 0's controller all there), else null.
	UCameraTransitionComponent* GetTransition() const;
	void HidePages();
	// The second-long fade to white, with the sound, before a level opens.
	void FadeToWhite();
	// Shows a page: the scale box's stretch, the switcher's index, the pages visible again.
	void ShowPage(EStretch::Type Stretch, int32 Index);
};
