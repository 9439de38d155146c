#pragma once

// FTransform: scale, then rotation, then translation. A * B applies A first, then B, so a
// child's world transform is Relative * ParentWorld. Positive scale, uniform or not, is
// supported; shear from non-uniform scale under rotation is not represented.

#include "CoreTypes.h"
#include "Math/MathUtility.h"
#include "Math/Vector.h"
#include "Math/Rotator.h"
#include "Math/Quat.h"
#include "Math/Matrix.h"
#include "Containers/StringType.h"

struct FTransform
{
	static const FTransform Identity;

	FTransform() = default;
	explicit FTransform(const FVector& InTranslation) : Translation(InTranslation) {}
	explicit FTransform(const FQuat& InRotation) : Rotation(InRotation) {}
	explicit FTransform(const FRotator& InRotation) : Rotation(InRotation) {}
	FTransform(const FQuat& InRotation, const FVector& InTranslation, const FVector& InScale3D = FVector::OneVector)
		: Rotation(InRotation), Translation(InTranslation), Scale3D(InScale3D)
	{
	}
	FTransform(const FRotator& InRotation, const FVector& InTranslation, const FVector& InScale3D = FVector::OneVector)
		: Rotation(InRotation), Translation(InTranslation), Scale3D(InScale3D)
	{
	}
	// From a matrix without shear: the row lengths become the scale.
	explicit FTransform(const FMatrix& InMatrix);

	// A first, then B.
	FTransform operator*(const FTransform& Other) const;
	FTransform& operator*=(const FTransform& Other) { return *this = *this * Other; }
	FTransform operator*(const FQuat& Other) const { return *this * FTransform(Other); }

	// The transform that undoes this one (exact for uniform scale).
	FTransform Inverse() const;
	// This transform seen from Other's space: the R with R * Other == *this.
	FTransform GetRelativeTransform(const FTransform& Other) const;
	// Other seen from this transform's space.
	FTransform GetRelativeTransformReverse(const FTransform& Other) const { return Other.GetRelativeTransform(*this); }
	void SetToRelativeTransform(const FTransform& ParentTransform) { *this = GetRelativeTransform(ParentTransform); }

	FVector TransformPosition(const FVector& V) const { return Rotation.RotateVector(Scale3D * V) + Translation; }
	FVector TransformPositionNoScale(const FVector& V) const { return Rotation.RotateVector(V) + Translation; }
	FVector TransformVector(const FVector& V) const { return Rotation.RotateVector(Scale3D * V); }
	FVector TransformVectorNoScale(const FVector& V) const { return Rotation.RotateVector(V); }
	FVector InverseTransformPosition(const FVector& V) const
	{
		return Rotation.UnrotateVector(V - Translation) * GetSafeScaleReciprocal(Scale3D);
	}
	FVector InverseTransformPositionNoScale(const FVector& V) const { return Rotation.UnrotateVector(V - Translation); }
	FVector InverseTransformVector(const FVector& V) const { return Rotation.UnrotateVector(V) * GetSafeScaleReciprocal(Scale3D); }
	FVector InverseTransformVectorNoScale(const FVector& V) const { return Rotation.UnrotateVector(V); }
	FQuat TransformRotation(const FQuat& Q) const { return Rotation * Q; }
	FQuat InverseTransformRotation(const FQuat& Q) const { return Rotation.Inverse() * Q; }

	bool Equals(const FTransform& Other, double Tolerance = VN_KINDA_SMALL_NUMBER) const
	{
		return Rotation.Equals(Other.Rotation, Tolerance) && Translation.Equals(Other.Translation, Tolerance) &&
			   Scale3D.Equals(Other.Scale3D, Tolerance);
	}
	bool EqualsNoScale(const FTransform& Other, double Tolerance = VN_KINDA_SMALL_NUMBER) const
	{
		return Rotation.Equals(Other.Rotation, Tolerance) && Translation.Equals(Other.Translation, Tolerance);
	}
	bool IsRotationNormalized() const { return Rotation.IsNormalized(); }
	void NormalizeRotation() { Rotation.Normalize(); }
	bool ContainsNaN() const { return Rotation.ContainsNaN() || Translation.ContainsNaN() || Scale3D.ContainsNaN(); }

	FVector GetLocation() const { return Translation; }
	void SetLocation(const FVector& V) { Translation = V; }
	FVector GetTranslation() const { return Translation; }
	void SetTranslation(const FVector& V) { Translation = V; }
	void AddToTranslation(const FVector& Delta) { Translation += Delta; }
	FQuat GetRotation() const { return Rotation; }
	void SetRotation(const FQuat& Q) { Rotation = Q; }
	FRotator Rotator() const { return Rotation.Rotator(); }
	FVector GetScale3D() const { return Scale3D; }
	void SetScale3D(const FVector& S) { Scale3D = S; }
	void SetComponents(const FQuat& InRotation, const FVector& InTranslation, const FVector& InScale3D)
	{
		Rotation = InRotation;
		Translation = InTranslation;
		Scale3D = InScale3D;
	}
	void SetIdentity() { *this = FTransform(); }
	double GetMaximumAxisScale() const { return Scale3D.GetAbsMax(); }
	double GetMinimumAxisScale() const { return Scale3D.GetAbsMin(); }

	// World direction of a local axis, unit length or scaled by that axis's scale.
	FVector GetUnitAxis(EAxis::Type Axis) const;
	FVector GetScaledAxis(EAxis::Type Axis) const;

	FMatrix ToMatrixWithScale() const;
	FMatrix ToMatrixNoScale() const;

	// Componentwise 1 / S, with 0 where |S| is at most Tolerance.
	static FVector GetSafeScaleReciprocal(const FVector& S, double Tolerance = VN_SMALL_NUMBER);

	// "TX,TY,TZ|Pitch,Yaw,Roll|SX,SY,SZ"
	FString ToString() const;

private:
	// Reflection reads and writes the parts by address.
	friend struct FCoreStructsAccess;
	FQuat Rotation = FQuat::Identity;
	FVector Translation = FVector::ZeroVector;
	FVector Scale3D = FVector::OneVector;
};

inline const FTransform FTransform::Identity{};
