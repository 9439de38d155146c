#pragma once

// FBox: an axis-aligned box from Min to Max. A default box is invalid (empty): adding the
// first point makes it that point.

#include "CoreTypes.h"
#include "Math/MathUtility.h"
#include "Math/Vector.h"
#include "Containers/StringType.h"

struct FTransform;
struct FMatrix;

struct FBox
{
	FVector Min;
	FVector Max;
	bool IsValid = false;

	constexpr FBox() = default;
	constexpr FBox(const FVector& InMin, const FVector& InMax) : Min(InMin), Max(InMax), IsValid(true) {}
	// The bounding box of Count points (invalid when there are none).
	FBox(const FVector* Points, int32 Count);

	// The box of all points within Extent of Origin on each axis.
	static FBox BuildAABB(const FVector& Origin, const FVector& Extent) { return FBox(Origin - Extent, Origin + Extent); }

	bool operator==(const FBox& Other) const { return Min == Other.Min && Max == Other.Max && IsValid == Other.IsValid; }
	bool operator!=(const FBox& Other) const { return !(*this == Other); }
	bool Equals(const FBox& Other, double Tolerance = VN_KINDA_SMALL_NUMBER) const
	{
		return Min.Equals(Other.Min, Tolerance) && Max.Equals(Other.Max, Tolerance) && IsValid == Other.IsValid;
	}

	// Grows the box to hold Point / Other.
	FBox& operator+=(const FVector& Point);
	FBox& operator+=(const FBox& Other);
	FBox operator+(const FVector& Point) const { return FBox(*this) += Point; }
	FBox operator+(const FBox& Other) const { return FBox(*this) += Other; }

	void Init() { *this = FBox(); }
	FVector GetCenter() const { return (Min + Max) * 0.5; }
	// Half the size on each axis.
	FVector GetExtent() const { return (Max - Min) * 0.5; }
	FVector GetSize() const { return Max - Min; }
	void GetCenterAndExtents(FVector& Center, FVector& Extents) const
	{
		Extents = GetExtent();
		Center = Min + Extents;
	}
	double GetVolume() const { return (Max.X - Min.X) * (Max.Y - Min.Y) * (Max.Z - Min.Z); }

	// Strictly inside (points on a face are outside).
	bool IsInside(const FVector& In) const
	{
		return In.X > Min.X && In.X < Max.X && In.Y > Min.Y && In.Y < Max.Y && In.Z > Min.Z && In.Z < Max.Z;
	}
	bool IsInsideOrOn(const FVector& In) const
	{
		return In.X >= Min.X && In.X <= Max.X && In.Y >= Min.Y && In.Y <= Max.Y && In.Z >= Min.Z && In.Z <= Max.Z;
	}
	bool IsInside(const FBox& Other) const { return IsInside(Other.Min) && IsInside(Other.Max); }
	bool IsInsideXY(const FVector& In) const { return In.X > Min.X && In.X < Max.X && In.Y > Min.Y && In.Y < Max.Y; }
	// Boxes that touch on a face count as intersecting.
	bool Intersect(const FBox& Other) const
	{
		return !(Min.X > Other.Max.X || Other.Min.X > Max.X || Min.Y > Other.Max.Y || Other.Min.Y > Max.Y || Min.Z > Other.Max.Z ||
				 Other.Min.Z > Max.Z);
	}
	bool IntersectXY(const FBox& Other) const
	{
		return !(Min.X > Other.Max.X || Other.Min.X > Max.X || Min.Y > Other.Max.Y || Other.Min.Y > Max.Y);
	}
	// The common part of the two boxes; an invalid box when they do not meet.
	FBox Overlap(const FBox& Other) const;

	FBox ExpandBy(double W) const { return FBox(Min - FVector(W), Max + FVector(W)); }
	FBox ExpandBy(const FVector& V) const { return FBox(Min - V, Max + V); }
	FBox ShiftBy(const FVector& Offset) const { return FBox(Min + Offset, Max + Offset); }
	FBox MoveTo(const FVector& Destination) const
	{
		const FVector Offset = Destination - GetCenter();
		return FBox(Min + Offset, Max + Offset);
	}
	// The box around the eight transformed corners.
	FBox TransformBy(const FTransform& M) const;
	FBox TransformBy(const FMatrix& M) const;

	FVector GetClosestPointTo(const FVector& Point) const;
	double ComputeSquaredDistanceToPoint(const FVector& Point) const
	{
		return FVector::DistSquared(GetClosestPointTo(Point), Point);
	}

	// "IsValid=true, Min=(X=... ), Max=(X=... )"
	FString ToString() const;
};
