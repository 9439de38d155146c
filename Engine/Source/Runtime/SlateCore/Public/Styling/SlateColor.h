/*
 * Wraps one linear colour, opaque white by default, and compares it by value.
 */
#pragma once

#include "CoreMinimal.h"
#include "UObject/ObjectMacros.h"
#include "SlateColor.generated.h"

// A colour given to a widget (text, image tint).
USTRUCT()
struct FSlateColor
{
	GENERATED_BODY()

	UPROPERTY(EditAnywhere)
	FLinearColor SpecifiedColor = FLinearColor(1.0f, 1.0f, 1.0f, 1.0f);

	FSlateColor() = default;
	// Not explicit, so an FLinearColor can be passed wherever an FSlateColor is expected.
	FSlateColor(const FLinearColor& InColor) : SpecifiedColor(InColor) {}

	const FLinearColor& GetSpecifiedColor() const { return SpecifiedColor; }
	bool operator==(const FSlateColor& O) const { return SpecifiedColor == O.SpecifiedColor; }
	bool operator!=(const FSlateColor& O) const { return !(*this == O); }
};
