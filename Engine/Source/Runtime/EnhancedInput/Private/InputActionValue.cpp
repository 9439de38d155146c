/*
 * Keeps action values within their type: both construction and addition pass through KeepAxesOf,
 * which zeroes unused axes.
 */
#include "InputActionValue.h"

namespace
{
	FVector KeepAxesOf(EInputActionValueType Type, const FVector& Raw)
	{
		switch (Type)
		{
		case EInputActionValueType::Boolean:
			// Any nonzero axis counts, so (0, 3, 0) becomes (1, 0, 0).
			return FVector(Raw.IsZero() ? 0.0 : 1.0, 0.0, 0.0);
		case EInputActionValueType::Axis1D:
			return FVector(Raw.X, 0.0, 0.0);
		case EInputActionValueType::Axis2D:
			return FVector(Raw.X, Raw.Y, 0.0);
		case EInputActionValueType::Axis3D:
			break;
		}
		return Raw;
	}
}

FInputActionValue::FInputActionValue(EInputActionValueType Type, const FVector& Raw) : Value(KeepAxesOf(Type, Raw)), ValueType(Type) {}

FInputActionValue& FInputActionValue::operator+=(const FInputActionValue& Other)
{
	// Reapplying the type keeps Boolean sums at 1: 1 + 1 gives 2, then 1.
	Value = KeepAxesOf(ValueType, Value + Other.Value);
	return *this;
}
