#pragma once

#include "CoreMinimal.h"
#include "Blueprint/UserWidget.h"
#include "Components/Button.h"
#include "CreditsWidget.generated.h"

DECLARE_DYNAMIC_DELEGATE(FOnCreditsBackClickedDelegate);

// The credits page of the main menu; the text is the layout's. Its back button tells the main
// menu, which binds OnBackClicked when it shows the page.
UCLASS()
class UCreditsWidget : public UUserWidget
{
	GENERATED_BODY()

public:
	FOnCreditsBackClickedDelegate OnBackClicked;

protected:
	void NativeConstruct() override;

private:
	UPROPERTY(meta = (BindWidget))
	UButton* BackButton = nullptr;

	UFUNCTION()
	void BackClicked();
};
