#pragma once

#include "CoreMinimal.h"
#include "Blueprint/UserWidget.h"
#include "Components/Button.h"
#include "Components/Image.h"
#include "Styling/SlateBrush.h"
#include "TutoWidget.generated.h"

// Raised by the tutorial's back button.
DECLARE_DYNAMIC_DELEGATE(FOnTutoBackClickedDelegate);

// The tutorial slides, one at a time, with previous and next buttons that stop at the first and
// the last slide. The slide shown is kept when the page is left, so the tutorial reopens where
// the player stopped.
UCLASS()
class UTutoWidget : public UUserWidget
{
	GENERATED_BODY()

public:
	FOnTutoBackClickedDelegate OnBackClicked;

	uint8 GetCurrentSlide() const { return CurrentSlide; }

protected:
	void NativeConstruct() override;

private:
	UPROPERTY(meta = (BindWidget))
	UImage* TutoImage = nullptr;

	UPROPERTY(meta = (BindWidget))
	UButton* PreviousButton = nullptr;

	UPROPERTY(meta = (BindWidget))
	UButton* NextButton = nullptr;

	UPROPERTY(meta = (BindWidget))
	UButton* BackButton = nullptr;

	// In the order they are shown.
	UPROPERTY(EditAnywhere)
	TArray<FSlateBrush> TutoSlides;

	uint8 CurrentSlide = 0;

	UFUNCTION()
	void NextSlide();

	UFUNCTION()
	void PreviousSlide();

	UFUNCTION()
	void BackClicked();

	// Shows the current slide, when there is one.
	void ShowCurrentSlide();
};
