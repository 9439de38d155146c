/*
 * Stateless steps that reshape an action value before its triggers see it. Each builds its result
 * with the incoming value type, so axes that type lacks are dropped again afterwards.
 */
#include "InputModifiers.h"

FInputActionValue UInputModifierNegate::ModifyRaw(const FInputActionValue& Value, float DeltaTime) const
{
	const FVector& V = Value.GetRaw();
	return FInputActionValue(Value.GetValueType(), FVector(bX ? -V.X : V.X, bY ? -V.Y : V.Y, bZ ? -V.Z : V.Z));
}

FInputActionValue UInputModifierSwizzleAxis::ModifyRaw(const FInputActionValue& Value, float DeltaTime) const
{
	const FVector& V = Value.GetRaw();
	FVector Out = V;
	// The letters name the source axes of X, Y and Z in turn: YZX turns (1, 2, 3) into (2, 3, 1).
	// With YXZ, a key reading (1, 0, 0) drives Y of a two-axis action.
	switch (Order)
	{
	case EInputAxisSwizzle::YXZ:
		Out = FVector(V.Y, V.X, V.Z);
		break;
	case EInputAxisSwizzle::ZYX:
		Out = FVector(V.Z, V.Y, V.X);
		break;
	case EInputAxisSwizzle::XZY:
		Out = FVector(V.X, V.Z, V.Y);
		break;
	case EInputAxisSwizzle::YZX:
		Out = FVector(V.Y, V.Z, V.X);
		break;
	case EInputAxisSwizzle::ZXY:
		Out = FVector(V.Z, V.X, V.Y);
		break;
	}
	return FInputActionValue(Value.GetValueType(), Out);
}

namespace
{
	// 0 below Lower, then a straight line up to 1 at Upper, 1 beyond.
	double Rescale(double Magnitude, double Lower, double Upper)
	{
		if (Magnitude < Lower)
		{
			return 0.0;
		}
		// Avoids dividing by zero when the thresholds meet; the ramp becomes a step at Lower.
		if (Upper <= Lower)
		{
			return 1.0;
		}
		return FMath::Clamp((Magnitude - Lower) / (Upper - Lower), 0.0, 1.0);
	}
}

FInputActionValue UInputModifierDeadZone::ModifyRaw(const FInputActionValue& Value, float DeltaTime) const
{
	const FVector& V = Value.GetRaw();
	const double Lower = double(LowerThreshold);
	const double Upper = double(UpperThreshold);
	if (Type == EDeadZoneType::Axial)
	{
		// Rescales the size and restores the sign: with thresholds 0.2 and 1, -0.6 becomes -0.5.
		auto Axis = [&](double A) { return A < 0.0 ? -Rescale(-A, Lower, Upper) : Rescale(A, Lower, Upper); };
		return FInputActionValue(Value.GetValueType(), FVector(Axis(V.X), Axis(V.Y), Axis(V.Z)));
	}
	const double Magnitude = V.Size();
	// A zero vector has no direction, and the division below needs a nonzero length.
	if (Magnitude == 0.0)
	{
		return Value;
	}
	// Changes the length but not the direction: with 0.2 and 1, (0.3, 0.4) has length 0.5,
	// rescaled to 0.375, giving (0.225, 0.3).
	return FInputActionValue(Value.GetValueType(), V * (Rescale(Magnitude, Lower, Upper) / Magnitude));
}

FInputActionValue UInputModifierScalar::ModifyRaw(const FInputActionValue& Value, float DeltaTime) const
{
	const FVector& V = Value.GetRaw();
	return FInputActionValue(Value.GetValueType(), FVector(V.X * Scalar.X, V.Y * Scalar.Y, V.Z * Scalar.Z));
}
