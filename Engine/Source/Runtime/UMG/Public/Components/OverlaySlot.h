/*
 * Holds padding and alignment for one child of an overlay as plain data, which the setters replace
 * without further work.
 */
#pragma once

#include "CoreMinimal.h"
#include "Components/PanelSlot.h"
#include "Layout/Margin.h"
#include "Types/SlateEnums.h"
#include "OverlaySlot.generated.h"

UCLASS()
class UOverlaySlot : public UPanelSlot
{
	GENERATED_BODY()

public:
	UPROPERTY(EditAnywhere)
	FMargin Padding;
	/* Left and top by default, where the box slots start with fill: a child meant to cover the
	   overlay needs both alignments set. */
	UPROPERTY(EditAnywhere)
	TEnumAsByte<EHorizontalAlignment> HorizontalAlignment = HAlign_Left;
	UPROPERTY(EditAnywhere)
	TEnumAsByte<EVerticalAlignment> VerticalAlignment = VAlign_Top;

	UFUNCTION(BlueprintCallable)
	void SetPadding(FMargin InPadding) { Padding = InPadding; }
	FMargin GetPadding() const { return Padding; }
	UFUNCTION(BlueprintCallable)
	void SetHorizontalAlignment(EHorizontalAlignment InAlignment) { HorizontalAlignment = InAlignment; }
	UFUNCTION(BlueprintCallable)
	void SetVerticalAlignment(EVerticalAlignment InAlignment) { VerticalAlignment = InAlignment; }
	FString GetDumpDescription() const override;
};
