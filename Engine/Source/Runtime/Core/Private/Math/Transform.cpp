/*
 * Keeps a transform as separate rotation, translation and per-axis scale, and composes, inverts
 * and converts it to and from matrices. Points are scaled first, then rotated, then moved, and the
 * operations here follow that order. Inverse and GetRelativeTransform both divide by scale through
 * GetSafeScaleReciprocal, so an axis with almost no scale collapses to 0 instead of blowing up.
 */
#include "Math/Transform.h"
#include "Math/RotationMatrix.h"
#include "MathText.h"

FTransform::FTransform(const FMatrix& InMatrix)
{
	Scale3D = InMatrix.GetScaleVector();
	Rotation = FQuat(InMatrix);
	Translation = InMatrix.GetOrigin();
}

FTransform FTransform::operator*(const FTransform& Other) const
{
	// This first, then Other: scale, rotate and move this translation into Other's frame.
	FTransform Result;
	// In a quaternion product the right operand acts first, the reverse of the matrix order.
	Result.Rotation = Other.Rotation * Rotation;
	Result.Scale3D = Scale3D * Other.Scale3D;
	Result.Translation = Other.Rotation.RotateVector(Other.Scale3D * Translation) + Other.Translation;
	return Result;
}

FTransform FTransform::Inverse() const
{
	// Chosen so that Inverse().TransformPosition(P) == InverseTransformPosition(P) at the
	// origin always, and everywhere for uniform scale.
	FTransform Result;
	Result.Rotation = Rotation.Inverse();
	Result.Scale3D = GetSafeScaleReciprocal(Scale3D);
	Result.Translation = InverseTransformPosition(FVector::ZeroVector);
	return Result;
}

FTransform FTransform::GetRelativeTransform(const FTransform& Other) const
{
	const FVector SafeRecipScale = GetSafeScaleReciprocal(Other.Scale3D);
	const FQuat InverseRot = Other.Rotation.Inverse();
	FTransform Result;
	Result.Scale3D = Scale3D * SafeRecipScale;
	Result.Rotation = InverseRot * Rotation;
	// Undoes Other's move, rotation and scale in that order. With no rotation, translation 10
	// relative to an Other at 4 with scale 2 gives (10 - 4) / 2 = 3.
	Result.Translation = InverseRot.RotateVector(Translation - Other.Translation) * SafeRecipScale;
	return Result;
}

FVector FTransform::GetUnitAxis(EAxis::Type Axis) const
{
	switch (Axis)
	{
	case EAxis::X:
		return Rotation.GetAxisX();
	case EAxis::Y:
		return Rotation.GetAxisY();
	case EAxis::Z:
		return Rotation.GetAxisZ();
	default:
		return FVector::ZeroVector;
	}
}

FVector FTransform::GetScaledAxis(EAxis::Type Axis) const
{
	switch (Axis)
	{
	case EAxis::X:
		return Rotation.GetAxisX() * Scale3D.X;
	case EAxis::Y:
		return Rotation.GetAxisY() * Scale3D.Y;
	case EAxis::Z:
		return Rotation.GetAxisZ() * Scale3D.Z;
	default:
		return FVector::ZeroVector;
	}
}

FMatrix FTransform::ToMatrixWithScale() const
{
	FMatrix Result = FQuatRotationTranslationMatrix(Rotation, Translation);
	for (int32 Row = 0; Row < 3; ++Row)
	{
		for (int32 Col = 0; Col < 3; ++Col)
		{
			// Each axis row takes its own factor, which applies scale before rotation. Row 3 is
			// outside the loop, so translation stays unscaled.
			Result.M[Row][Col] *= Scale3D[Row];
		}
	}
	return Result;
}

FMatrix FTransform::ToMatrixNoScale() const
{
	return FQuatRotationTranslationMatrix(Rotation, Translation);
}

FVector FTransform::GetSafeScaleReciprocal(const FVector& S, double Tolerance)
{
	FVector Result;
	for (int32 I = 0; I < 3; ++I)
	{
		// Scale (2, 0, -4) gives (0.5, 0, -0.25).
		Result[I] = (FMath::Abs(S[I]) <= Tolerance) ? 0.0 : 1.0 / S[I];
	}
	return Result;
}

FString FTransform::ToString() const
{
	const FRotator R = Rotator();
	return MathText::Format("%f,%f,%f|%f,%f,%f|%f,%f,%f", Translation.X, Translation.Y, Translation.Z, R.Pitch, R.Yaw, R.Roll,
							Scale3D.X, Scale3D.Y, Scale3D.Z);
}
