#pragma once

#include "CoreMinimal.h"
#include "Blueprint/UserWidget.h"
#include "Components/WidgetSwitcher.h"
#include "GameFramework/PlayerController.h"
#include "InputAction.h"
#include "InputMappingContext.h"
#include "HudWidget.generated.h"

class UPauseWidget;
class USettingsWidget;
class UTutoWidget;

// The root widget of a play level, made once by the game mode: a switcher of four pages, 0 the
// tutorial slides, 1 the in-game display, 2 the pause menu, 3 the settings. Each page comes with
// its input mode, mouse cursor and game pause, always changed together by the Show functions:
// the in-game page plays (game-only input, no cursor), the other three pause the game with the
// cursor shown over game-and-UI input. The widgets that show the game's state sit in the
// in-game page as layout content and find their data themselves; the HUD never touches them.
// The pause key (the HUD's own mapping context and action) goes between pages 1 and 2.
UCLASS()
class UHudWidget : public UUserWidget
{
	GENERATED_BODY()

public:
	// In-game page: pause; pause page: back to the game; elsewhere nothing.
	UFUNCTION(BlueprintCallable)
	void TogglePause();

protected:
	void NativeConstruct() override;

private:
	UPROPERTY(meta = (BindWidget))
	UWidgetSwitcher* WidgetSwitcher = nullptr;

	UPROPERTY(meta = (BindWidget))
	UTutoWidget* TutoWidget = nullptr;

	UPROPERTY(meta = (BindWidget))
	UPauseWidget* PauseWidget = nullptr;

	UPROPERTY(meta = (BindWidget))
	USettingsWidget* SettingsWidget = nullptr;

	// Maps the pause key; added for the player at priority 0 and kept for the level.
	UPROPERTY(EditAnywhere)
	UInputMappingContext* UIMappingContext = nullptr;

	// Toggles the pause page. It must trigger while the game is paused to close the page again.
	UPROPERTY(EditAnywhere)
	UInputAction* PauseAction = nullptr;

	// Input of the tutorial, pause and settings pages: game and UI, the cursor kept during capture.
	FInputModeGameAndUI MenuInputMode;

	UFUNCTION()
	void ShowHUD();
	UFUNCTION()
	void ShowPause();
	UFUNCTION()
	void ShowSettings();
	UFUNCTION()
	void ShowTuto();

	// The pause and settings pages' events lead to the other pages.
	void BindDelegates();
	// One page with its input mode, cursor and pause; false (nothing done) without player 0 or
	// a switcher.
	bool ShowPage(int32 Page, const FInputModeDataBase& InputMode, bool bShowCursor, bool bPause);
};
