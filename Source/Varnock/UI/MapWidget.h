#pragma once

#include "CoreMinimal.h"
#include "Blueprint/UserWidget.h"
#include "Components/Button.h"
#include "MapWidget.generated.h"

DECLARE_DYNAMIC_DELEGATE(FOnMapBackClickedDelegate);

// The level map page of the main menu: the tutorial, the play level and the way back. Its
// buttons only tell the main menu, which binds the three events each time it shows the page
// and decides whether the play button is enabled.
UCLASS()
class UMapWidget : public UUserWidget
{
	GENERATED_BODY()

public:
	// Enabled by the main menu only once the tutorial has been opened.
	UPROPERTY(meta = (BindWidget))
	UButton* PlayButton = nullptr;

	FOnMapBackClickedDelegate OnTutoClicked;
	FOnMapBackClickedDelegate OnPlayClicked;
	FOnMapBackClickedDelegate OnBackClicked;

protected:
	// The three buttons are bound together or not at all: a layout missing one binds none.
	void NativeConstruct() override;

private:
	UPROPERTY(meta = (BindWidget))
	UButton* TutoButton = nullptr;

	UPROPERTY(meta = (BindWidget))
	UButton* BackButton = nullptr;

	UFUNCTION()
	void BackClicked();
	UFUNCTION()
	void PlayClicked();
	UFUNCTION()
	void TutoClicked();
};
