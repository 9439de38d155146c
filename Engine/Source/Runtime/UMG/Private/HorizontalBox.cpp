/*
 * Describes a slot by its fill and non-zero padding, as in "fill 1 padding (L=4,T=0,R=0,B=0)";
 * with neither, the text is empty.
 */
#include "Components/HorizontalBox.h"
#include "Components/HorizontalBoxSlot.h"

FString UHorizontalBoxSlot::GetDumpDescription() const
{
	TArray<FString> Parts;
	if (Size.SizeRule == ESlateSizeRule::Fill)
	{
		Parts.Add(FString::Printf(TEXT("fill %g"), Size.Value));
	}
	if (!(Padding == FMargin()))
	{
		Parts.Add(FString::Printf(TEXT("padding (L=%g,T=%g,R=%g,B=%g)"), Padding.Left, Padding.Top, Padding.Right, Padding.Bottom));
	}
	return FString::Join(Parts, TEXT(" "));
}
