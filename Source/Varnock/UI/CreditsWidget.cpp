/*
 * Passes a click on the back button to whoever bound OnBackClicked, and does nothing when it is
 * unbound.
 */
#include "UI/CreditsWidget.h"

void UCreditsWidget::NativeConstruct()
{
	UUserWidget::NativeConstruct();
	if (BackButton)
	{
		BackButton->OnClicked.AddUniqueDynamic(this, &UCreditsWidget::BackClicked);
	}
}

void UCreditsWidget::BackClicked()
{
	OnBackClicked.ExecuteIfBound();
}
