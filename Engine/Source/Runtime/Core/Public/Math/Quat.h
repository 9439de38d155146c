#pragma once

// FQuat: a rotation as a unit quaternion (X, Y, Z vector part, W scalar part). A * B is the
// rotation that applies B first, then A. Q and -Q are the same rotation.

#include "CoreTypes.h"
#include "Math/MathUtility.h"
#include "Math/Vector.h"
#include "Containers/StringType.h"

struct FRotator;
struct FMatrix;

struct FQuat
{
	double X = 0.0;
	double Y = 0.0;
	double Z = 0.0;
	double W = 1.0;

	static const FQuat Identity;

	// The identity rotation.
	constexpr FQuat() = default;
	constexpr FQuat(double InX, double InY, double InZ, double InW) : X(InX), Y(InY), Z(InZ), W(InW) {}
	explicit FQuat(const FRotator& R);
	// A rotation from a matrix's rotation part (scale is removed first); a matrix with a
	// zero axis gives the identity.
	explicit FQuat(const FMatrix& M);
	// Turns AngleRad about the unit Axis: about Z, X goes toward Y for positive angles.
	FQuat(const FVector& Axis, double AngleRad)
	{
		double S, C;
		FMath::SinCos(&S, &C, 0.5 * AngleRad);
		X = S * Axis.X;
		Y = S * Axis.Y;
		Z = S * Axis.Z;
		W = C;
	}

	// Composition: (A * B).RotateVector(V) == A.RotateVector(B.RotateVector(V)).
	constexpr FQuat operator*(const FQuat& Q) const
	{
		return FQuat(W * Q.X + X * Q.W + Y * Q.Z - Z * Q.Y, W * Q.Y - X * Q.Z + Y * Q.W + Z * Q.X,
					 W * Q.Z + X * Q.Y - Y * Q.X + Z * Q.W, W * Q.W - X * Q.X - Y * Q.Y - Z * Q.Z);
	}
	FQuat& operator*=(const FQuat& Q) { return *this = *this * Q; }
	FVector operator*(const FVector& V) const { return RotateVector(V); }
	constexpr FQuat operator*(double Scale) const { return FQuat(X * Scale, Y * Scale, Z * Scale, W * Scale); }
	FQuat operator/(double Scale) const
	{
		const double Recip = 1.0 / Scale;
		return *this * Recip;
	}
	constexpr FQuat operator+(const FQuat& Q) const { return FQuat(X + Q.X, Y + Q.Y, Z + Q.Z, W + Q.W); }
	constexpr FQuat operator-(const FQuat& Q) const { return FQuat(X - Q.X, Y - Q.Y, Z - Q.Z, W - Q.W); }
	constexpr FQuat operator-() const { return FQuat(-X, -Y, -Z, -W); }
	// 4D dot product.
	constexpr double operator|(const FQuat& Q) const { return X * Q.X + Y * Q.Y + Z * Q.Z + W * Q.W; }
	// Exact comparison of the components; use Equals for "same rotation".
	constexpr bool operator==(const FQuat& Q) const { return X == Q.X && Y == Q.Y && Z == Q.Z && W == Q.W; }
	constexpr bool operator!=(const FQuat& Q) const { return !(*this == Q); }
	// Same rotation within Tolerance per component, with Q and -Q counted as equal.
	bool Equals(const FQuat& Q, double Tolerance = VN_KINDA_SMALL_NUMBER) const
	{
		return (FMath::Abs(X - Q.X) <= Tolerance && FMath::Abs(Y - Q.Y) <= Tolerance && FMath::Abs(Z - Q.Z) <= Tolerance &&
				FMath::Abs(W - Q.W) <= Tolerance) ||
			   (FMath::Abs(X + Q.X) <= Tolerance && FMath::Abs(Y + Q.Y) <= Tolerance && FMath::Abs(Z + Q.Z) <= Tolerance &&
				FMath::Abs(W + Q.W) <= Tolerance);
	}
	bool IsIdentity(double Tolerance = VN_SMALL_NUMBER) const { return Equals(Identity, Tolerance); }

