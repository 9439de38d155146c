/*
 * Holds padding and alignment for one child of a vertical box; unlike UHorizontalBoxSlot it has no
 * size rule, so a child's share of the height cannot be set here.
 */
#pragma once

#include "CoreMinimal.h"
#include "Components/PanelSlot.h"
#include "Layout/Margin.h"
#include "Types/SlateEnums.h"
#include "VerticalBoxSlot.generated.h"

UCLASS()
class UVerticalBoxSlot : public UPanelSlot
{
	GENERATED_BODY()

public:
	UPROPERTY(EditAnywhere)
	FMargin Padding;
	/* Both alignments start as fill, unlike an overlay slot's left and top. */
	UPROPERTY(EditAnywhere)
	TEnumAsByte<EHorizontalAlignment> HorizontalAlignment = HAlign_Fill;
	UPROPERTY(EditAnywhere)
	TEnumAsByte<EVerticalAlignment> VerticalAlignment = VAlign_Fill;

	UFUNCTION(BlueprintCallable)
	void SetPadding(FMargin InPadding) { Padding = InPadding; }
	UFUNCTION(BlueprintCallable)
	void SetHorizontalAlignment(EHorizontalAlignment InAlignment) { HorizontalAlignment = InAlignment; }
	UFUNCTION(BlueprintCallable)
	void SetVerticalAlignment(EVerticalAlignment InAlignment) { VerticalAlignment = InAlignment; }
	FString GetDumpDescription() const override;
};
