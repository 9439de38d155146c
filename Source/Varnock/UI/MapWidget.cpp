/*
 * Turns each button click into a call of the matching single-cast delegate; a click whose delegate
 * is unbound does nothing, so the page works without knowing its owner.
 */
#include "UI/MapWidget.h"

void UMapWidget::NativeConstruct()
{
	UUserWidget::NativeConstruct();
	if (TutoButton == nullptr || PlayButton == nullptr || BackButton == nullptr)
	{
		return;
	}
	TutoButton->OnClicked.AddUniqueDynamic(this, &UMapWidget::TutoClicked);
	PlayButton->OnClicked.AddUniqueDynamic(this, &UMapWidget::PlayClicked);
	BackButton->OnClicked.AddUniqueDynamic(this, &UMapWidget::BackClicked);
}

void UMapWidget::BackClicked()
{
	OnBackClicked.ExecuteIfBound();
}

void UMapWidget::PlayClicked()
{
	OnPlayClicked.ExecuteIfBound();
}

void UMapWidget::TutoClicked()
{
	OnTutoClicked.ExecuteIfBound();
}
