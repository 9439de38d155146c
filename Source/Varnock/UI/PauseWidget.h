#pragma once

#include "CoreMinimal.h"
#include "Blueprint/UserWidget.h"
#include "Components/Button.h"
#include "UObject/SoftObjectPtr.h"
#include "PauseWidget.generated.h"

class UWorld;

// Raised by a button of the pause menu; the HUD binds each to the page it leads to.
DECLARE_DYNAMIC_DELEGATE(FOnButtonClickedDelegate);

// The pause menu: back to the game, to the settings, to the tutorial, or out to the menu level.
// It only reports the first three; the HUD that owns it switches the pages. Its buttons work
// only when the layout has all four.
UCLASS()
class UPauseWidget : public UUserWidget
{
	GENERATED_BODY()

public:
	FOnButtonClickedDelegate OnResumeClicked;
	FOnButtonClickedDelegate OnSettingsClicked;
	FOnButtonClickedDelegate OnTutoClicked;

protected:
	void NativeConstruct() override;

private:
	UPROPERTY(meta = (BindWidget))
	UButton* ResumeButton = nullptr;

	UPROPERTY(meta = (BindWidget))
	UButton* SettingsButton = nullptr;

	UPROPERTY(meta = (BindWidget))
	UButton* TutoButton = nullptr;

	UPROPERTY(meta = (BindWidget))
	UButton* QuitButton = nullptr;

	// The level Quit opens. Unset, Quit does nothing.
	UPROPERTY(EditAnywhere)
	TSoftObjectPtr<UWorld> Menu;

	UFUNCTION()
	void ResumeClicked();

	UFUNCTION()
	void SettingsClicked();

	UFUNCTION()
	void TutoClicked();

	UFUNCTION()
	void QuitClicked();
};
