/*
 * Chooses between a key's picture and its name: UpdateBinding looks the key up in the visuals
 * table and falls back to ShowText when no row matches.
 */
#include "UI/BindingWidget.h"
#include "UI/MappableActionMetadata.h"

void UBindingWidget::UpdateBinding(const FKey& Key)
{
	if (BindingsVisualDataTable == nullptr)
	{
		return;
	}
	// Most keys have no picture: a missing row is the ordinary case, not worth a warning.
	const FBindingVisual* Row = BindingsVisualDataTable->FindRow<FBindingVisual>(Key.GetFName(), FString(), false);
	if (Row == nullptr)
	{
		ShowText(Key.GetDisplayName(false));
		return;
	}
	// Showing one widget means collapsing the other, so with either of them null the display is
	// left alone.
	if (BindingText != nullptr && BindingVisual != nullptr)
	{
		BindingVisual->SetVisibility(ESlateVisibility::Visible);
		BindingText->SetVisibility(ESlateVisibility::Collapsed);
		BindingVisual->SetBrush(Row->Visual);
	}
}

void UBindingWidget::ShowText(const FText& Text)
{
	if (BindingText != nullptr && BindingVisual != nullptr)
	{
		BindingText->SetVisibility(ESlateVisibility::Visible);
		BindingVisual->SetVisibility(ESlateVisibility::Collapsed);
		BindingText->SetText(Text);
	}
}
