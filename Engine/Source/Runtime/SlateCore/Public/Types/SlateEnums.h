#pragma once

#include "CoreMinimal.h"
#include "UObject/ObjectMacros.h"
#include "SlateEnums.generated.h"

// Whether a widget is drawn and whether it takes the pointer. Only Visible, HitTestInvisible and
// SelfHitTestInvisible widgets are drawn (and ticked); Hidden keeps its place, Collapsed does not.
UENUM()
enum class ESlateVisibility : uint8
{
	Visible,
	Collapsed,
	Hidden,
	HitTestInvisible,
	SelfHitTestInvisible,
};

UENUM()
enum EHorizontalAlignment
{
	HAlign_Fill,
	HAlign_Left,
	HAlign_Center,
	HAlign_Right,
};

UENUM()
enum EVerticalAlignment
{
	VAlign_Fill,
	VAlign_Top,
	VAlign_Center,
	VAlign_Bottom,
};

UENUM()
namespace EStretch
{
	enum Type
	{
		None,
		Fill,
		ScaleToFit,
		ScaleToFitX,
		ScaleToFitY,
		ScaleToFill,
		ScaleBySafeZone,
		UserSpecified,
	};
}

// "Visible", "Hidden"...: the enumerator's short name.
FString LexToString(ESlateVisibility Visibility);
// Drawn: Visible, HitTestInvisible or SelfHitTestInvisible.
bool IsDrawnVisibility(ESlateVisibility Visibility);