	constexpr double SizeSquared() const { return X * X + Y * Y + Z * Z + W * W; }
	double Size() const { return FMath::Sqrt(SizeSquared()); }
	bool IsNormalized() const { return FMath::Abs(1.0 - SizeSquared()) < VN_THRESH_QUAT_NORMALIZED; }
	bool ContainsNaN() const
	{
		return !FMath::IsFinite(X) || !FMath::IsFinite(Y) || !FMath::IsFinite(Z) || !FMath::IsFinite(W);
	}
	// Scales to unit length; a quaternion too short for that becomes the identity.
	void Normalize(double Tolerance = VN_SMALL_NUMBER)
	{
		const double SquareSum = SizeSquared();
		if (SquareSum >= Tolerance)
		{
			*this = *this * FMath::InvSqrt(SquareSum);
		}
		else
		{
			*this = Identity;
		}
	}
	FQuat GetNormalized(double Tolerance = VN_SMALL_NUMBER) const
	{
		FQuat Result(*this);
		Result.Normalize(Tolerance);
		return Result;
	}
	// The opposite rotation (the conjugate; the quaternion is expected to be normalised).
	constexpr FQuat Inverse() const { return FQuat(-X, -Y, -Z, W); }

	FVector RotateVector(const FVector& V) const
	{
		// V + 2W (Q x V) + 2 Q x (Q x V), with Q the vector part.
		const FVector Q(X, Y, Z);
		const FVector T = 2.0 * (Q ^ V);
		return V + (W * T) + (Q ^ T);
	}
	FVector UnrotateVector(const FVector& V) const
	{
		const FVector Q(-X, -Y, -Z);
		const FVector T = 2.0 * (Q ^ V);
		return V + (W * T) + (Q ^ T);
	}

	FVector GetAxisX() const { return RotateVector(FVector(1.0, 0.0, 0.0)); }
	FVector GetAxisY() const { return RotateVector(FVector(0.0, 1.0, 0.0)); }
	FVector GetAxisZ() const { return RotateVector(FVector(0.0, 0.0, 1.0)); }
	FVector GetForwardVector() const { return GetAxisX(); }
	FVector GetRightVector() const { return GetAxisY(); }
	FVector GetUpVector() const { return GetAxisZ(); }
	FVector Vector() const { return GetAxisX(); }

	// Rotation angle in radians, [0, 2 PI].
	double GetAngle() const { return 2.0 * FMath::Acos(W); }
	// Unit rotation axis; X when there is no rotation.
	FVector GetRotationAxis() const
	{
		const double SquareSum = X * X + Y * Y + Z * Z;
		if (SquareSum < VN_SMALL_NUMBER)
		{
			return FVector(1.0, 0.0, 0.0);
		}
		const double Scale = FMath::InvSqrt(SquareSum);
		return FVector(X * Scale, Y * Scale, Z * Scale);
	}
	void ToAxisAndAngle(FVector& Axis, double& Angle) const
	{
		Angle = GetAngle();
		Axis = GetRotationAxis();
	}
	// Smallest angle in radians that turns this rotation into Q.
	double AngularDistance(const FQuat& Q) const
	{
		const double InnerProd = *this | Q;
		return FMath::Acos(2.0 * InnerProd * InnerProd - 1.0);
	}

	// A normalised rotator for the same orientation: pitch in [-90, 90], yaw and roll in
	// (-180, 180]. Straight up or down, the heading goes into yaw and roll is (about) zero.
	FRotator Rotator() const;
	// Rotator().Euler(): (Roll, Pitch, Yaw) in degrees.
	FVector Euler() const;
	static FQuat MakeFromEuler(const FVector& Euler);
	FMatrix ToMatrix() const;

	// The shortest rotation that turns direction A into direction B (unit or not).
	static FQuat FindBetweenNormals(const FVector& A, const FVector& B);
	static FQuat FindBetweenVectors(const FVector& A, const FVector& B);
	static FQuat FindBetween(const FVector& A, const FVector& B) { return FindBetweenVectors(A, B); }

	// Spherical interpolation along the shorter arc; the result is normalised.
	static FQuat Slerp(const FQuat& Quat1, const FQuat& Quat2, double Alpha);
	static double Error(const FQuat& Q1, const FQuat& Q2) { return Q1.AngularDistance(Q2) / VN_DOUBLE_PI; }

	// "X=0.000000000 Y=0.000000000 Z=0.000000000 W=1.000000000"
	FString ToString() const;
};

inline constexpr FQuat operator*(double Scale, const FQuat& Q)
{
	return Q * Scale;
}

inline const FQuat FQuat::Identity(0.0, 0.0, 0.0, 1.0);

template <class U>
FQuat FMath::Lerp(const FQuat& A, const FQuat& B, const U& Alpha)
{
	return FQuat::Slerp(A, B, double(Alpha));
}

#include "Math/Rotator.h"
