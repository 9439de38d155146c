/*
 * Stores the parts of a render transform and compares them; the defaults together leave a widget
 * drawn as it was laid out.
 */
#pragma once

#include "CoreMinimal.h"
#include "UObject/ObjectMacros.h"
#include "WidgetTransform.generated.h"

// A widget's render transform: drawn moved, scaled, sheared and turned (degrees) about its pivot,
// without changing its layout.
USTRUCT()
struct FWidgetTransform
{
	GENERATED_BODY()

	UPROPERTY(EditAnywhere)
	FVector2D Translation = FVector2D(0.0, 0.0);
	// One is the neutral scale; zero would shrink the widget to nothing.
	UPROPERTY(EditAnywhere)
	FVector2D Scale = FVector2D(1.0, 1.0);
	UPROPERTY(EditAnywhere)
	FVector2D Shear = FVector2D(0.0, 0.0);
	UPROPERTY(EditAnywhere)
	float Angle = 0.0f;

	FWidgetTransform() = default;
	FWidgetTransform(const FVector2D& InTranslation, const FVector2D& InScale, const FVector2D& InShear, float InAngle)
		: Translation(InTranslation), Scale(InScale), Shear(InShear), Angle(InAngle) {}

	bool IsIdentity() const;
	// All four parts must match exactly, so transforms that look alike can still differ, such as
	// angles 0 and 360.
	bool operator==(const FWidgetTransform& O) const
	{
		return Translation == O.Translation && Scale == O.Scale && Shear == O.Shear && Angle == O.Angle;
	}
	bool operator!=(const FWidgetTransform& O) const { return !(*this == O); }
};
