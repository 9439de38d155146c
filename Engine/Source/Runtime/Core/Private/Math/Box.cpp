/*
 * Grows, intersects and transforms axis-aligned boxes, and combines and transforms bounds that
 * pair a box with a sphere around the same origin. An FBox that is not valid acts as empty: the
 * first point or valid box added replaces it, and later ones extend it. Transforms go through a
 * matrix that includes scale and give a new axis-aligned volume around the result.
 */
#include "Math/Box.h"
#include "Math/BoxSphereBounds.h"
#include "Math/Transform.h"
#include "Math/Matrix.h"
#include "MathText.h"

FBox::FBox(const FVector* Points, int32 Count)
{
	for (int32 I = 0; I < Count; ++I)
	{
		*this += Points[I];
	}
}

FBox& FBox::operator+=(const FVector& Point)
{
	if (IsValid)
	{
		Min = Min.ComponentMin(Point);
		Max = Max.ComponentMax(Point);
	}
	else
	{
		// An empty box has no meaningful corners, so the first point sets both instead of being
		// merged with them.
		Min = Max = Point;
		IsValid = true;
	}
	return *this;
}

FBox& FBox::operator+=(const FBox& Other)
{
	if (IsValid && Other.IsValid)
	{
		Min = Min.ComponentMin(Other.Min);
		Max = Max.ComponentMax(Other.Max);
	}
	else if (Other.IsValid)
	{
		*this = Other;
	}
	return *this;
}

FBox FBox::Overlap(const FBox& Other) const
{
	// Without this test, disjoint boxes would give a Min beyond Max. Overlapping X ranges 0..4 and
	// 2..6 give 2..4.
	if (!Intersect(Other))
	{
		return FBox();
	}
	return FBox(Min.ComponentMax(Other.Min), Max.ComponentMin(Other.Max));
}

FBox FBox::TransformBy(const FTransform& M) const
{
	return TransformBy(M.ToMatrixWithScale());
}

FBox FBox::TransformBy(const FMatrix& M) const
{
	if (!IsValid)
	{
		return FBox();
	}
	FBox Result;
	for (int32 Corner = 0; Corner < 8; ++Corner)
	{
		// Each bit of Corner picks Max or Min for one axis: 5 is Max.X, Min.Y, Max.Z. All eight
		// corners are needed, as a rotation can make any of them the outermost.
		const FVector P((Corner & 1) ? Max.X : Min.X, (Corner & 2) ? Max.Y : Min.Y, (Corner & 4) ? Max.Z : Min.Z);
		Result += M.TransformPosition(P);
	}
	return Result;
}

FVector FBox::GetClosestPointTo(const FVector& Point) const
{
	// Clamping each axis leaves a point inside the box unchanged. IsValid is not consulted, so the
	// box must already be valid.
	return FVector(FMath::Clamp(Point.X, Min.X, Max.X), FMath::Clamp(Point.Y, Min.Y, Max.Y), FMath::Clamp(Point.Z, Min.Z, Max.Z));
}

FString FBox::ToString() const
{
	return MathText::Format("IsValid=%s, Min=(%s), Max=(%s)", IsValid ? "true" : "false", *Min.ToString(), *Max.ToString());
}

FBoxSphereBounds FBoxSphereBounds::operator+(const FBoxSphereBounds& Other) const
{
	const FBox Box = GetBox() + Other.GetBox();
	FBoxSphereBounds Result(Box);
	// The smaller of the box's corner sphere and a sphere holding both original spheres.
	const double SphereA = FVector::Dist(Origin, Result.Origin) + SphereRadius;
	// Distance to the new centre plus the radius reaches the far side of the old sphere.
	const double SphereB = FVector::Dist(Other.Origin, Result.Origin) + Other.SphereRadius;
	Result.SphereRadius = FMath::Min(Result.SphereRadius, FMath::Max(SphereA, SphereB));
	return Result;
}

FBoxSphereBounds FBoxSphereBounds::TransformBy(const FTransform& M) const
{
	return TransformBy(M.ToMatrixWithScale());
}

FBoxSphereBounds FBoxSphereBounds::TransformBy(const FMatrix& M) const
{
	const FVector AxisX = M.GetScaledAxis(EAxis::X);
	const FVector AxisY = M.GetScaledAxis(EAxis::Y);
	const FVector AxisZ = M.GetScaledAxis(EAxis::Z);

	FBoxSphereBounds Result;
	Result.Origin = M.TransformPosition(Origin);
	// Summing absolute axis contributions gives the half-size of the enclosing box: extent (1,1,1)
	// turned 45 degrees about Z has an X extent of about 1.414.
	Result.BoxExtent = (AxisX * BoxExtent.X).GetAbs() + (AxisY * BoxExtent.Y).GetAbs() + (AxisZ * BoxExtent.Z).GetAbs();
	// The largest axis scale keeps the sphere big enough under uneven scaling; the distance to the
	// box corner can still give a tighter radius.
	const double MaxAxisScale = FMath::Sqrt(FMath::Max3(AxisX.SizeSquared(), AxisY.SizeSquared(), AxisZ.SizeSquared()));
	Result.SphereRadius = FMath::Min(SphereRadius * MaxAxisScale, Result.BoxExtent.Size());
	return Result;
}

FString FBoxSphereBounds::ToString() const
{
	return MathText::Format("Origin=%s, BoxExtent=(%s), SphereRadius=(%f)", *Origin.ToString(), *BoxExtent.ToString(), SphereRadius);
}
