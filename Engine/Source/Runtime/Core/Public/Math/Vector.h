#pragma once

// FVector: a 3D vector of doubles. The world is left-handed with Z up: X forward, Y right, Z up.

#include "CoreTypes.h"
#include "Math/MathUtility.h"
#include "Math/Vector2D.h"
#include "Containers/StringType.h"

struct FRotator;
struct FQuat;

struct FVector
{
	double X = 0.0;
	double Y = 0.0;
	double Z = 0.0;

	static const FVector ZeroVector;
	static const FVector OneVector;
	static const FVector UpVector;       // (0, 0, 1)
	static const FVector DownVector;     // (0, 0, -1)
	static const FVector ForwardVector;  // (1, 0, 0)
	static const FVector BackwardVector; // (-1, 0, 0)
	static const FVector RightVector;    // (0, 1, 0)
	static const FVector LeftVector;     // (0, -1, 0)
	static const FVector XAxisVector;
	static const FVector YAxisVector;
	static const FVector ZAxisVector;

	constexpr FVector() = default;
	constexpr explicit FVector(double InF) : X(InF), Y(InF), Z(InF) {}
	constexpr FVector(double InX, double InY, double InZ) : X(InX), Y(InY), Z(InZ) {}
	constexpr explicit FVector(const FVector2D& V, double InZ) : X(V.X), Y(V.Y), Z(InZ) {}
	constexpr explicit FVector(FIntPoint P) : X(P.X), Y(P.Y), Z(0.0) {}

	double& operator[](int32 Index)
	{
		check(Index >= 0 && Index < 3);
		return Index == 0 ? X : (Index == 1 ? Y : Z);
	}
	double operator[](int32 Index) const
	{
		check(Index >= 0 && Index < 3);
		return Index == 0 ? X : (Index == 1 ? Y : Z);
	}
	double& Component(int32 Index) { return (*this)[Index]; }
	double Component(int32 Index) const { return (*this)[Index]; }

	constexpr FVector operator+(const FVector& V) const { return FVector(X + V.X, Y + V.Y, Z + V.Z); }
	constexpr FVector operator-(const FVector& V) const { return FVector(X - V.X, Y - V.Y, Z - V.Z); }
	constexpr FVector operator*(const FVector& V) const { return FVector(X * V.X, Y * V.Y, Z * V.Z); }
	constexpr FVector operator/(const FVector& V) const { return FVector(X / V.X, Y / V.Y, Z / V.Z); }
	constexpr FVector operator+(double Bias) const { return FVector(X + Bias, Y + Bias, Z + Bias); }
	constexpr FVector operator-(double Bias) const { return FVector(X - Bias, Y - Bias, Z - Bias); }
	constexpr FVector operator*(double Scale) const { return FVector(X * Scale, Y * Scale, Z * Scale); }
	FVector operator/(double Scale) const
	{
		const double RScale = 1.0 / Scale;
		return FVector(X * RScale, Y * RScale, Z * RScale);
	}
	constexpr FVector operator-() const { return FVector(-X, -Y, -Z); }
	FVector& operator+=(const FVector& V) { return *this = *this + V; }
	FVector& operator-=(const FVector& V) { return *this = *this - V; }
	FVector& operator*=(const FVector& V) { return *this = *this * V; }
	FVector& operator/=(const FVector& V) { return *this = *this / V; }
	FVector& operator*=(double Scale) { return *this = *this * Scale; }
	FVector& operator/=(double Scale) { return *this = *this / Scale; }
	// Dot product.
	constexpr double operator|(const FVector& V) const { return X * V.X + Y * V.Y + Z * V.Z; }
	// Cross product: X ^ Y = Z, Y ^ Z = X, Z ^ X = Y.
	constexpr FVector operator^(const FVector& V) const
	{
		return FVector(Y * V.Z - Z * V.Y, Z * V.X - X * V.Z, X * V.Y - Y * V.X);
	}

	// Exact comparison; use Equals for a tolerance.
	constexpr bool operator==(const FVector& V) const { return X == V.X && Y == V.Y && Z == V.Z; }
	constexpr bool operator!=(const FVector& V) const { return !(*this == V); }
	bool Equals(const FVector& V, double Tolerance = VN_KINDA_SMALL_NUMBER) const
	{
		return FMath::Abs(X - V.X) <= Tolerance && FMath::Abs(Y - V.Y) <= Tolerance && FMath::Abs(Z - V.Z) <= Tolerance;
	}
	bool AllComponentsEqual(double Tolerance = VN_KINDA_SMALL_NUMBER) const
	{
		return FMath::Abs(X - Y) <= Tolerance && FMath::Abs(X - Z) <= Tolerance && FMath::Abs(Y - Z) <= Tolerance;
	}

