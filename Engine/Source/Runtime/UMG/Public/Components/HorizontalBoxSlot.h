/*
 * Holds the layout settings of one child in a horizontal box: padding, alignment and how much of
 * the length it takes. The setters only store values. FSlateChildSize pairs the sizing rule with
 * its weight, and the slot keeps the pair whole, so SetSize replaces both at once.
 */
#pragma once

#include "CoreMinimal.h"
#include "Components/PanelSlot.h"
#include "Layout/Margin.h"
#include "Types/SlateEnums.h"
#include "HorizontalBoxSlot.generated.h"

// How much of a box's length a child takes: its own size (Automatic), or a share of what is left
// (Fill, with Value as the share's weight).
UENUM()
namespace ESlateSizeRule
{
	enum Type
	{
		Automatic,
		Fill,
	};
}

USTRUCT()
struct FSlateChildSize
{
	GENERATED_BODY()

	UPROPERTY(EditAnywhere)
	float Value = 1.0f;
	UPROPERTY(EditAnywhere)
	TEnumAsByte<ESlateSizeRule::Type> SizeRule = ESlateSizeRule::Automatic;

	FSlateChildSize() = default;
	// Value stays 1, so FSlateChildSize(ESlateSizeRule::Fill) is a share of weight 1.
	explicit FSlateChildSize(ESlateSizeRule::Type InRule) : SizeRule(InRule) {}
	// Value counts even under Automatic: Automatic with 1 and Automatic with 2 are unequal.
	bool operator==(const FSlateChildSize& O) const { return Value == O.Value && SizeRule == O.SizeRule; }
};

UCLASS()
class UHorizontalBoxSlot : public UPanelSlot
{
	GENERATED_BODY()

public:
	UPROPERTY(EditAnywhere)
	FMargin Padding;
	UPROPERTY(EditAnywhere)
	FSlateChildSize Size;
	UPROPERTY(EditAnywhere)
	TEnumAsByte<EHorizontalAlignment> HorizontalAlignment = HAlign_Fill;
	UPROPERTY(EditAnywhere)
	TEnumAsByte<EVerticalAlignment> VerticalAlignment = VAlign_Fill;

	UFUNCTION(BlueprintCallable)
	void SetPadding(FMargin InPadding) { Padding = InPadding; }
	UFUNCTION(BlueprintCallable)
	void SetSize(FSlateChildSize InSize) { Size = InSize; }
	UFUNCTION(BlueprintCallable)
	void SetHorizontalAlignment(EHorizontalAlignment InAlignment) { HorizontalAlignment = InAlignment; }
	UFUNCTION(BlueprintCallable)
	void SetVerticalAlignment(EVerticalAlignment InAlignment) { VerticalAlignment = InAlignment; }
	FString GetDumpDescription() const override;
};
