/*
 * Integer arithmetic on an X/Y pair, done separately on each axis and returned as a new value. The
 * compound operators go through the binary ones, so both forms round alike. Equality and the hash
 * use the same two fields, which lets a point serve as a hashed key.
 */
#pragma once

// FIntPoint: a pair of integers, for grid cells, screen sizes and texture coordinates.

#include "CoreTypes.h"
#include "Math/MathUtility.h"
#include "Templates/CoreTemplates.h"
#include "Containers/StringType.h"

struct FIntPoint
{
	int32 X = 0;
	int32 Y = 0;

	static const FIntPoint ZeroValue;
	static const FIntPoint NoneValue; // (INDEX_NONE, INDEX_NONE)

	constexpr FIntPoint() = default;
	// Explicit, so a lone integer never silently becomes a point: Point + 1 does not compile.
	constexpr explicit FIntPoint(int32 InXY) : X(InXY), Y(InXY) {}
	constexpr FIntPoint(int32 InX, int32 InY) : X(InX), Y(InY) {}

	int32& operator[](int32 Index)
	{
		// The return below treats every nonzero index as Y, so this check is what catches a bad
		// one.
		check(Index >= 0 && Index < 2);
		return Index == 0 ? X : Y;
	}
	int32 operator[](int32 Index) const
	{
		check(Index >= 0 && Index < 2);
		return Index == 0 ? X : Y;
	}

	constexpr bool operator==(const FIntPoint& Other) const { return X == Other.X && Y == Other.Y; }
	constexpr bool operator!=(const FIntPoint& Other) const { return !(*this == Other); }

	constexpr FIntPoint operator+(const FIntPoint& Other) const { return FIntPoint(X + Other.X, Y + Other.Y); }
	constexpr FIntPoint operator-(const FIntPoint& Other) const { return FIntPoint(X - Other.X, Y - Other.Y); }
	constexpr FIntPoint operator*(const FIntPoint& Other) const { return FIntPoint(X * Other.X, Y * Other.Y); }
	constexpr FIntPoint operator/(const FIntPoint& Other) const { return FIntPoint(X / Other.X, Y / Other.Y); }
	constexpr FIntPoint operator*(int32 Scale) const { return FIntPoint(X * Scale, Y * Scale); }
	// Truncates toward zero, not down: (-3, 5) / 2 gives (-1, 2). Divisor must not be zero.
	constexpr FIntPoint operator/(int32 Divisor) const { return FIntPoint(X / Divisor, Y / Divisor); }
	constexpr FIntPoint operator-() const { return FIntPoint(-X, -Y); }
	FIntPoint& operator+=(const FIntPoint& Other) { return *this = *this + Other; }
	FIntPoint& operator-=(const FIntPoint& Other) { return *this = *this - Other; }
	FIntPoint& operator*=(int32 Scale) { return *this = *this * Scale; }
	FIntPoint& operator/=(int32 Divisor) { return *this = *this / Divisor; }

	constexpr int32 GetMax() const { return FMath::Max(X, Y); }
	constexpr int32 GetMin() const { return FMath::Min(X, Y); }
	// Picks per axis, so the result may equal neither input: (3, 8) with (5, 2) gives (3, 2).
	constexpr FIntPoint ComponentMin(const FIntPoint& Other) const { return FIntPoint(FMath::Min(X, Other.X), FMath::Min(Y, Other.Y)); }
	constexpr FIntPoint ComponentMax(const FIntPoint& Other) const { return FIntPoint(FMath::Max(X, Other.X), FMath::Max(Y, Other.Y)); }
	// Summed in int32, so the total must stay within 2147483647; Size widens to int64 first.
	constexpr int32 SizeSquared() const { return X * X + Y * Y; }
	// Length rounded down, as an integer.
	int32 Size() const { return int32(FMath::Sqrt(double(int64(X) * X + int64(Y) * Y))); }

	FString ToString() const;
};

// Defined after the struct because FIntPoint is still incomplete inside its own body.
inline const FIntPoint FIntPoint::ZeroValue(0, 0);
inline const FIntPoint FIntPoint::NoneValue(INDEX_NONE, INDEX_NONE);

inline uint32 GetTypeHash(const FIntPoint& Point)
{
	return HashCombine(GetTypeHash(Point.X), GetTypeHash(Point.Y));
}