	static constexpr double DotProduct(const FVector& A, const FVector& B) { return A | B; }
	static constexpr FVector CrossProduct(const FVector& A, const FVector& B) { return A ^ B; }
	static double Dist(const FVector& A, const FVector& B) { return (B - A).Size(); }
	static double Distance(const FVector& A, const FVector& B) { return Dist(A, B); }
	static double DistSquared(const FVector& A, const FVector& B) { return (B - A).SizeSquared(); }
	// Distances ignoring Z.
	static double Dist2D(const FVector& A, const FVector& B) { return (B - A).Size2D(); }
	static double DistXY(const FVector& A, const FVector& B) { return Dist2D(A, B); }
	static double DistSquared2D(const FVector& A, const FVector& B) { return (B - A).SizeSquared2D(); }
	static double DistSquaredXY(const FVector& A, const FVector& B) { return DistSquared2D(A, B); }
	static FVector Max(const FVector& A, const FVector& B) { return A.ComponentMax(B); }
	static FVector Min(const FVector& A, const FVector& B) { return A.ComponentMin(B); }
	// V with its part along the unit PlaneNormal removed.
	static FVector VectorPlaneProject(const FVector& V, const FVector& PlaneNormal) { return V - V.ProjectOnToNormal(PlaneNormal); }

	constexpr double SizeSquared() const { return X * X + Y * Y + Z * Z; }
	double Size() const { return FMath::Sqrt(SizeSquared()); }
	double Length() const { return Size(); }
	constexpr double SizeSquared2D() const { return X * X + Y * Y; }
	double Size2D() const { return FMath::Sqrt(SizeSquared2D()); }
	constexpr bool IsZero() const { return X == 0.0 && Y == 0.0 && Z == 0.0; }
	bool IsNearlyZero(double Tolerance = VN_KINDA_SMALL_NUMBER) const
	{
		return FMath::Abs(X) <= Tolerance && FMath::Abs(Y) <= Tolerance && FMath::Abs(Z) <= Tolerance;
	}
	bool IsNormalized() const { return FMath::Abs(1.0 - SizeSquared()) < VN_THRESH_VECTOR_NORMALIZED; }
	bool IsUnit(double LengthSquaredTolerance = VN_KINDA_SMALL_NUMBER) const
	{
		return FMath::Abs(1.0 - SizeSquared()) < LengthSquaredTolerance;
	}
	bool ContainsNaN() const { return !FMath::IsFinite(X) || !FMath::IsFinite(Y) || !FMath::IsFinite(Z); }

	// Normalises in place when the squared length exceeds Tolerance; otherwise leaves the
	// vector alone and returns false.
	bool Normalize(double Tolerance = VN_SMALL_NUMBER)
	{
		const double SquareSum = SizeSquared();
		if (SquareSum > Tolerance)
		{
			*this *= FMath::InvSqrt(SquareSum);
			return true;
		}
		return false;
	}
	// Unit length copy, or zero when the squared length is below Tolerance.
	FVector GetSafeNormal(double Tolerance = VN_SMALL_NUMBER) const
	{
		const double SquareSum = SizeSquared();
		if (SquareSum == 1.0)
		{
			return *this;
		}
		if (SquareSum < Tolerance)
		{
			return ZeroVector;
		}
		return *this * FMath::InvSqrt(SquareSum);
	}
	// Unit length copy of the XY part with Z = 0, or zero when that part is too short.
	FVector GetSafeNormal2D(double Tolerance = VN_SMALL_NUMBER) const
	{
		const double SquareSum = SizeSquared2D();
		if (SquareSum == 1.0)
		{
			return FVector(X, Y, 0.0);
		}
		if (SquareSum < Tolerance)
		{
			return ZeroVector;
		}
		const double Scale = FMath::InvSqrt(SquareSum);
		return FVector(X * Scale, Y * Scale, 0.0);
	}
	// Divides by the length without checking it.
	FVector GetUnsafeNormal() const { return *this * FMath::InvSqrt(SizeSquared()); }
	// Unit direction and length in one go; a zero vector gives zero and 0.
	void ToDirectionAndLength(FVector& OutDir, double& OutLength) const
	{
		OutLength = Size();
		OutDir = (OutLength > VN_SMALL_NUMBER) ? *this * (1.0 / OutLength) : ZeroVector;
	}

