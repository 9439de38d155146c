#pragma once

#include "CoreMinimal.h"
#include "UObject/Object.h"
#include "Curves/RichCurve.h"
#include "CurveFloat.generated.h"

// A curve asset of one number: {"Class": "CurveFloat", "Keys": [[0, 0], [1, 2]], "Interp": "Cubic"}.
UCLASS()
class UCurveFloat : public UObject
{
	GENERATED_BODY()

public:
	FRichCurve FloatCurve;

	UFUNCTION(BlueprintCallable)
	float GetFloatValue(float InTime) const { return FloatCurve.Eval(InTime); }
};
