#pragma once

#include "CoreMinimal.h"
#include "UObject/ObjectMacros.h"
#include "RichCurve.generated.h"

// How a curve goes from a key to the next one.
UENUM()
enum ERichCurveInterpMode
{
	RCIM_Linear,
	RCIM_Constant,
	RCIM_Cubic,
	RCIM_None,
};

USTRUCT()
struct FRichCurveKey
{
	GENERATED_BODY()

	UPROPERTY(EditAnywhere)
	TEnumAsByte<ERichCurveInterpMode> InterpMode = RCIM_Linear;
	UPROPERTY(EditAnywhere)
	float Time = 0.0f;
	UPROPERTY(EditAnywhere)
	float Value = 0.0f;

	FRichCurveKey() = default;
	FRichCurveKey(float InTime, float InValue, ERichCurveInterpMode InMode = RCIM_Linear) : InterpMode(InMode), Time(InTime), Value(InValue) {}
};

// A curve of one number over time.
struct FRealCurve
{
	virtual ~FRealCurve() = default;

	// The value at InTime; a curve without keys gives its own default value if it has one,
	// else InDefaultValue.
	virtual float Eval(float InTime, float InDefaultValue = 0.0f) const = 0;
	virtual int32 GetNumKeys() const = 0;
	bool HasAnyData() const { return GetNumKeys() > 0 || DefaultValue != VN_MAX_FLT_CURVE_UNSET; }

	static constexpr float VN_MAX_FLT_CURVE_UNSET = 3.402823466e+38F;
	// The value of a curve without keys; unset by default.
	float DefaultValue = VN_MAX_FLT_CURVE_UNSET;
};

// Keys in time order. Before the first key and after the last the curve keeps the end key's value;
// between keys it follows the left key's mode: linear, constant (a step) or cubic (smooth, with
// tangents from the neighbouring keys and flat at the ends).
struct FRichCurve : public FRealCurve
{
	TArray<FRichCurveKey> Keys;

	float Eval(float InTime, float InDefaultValue = 0.0f) const override;
	int32 GetNumKeys() const override { return Keys.Num(); }
	// Adds the key in time order (a key at the same time is replaced).
	void AddKey(float InTime, float InValue, ERichCurveInterpMode InMode = RCIM_Linear);
	const TArray<FRichCurveKey>& GetConstRefOfKeys() const { return Keys; }
	void Reset() { Keys.Empty(); }
};
