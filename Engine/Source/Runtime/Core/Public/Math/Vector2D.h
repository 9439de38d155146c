/*
 * Works on pairs by value: the arithmetic returns new vectors, while the compound assignments and
 * Normalize change the vector itself. The named static functions are thin layers over the
 * operators and size methods, so a change to SizeSquared also reaches Size, both distances and
 * GetSafeNormal. The constructors and arithmetic let NaN and infinity through; ContainsNaN tests
 * for them.
 */
#pragma once

// FVector2D: a 2D vector of doubles, for screen positions, ranges and planar maths.

#include "CoreTypes.h"
#include "Math/MathUtility.h"
#include "Math/IntPoint.h"
#include "Containers/StringType.h"

struct FVector;

struct FVector2D
{
	double X = 0.0;
	double Y = 0.0;

	static const FVector2D ZeroVector; // (0, 0)
	static const FVector2D UnitVector; // (1, 1)
	static const FVector2D Unit45Deg;  // (1, 1) / sqrt(2)

	constexpr FVector2D() = default;
	// Explicit, so a lone number does not turn into a vector unasked; it fills both axes, 2 giving
	// (2, 2).
	constexpr explicit FVector2D(double InF) : X(InF), Y(InF) {}
	constexpr FVector2D(double InX, double InY) : X(InX), Y(InY) {}
	constexpr FVector2D(FIntPoint InPos) : X(InPos.X), Y(InPos.Y) {}
	// Drops Z (defined in Vector.h).
	explicit FVector2D(const FVector& V);

	double& operator[](int32 Index)
	{
		check(Index >= 0 && Index < 2);
		return Index == 0 ? X : Y;
	}
	double operator[](int32 Index) const
	{
		check(Index >= 0 && Index < 2);
		return Index == 0 ? X : Y;
	}

	constexpr FVector2D operator+(const FVector2D& V) const { return FVector2D(X + V.X, Y + V.Y); }
	constexpr FVector2D operator-(const FVector2D& V) const { return FVector2D(X - V.X, Y - V.Y); }
	constexpr FVector2D operator*(const FVector2D& V) const { return FVector2D(X * V.X, Y * V.Y); }
	constexpr FVector2D operator/(const FVector2D& V) const { return FVector2D(X / V.X, Y / V.Y); }
	constexpr FVector2D operator+(double A) const { return FVector2D(X + A, Y + A); }
	constexpr FVector2D operator-(double A) const { return FVector2D(X - A, Y - A); }
	constexpr FVector2D operator*(double Scale) const { return FVector2D(X * Scale, Y * Scale); }
	FVector2D operator/(double Scale) const
	{
		// One division serves both axes, so results can differ in the last bit from dividing each.
		// A Scale of 0 makes RScale infinite, and an axis of 0 then becomes NaN: (1, 0) / 0 gives
		// (infinity, NaN).
		const double RScale = 1.0 / Scale;
		return FVector2D(X * RScale, Y * RScale);
	}
	constexpr FVector2D operator-() const { return FVector2D(-X, -Y); }
	FVector2D& operator+=(const FVector2D& V) { return *this = *this + V; }
	FVector2D& operator-=(const FVector2D& V) { return *this = *this - V; }
	FVector2D& operator*=(const FVector2D& V) { return *this = *this * V; }
	FVector2D& operator/=(const FVector2D& V) { return *this = *this / V; }
	FVector2D& operator*=(double Scale) { return *this = *this * Scale; }
	FVector2D& operator/=(double Scale) { return *this = *this / Scale; }
	// Dot product.
	constexpr double operator|(const FVector2D& V) const { return X * V.X + Y * V.Y; }
	// Z of the 3D cross product.
	constexpr double operator^(const FVector2D& V) const { return X * V.Y - Y * V.X; }

	// Exact comparison: NaN is unequal even to itself, and 0 equals -0. Use Equals for computed
	// values.
	constexpr bool operator==(const FVector2D& V) const { return X == V.X && Y == V.Y; }
	constexpr bool operator!=(const FVector2D& V) const { return !(*this == V); }
	bool Equals(const FVector2D& V, double Tolerance = VN_KINDA_SMALL_NUMBER) const
	{
		// Each axis is tested alone, bounds included, so with Tolerance 1 the points (0, 0) and
		// (1, 1) are equal though about 1.41 apart.
		return FMath::Abs(X - V.X) <= Tolerance && FMath::Abs(Y - V.Y) <= Tolerance;
	}

