#pragma once

#include "CoreMinimal.h"

// Where a widget is laid out. Nothing is drawn headless; ticks pass a geometry of the viewport's
// size so that widget code can read it.
struct FGeometry
{
	FVector2D LocalSize = FVector2D(1920.0, 1080.0);

	FGeometry() = default;
	explicit FGeometry(const FVector2D& InSize) : LocalSize(InSize) {}
	const FVector2D& GetLocalSize() const { return LocalSize; }
};
