/*
 * Names visibility values, tells which of them are drawn, and tests a render transform against the
 * default one.
 */
#include "Types/SlateEnums.h"
#include "Layout/WidgetTransform.h"
#include "UObject/Class.h"

FString LexToString(ESlateVisibility Visibility)
{
	switch (Visibility)
	{
	case ESlateVisibility::Visible: return TEXT("Visible");
	case ESlateVisibility::Collapsed: return TEXT("Collapsed");
	case ESlateVisibility::Hidden: return TEXT("Hidden");
	case ESlateVisibility::HitTestInvisible: return TEXT("HitTestInvisible");
	case ESlateVisibility::SelfHitTestInvisible: return TEXT("SelfHitTestInvisible");
	}
	// Reached only by a value outside the enum.
	return TEXT("Visible");
}

bool IsDrawnVisibility(ESlateVisibility Visibility)
{
	return Visibility == ESlateVisibility::Visible || Visibility == ESlateVisibility::HitTestInvisible
		|| Visibility == ESlateVisibility::SelfHitTestInvisible;
}

bool FWidgetTransform::IsIdentity() const
{
	// The comparison is exact: an angle of 360 is not identity, though it looks the same.
	return *this == FWidgetTransform();
}
