#pragma once

// FBoxSphereBounds: a box (Origin +- BoxExtent) and a sphere (Origin, SphereRadius) bounding
// the same thing, as components report their bounds.

#include "CoreTypes.h"
#include "Math/MathUtility.h"
#include "Math/Vector.h"
#include "Math/Box.h"
#include "Containers/StringType.h"

struct FTransform;
struct FMatrix;

struct FBoxSphereBounds
{
	FVector Origin;
	FVector BoxExtent;
	double SphereRadius = 0.0;

	constexpr FBoxSphereBounds() = default;
	constexpr FBoxSphereBounds(const FVector& InOrigin, const FVector& InBoxExtent, double InSphereRadius)
		: Origin(InOrigin), BoxExtent(InBoxExtent), SphereRadius(InSphereRadius)
	{
	}
	// The box's centre and half-size; the sphere passes through its corners.
	explicit FBoxSphereBounds(const FBox& Box)
	{
		Box.GetCenterAndExtents(Origin, BoxExtent);
		SphereRadius = BoxExtent.Size();
	}

	bool operator==(const FBoxSphereBounds& Other) const
	{
		return Origin == Other.Origin && BoxExtent == Other.BoxExtent && SphereRadius == Other.SphereRadius;
	}
	bool operator!=(const FBoxSphereBounds& Other) const { return !(*this == Other); }
	// Bounds holding both.
	FBoxSphereBounds operator+(const FBoxSphereBounds& Other) const;

	FBox GetBox() const { return FBox(Origin - BoxExtent, Origin + BoxExtent); }
	FVector GetBoxExtrema(int32 Extrema) const { return Extrema ? Origin + BoxExtent : Origin - BoxExtent; }
	FBoxSphereBounds ExpandBy(double ExpandAmount) const
	{
		return FBoxSphereBounds(Origin, BoxExtent + FVector(ExpandAmount), SphereRadius + ExpandAmount);
	}
	double ComputeSquaredDistanceFromBoxToPoint(const FVector& Point) const { return GetBox().ComputeSquaredDistanceToPoint(Point); }

	// Bounds of the transformed box: the new box holds the rotated, scaled box and the sphere
	// grows with the largest axis scale (never past the new box's corners).
	FBoxSphereBounds TransformBy(const FTransform& M) const;
	FBoxSphereBounds TransformBy(const FMatrix& M) const;

	static bool SpheresIntersect(const FBoxSphereBounds& A, const FBoxSphereBounds& B, double Tolerance = VN_KINDA_SMALL_NUMBER)
	{
		return (A.Origin - B.Origin).SizeSquared() <= FMath::Square(FMath::Max(0.0, A.SphereRadius + B.SphereRadius + Tolerance));
	}
	static bool BoxesIntersect(const FBoxSphereBounds& A, const FBoxSphereBounds& B) { return A.GetBox().Intersect(B.GetBox()); }

	// "Origin=X=... , BoxExtent=(X=...), SphereRadius=(...)"
	FString ToString() const;
};
