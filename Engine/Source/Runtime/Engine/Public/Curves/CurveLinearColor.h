#pragma once

#include "CoreMinimal.h"
#include "UObject/Object.h"
#include "Curves/RichCurve.h"
#include "CurveLinearColor.generated.h"

// A colour over time, one curve per channel: {"Class": "CurveLinearColor", "R": [[0, 1]], "G": ...,
// "B": ..., "A": ...}. A channel without keys reads 0 (alpha: 1).
UCLASS()
class UCurveLinearColor : public UObject
{
	GENERATED_BODY()

public:
	// R, G, B, A.
	FRichCurve FloatCurves[4];

	UFUNCTION(BlueprintCallable)
	FLinearColor GetUnadjustedLinearColorValue(float InTime) const;
	// No colour adjustments are kept, so this is the unadjusted value.
	UFUNCTION(BlueprintCallable)
	FLinearColor GetLinearColorValue(float InTime) const { return GetUnadjustedLinearColorValue(InTime); }
};