	FVector GetAbs() const { return FVector(FMath::Abs(X), FMath::Abs(Y), FMath::Abs(Z)); }
	double GetMax() const { return FMath::Max3(X, Y, Z); }
	double GetMin() const { return FMath::Min3(X, Y, Z); }
	double GetAbsMax() const { return FMath::Max3(FMath::Abs(X), FMath::Abs(Y), FMath::Abs(Z)); }
	double GetAbsMin() const { return FMath::Min3(FMath::Abs(X), FMath::Abs(Y), FMath::Abs(Z)); }
	FVector ComponentMin(const FVector& V) const { return FVector(FMath::Min(X, V.X), FMath::Min(Y, V.Y), FMath::Min(Z, V.Z)); }
	FVector ComponentMax(const FVector& V) const { return FVector(FMath::Max(X, V.X), FMath::Max(Y, V.Y), FMath::Max(Z, V.Z)); }
	// Same direction, length at most MaxSize (a MaxSize below the small number gives zero).
	FVector GetClampedToMaxSize(double MaxSize) const
	{
		if (MaxSize < VN_KINDA_SMALL_NUMBER)
		{
			return ZeroVector;
		}
		const double VSq = SizeSquared();
		if (VSq > MaxSize * MaxSize)
		{
			return *this * (MaxSize * FMath::InvSqrt(VSq));
		}
		return *this;
	}
	// Same direction, length within [Min, Max].
	FVector GetClampedToSize(double MinSize, double MaxSize) const
	{
		double VecSize;
		FVector VecDir;
		ToDirectionAndLength(VecDir, VecSize);
		return VecDir * FMath::Clamp(VecSize, MinSize, MaxSize);
	}
	// Each component clamped to [-Radius, Radius].
	FVector BoundToCube(double Radius) const
	{
		return FVector(FMath::Clamp(X, -Radius, Radius), FMath::Clamp(Y, -Radius, Radius), FMath::Clamp(Z, -Radius, Radius));
	}
	FVector ProjectOnTo(const FVector& A) const { return A * ((*this | A) / (A | A)); }
	FVector ProjectOnToNormal(const FVector& Normal) const { return Normal * (*this | Normal); }
	// Cosine of the angle between the XY parts of this and B.
	double CosineAngle2D(const FVector& B) const
	{
		const FVector A2 = GetSafeNormal2D();
		const FVector B2 = B.GetSafeNormal2D();
		return A2 | B2;
	}
	// Heading of the XY part in radians, from X toward Y.
	double HeadingAngle() const { return FMath::Atan2(Y, X); }

	// The rotator whose forward is this direction: yaw from X toward Y, pitch up from the XY
	// plane, no roll. The zero vector gives the zero rotator.
	FRotator Rotation() const;
	FRotator ToOrientationRotator() const;
	FQuat ToOrientationQuat() const;

	// "X=1.000 Y=2.000 Z=3.000"
	FString ToString() const;
	// "V(X=1.00, Y=2.00, Z=3.00)"
	FString ToCompactString() const;
	// Reads the ToString form back; false (and unchanged) unless X=, Y= and Z= are all there.
	bool InitFromString(const FString& InSourceString);
};

inline constexpr FVector operator*(double Scale, const FVector& V)
{
	return V * Scale;
}

inline const FVector FVector::ZeroVector(0.0, 0.0, 0.0);
inline const FVector FVector::OneVector(1.0, 1.0, 1.0);
inline const FVector FVector::UpVector(0.0, 0.0, 1.0);
inline const FVector FVector::DownVector(0.0, 0.0, -1.0);
inline const FVector FVector::ForwardVector(1.0, 0.0, 0.0);
inline const FVector FVector::BackwardVector(-1.0, 0.0, 0.0);
inline const FVector FVector::RightVector(0.0, 1.0, 0.0);
inline const FVector FVector::LeftVector(0.0, -1.0, 0.0);
inline const FVector FVector::XAxisVector(1.0, 0.0, 0.0);
inline const FVector FVector::YAxisVector(0.0, 1.0, 0.0);
inline const FVector FVector::ZAxisVector(0.0, 0.0, 1.0);

inline FVector2D::FVector2D(const FVector& V) : X(V.X), Y(V.Y) {}