	static constexpr double DotProduct(const FVector2D& A, const FVector2D& B) { return A | B; }
	// The sign tells the turn from A to B: (1, 0) with (0, 1) gives 1, and swapping them gives -1.
	static constexpr double CrossProduct(const FVector2D& A, const FVector2D& B) { return A ^ B; }
	// Saves the square root when only comparing, but the limit must be squared as well: (0, 0) to
	// (3, 4) gives 25, where Distance gives 5.
	static double DistSquared(const FVector2D& A, const FVector2D& B) { return (B - A).SizeSquared(); }
	static double Distance(const FVector2D& A, const FVector2D& B) { return (B - A).Size(); }
	static FVector2D Max(const FVector2D& A, const FVector2D& B) { return FVector2D(FMath::Max(A.X, B.X), FMath::Max(A.Y, B.Y)); }
	static FVector2D Min(const FVector2D& A, const FVector2D& B) { return FVector2D(FMath::Min(A.X, B.X), FMath::Min(A.Y, B.Y)); }

	constexpr double SizeSquared() const { return X * X + Y * Y; }
	double Size() const { return FMath::Sqrt(SizeSquared()); }
	double Length() const { return Size(); }
	bool IsNearlyZero(double Tolerance = VN_KINDA_SMALL_NUMBER) const
	{
		return FMath::Abs(X) <= Tolerance && FMath::Abs(Y) <= Tolerance;
	}
	constexpr bool IsZero() const { return X == 0.0 && Y == 0.0; }
	// Infinity counts as well, because the test is for finite values.
	bool ContainsNaN() const { return !FMath::IsFinite(X) || !FMath::IsFinite(Y); }

	// Unit length copy, or zero when too short to tell a direction.
	FVector2D GetSafeNormal(double Tolerance = VN_SMALL_NUMBER) const
	{
		const double SquareSum = SizeSquared();
		// Tolerance is held against the squared length: 0.01 asks for a length above 0.1. A NaN
		// sum fails the comparison too, so it yields zero.
		if (SquareSum > Tolerance)
		{
			const double Scale = FMath::InvSqrt(SquareSum);
			return FVector2D(X * Scale, Y * Scale);
		}
		return ZeroVector;
	}
	// Normalises in place; a vector too short for that becomes zero.
	void Normalize(double Tolerance = VN_SMALL_NUMBER) { *this = GetSafeNormal(Tolerance); }
	// Turned by AngleDeg degrees, from X toward Y.
	FVector2D GetRotated(double AngleDeg) const
	{
		double S, C;
		FMath::SinCos(&S, &C, FMath::DegreesToRadians(AngleDeg));
		// At 90 degrees S is 1 and C about 0, so (1, 0) becomes (0, 1) within rounding.
		return FVector2D(C * X - S * Y, S * X + C * Y);
	}
	FVector2D GetAbs() const { return FVector2D(FMath::Abs(X), FMath::Abs(Y)); }
	double GetMax() const { return FMath::Max(X, Y); }
	double GetMin() const { return FMath::Min(X, Y); }
	double GetAbsMax() const { return FMath::Max(FMath::Abs(X), FMath::Abs(Y)); }
	FVector2D ComponentMin(const FVector2D& V) const { return Min(*this, V); }
	FVector2D ComponentMax(const FVector2D& V) const { return Max(*this, V); }
	FVector2D ClampAxes(double MinAxisVal, double MaxAxisVal) const
	{
		return FVector2D(FMath::Clamp(X, MinAxisVal, MaxAxisVal), FMath::Clamp(Y, MinAxisVal, MaxAxisVal));
	}
	FIntPoint IntPoint() const { return FIntPoint(FMath::RoundToInt(X), FMath::RoundToInt(Y)); }

	// "X=1.000 Y=2.000"
	FString ToString() const;
	// Reads the ToString form back; false (and unchanged) when X= or Y= is missing.
	bool InitFromString(const FString& InSourceString);
};

inline constexpr FVector2D operator*(double Scale, const FVector2D& V)
{
	return V * Scale;
}

// Defined out here because the type is incomplete inside its own body; inline lets many source
// files include the header without duplicate definitions.
inline const FVector2D FVector2D::ZeroVector(0.0, 0.0);
inline const FVector2D FVector2D::UnitVector(1.0, 1.0);
inline const FVector2D FVector2D::Unit45Deg(0.70710678118654752440, 0.70710678118654752440);
