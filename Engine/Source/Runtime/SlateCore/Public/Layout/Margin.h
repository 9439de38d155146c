/*
 * Keeps four independent side widths, zero by default, with shorthand constructors for equal or
 * paired sides.
 */
#pragma once

#include "CoreMinimal.h"
#include "UObject/ObjectMacros.h"
#include "Margin.generated.h"

// Space around a widget inside its slot, in slate units.
USTRUCT()
struct FMargin
{
	GENERATED_BODY()

	UPROPERTY(EditAnywhere)
	float Left = 0.0f;
	UPROPERTY(EditAnywhere)
	float Top = 0.0f;
	UPROPERTY(EditAnywhere)
	float Right = 0.0f;
	UPROPERTY(EditAnywhere)
	float Bottom = 0.0f;

	FMargin() = default;
	// Explicit, so a bare number never turns into a margin unasked.
	explicit FMargin(float Uniform) : Left(Uniform), Top(Uniform), Right(Uniform), Bottom(Uniform) {}
	// FMargin(8, 2) gives 8 left and right, 2 at top and bottom.
	FMargin(float Horizontal, float Vertical) : Left(Horizontal), Top(Vertical), Right(Horizontal), Bottom(Vertical) {}
	FMargin(float InLeft, float InTop, float InRight, float InBottom) : Left(InLeft), Top(InTop), Right(InRight), Bottom(InBottom) {}

	// Exact float comparison, with no tolerance.
	bool operator==(const FMargin& O) const { return Left == O.Left && Top == O.Top && Right == O.Right && Bottom == O.Bottom; }
	bool operator!=(const FMargin& O) const { return !(*this == O); }
};
