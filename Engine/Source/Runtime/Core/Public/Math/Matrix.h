#pragma once

// FMatrix: a 4x4 matrix of doubles used with row vectors: a point P maps to P * M, so the
// rows 0..2 are the images of the X, Y and Z axes and row 3 is the translation. A * B applies
// A first, then B.

#include "CoreTypes.h"
#include "Math/MathUtility.h"
#include "Math/Vector.h"
#include "Math/Rotator.h"
#include "Math/Quat.h"

struct FMatrix
{
	double M[4][4] = {{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 1}};

	static const FMatrix Identity;

	// The identity.
	constexpr FMatrix() = default;
	// Rows from three axes and an origin (the fourth column is 0, 0, 0, 1).
	FMatrix(const FVector& InX, const FVector& InY, const FVector& InZ, const FVector& InW)
	{
		SetRow(0, InX, 0.0);
		SetRow(1, InY, 0.0);
		SetRow(2, InZ, 0.0);
		SetRow(3, InW, 1.0);
	}

	void SetIdentity() { *this = FMatrix(); }

	FMatrix operator*(const FMatrix& Other) const;
	FMatrix& operator*=(const FMatrix& Other) { return *this = *this * Other; }
	FMatrix operator+(const FMatrix& Other) const;
	FMatrix operator*(double Scale) const;
	bool operator==(const FMatrix& Other) const;
	bool operator!=(const FMatrix& Other) const { return !(*this == Other); }
	bool Equals(const FMatrix& Other, double Tolerance = VN_KINDA_SMALL_NUMBER) const;

	// P * M with W = 1: rotates, scales and translates.
	FVector TransformPosition(const FVector& V) const;
	// V * M with W = 0: no translation.
	FVector TransformVector(const FVector& V) const;
	FVector InverseTransformPosition(const FVector& V) const { return Inverse().TransformPosition(V); }
	FVector InverseTransformVector(const FVector& V) const { return Inverse().TransformVector(V); }

	FMatrix GetTransposed() const;
	double Determinant() const;
	// The general inverse; a singular matrix gives the identity.
	FMatrix Inverse() const;
	FMatrix InverseFast() const { return Inverse(); }

	// Row Axis of the 3x3 part, as stored (with scale) or normalised.
	FVector GetScaledAxis(EAxis::Type Axis) const;
	FVector GetUnitAxis(EAxis::Type Axis) const { return GetScaledAxis(Axis).GetSafeNormal(); }
	void GetScaledAxes(FVector& X, FVector& Y, FVector& Z) const
	{
		X = GetScaledAxis(EAxis::X);
		Y = GetScaledAxis(EAxis::Y);
		Z = GetScaledAxis(EAxis::Z);
	}
	void GetUnitAxes(FVector& X, FVector& Y, FVector& Z) const
	{
		X = GetUnitAxis(EAxis::X);
		Y = GetUnitAxis(EAxis::Y);
		Z = GetUnitAxis(EAxis::Z);
	}
	void SetAxis(int32 Index, const FVector& Axis);
	FVector GetOrigin() const { return FVector(M[3][0], M[3][1], M[3][2]); }
	void SetOrigin(const FVector& Origin)
	{
		M[3][0] = Origin.X;
		M[3][1] = Origin.Y;
		M[3][2] = Origin.Z;
	}
	FMatrix ConcatTranslation(const FVector& Translation) const;

	// Length of each axis row.
	FVector GetScaleVector(double Tolerance = VN_SMALL_NUMBER) const;
	// Normalises the axis rows in place (rows shorter than Tolerance are left alone).
	void RemoveScaling(double Tolerance = VN_SMALL_NUMBER);
	FMatrix GetMatrixWithoutScale(double Tolerance = VN_SMALL_NUMBER) const;
	FMatrix RemoveTranslation() const;

	// The orientation of the axis rows, normalised (scale is ignored).
	FRotator Rotator() const;
	FQuat ToQuat() const { return FQuat(*this); }

	bool ContainsNaN() const;

private:
	void SetRow(int32 Row, const FVector& V, double W)
	{
		M[Row][0] = V.X;
		M[Row][1] = V.Y;
		M[Row][2] = V.Z;
		M[Row][3] = W;
	}
};

inline const FMatrix FMatrix::Identity{};
