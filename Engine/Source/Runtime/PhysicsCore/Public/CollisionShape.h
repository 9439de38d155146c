#pragma once

// FCollisionShape: the shape a query runs with: a line (no volume), a box (half extents), a
// sphere or a capsule (radius, half height including the caps, upright along Z).

#include "CoreTypes.h"
#include "Math/Vector.h"
#include "Math/MathUtility.h"

namespace ECollisionShape
{
	enum Type
	{
		Line,
		Box,
		Sphere,
		Capsule,
	};
}

struct FCollisionShape
{
	ECollisionShape::Type ShapeType = ECollisionShape::Line;
	FVector HalfExtent = FVector::ZeroVector; // box
	float Radius = 0.0f;                      // sphere, capsule
	float HalfHeight = 0.0f;                  // capsule, caps included

	static FCollisionShape MakeBox(const FVector& BoxHalfExtent)
	{
		FCollisionShape S;
		S.ShapeType = ECollisionShape::Box;
		S.HalfExtent = FVector(FMath::Abs(BoxHalfExtent.X), FMath::Abs(BoxHalfExtent.Y), FMath::Abs(BoxHalfExtent.Z));
		return S;
	}
	static FCollisionShape MakeSphere(float SphereRadius)
	{
		FCollisionShape S;
		S.ShapeType = ECollisionShape::Sphere;
		S.Radius = FMath::Max(0.0f, SphereRadius);
		return S;
	}
	// The half height is at least the radius (a capsule of no height is a sphere).
	static FCollisionShape MakeCapsule(float CapsuleRadius, float CapsuleHalfHeight)
	{
		FCollisionShape S;
		S.ShapeType = ECollisionShape::Capsule;
		S.Radius = FMath::Max(0.0f, CapsuleRadius);
		S.HalfHeight = FMath::Max(S.Radius, CapsuleHalfHeight);
		return S;
	}

	bool IsLine() const { return ShapeType == ECollisionShape::Line; }
	bool IsBox() const { return ShapeType == ECollisionShape::Box; }
	bool IsSphere() const { return ShapeType == ECollisionShape::Sphere; }
	bool IsCapsule() const { return ShapeType == ECollisionShape::Capsule; }
	// A shape with no volume runs as a line.
	bool IsNearlyZero() const
	{
		switch (ShapeType)
		{
		case ECollisionShape::Box: return HalfExtent.X <= VN_KINDA_SMALL_NUMBER && HalfExtent.Y <= VN_KINDA_SMALL_NUMBER && HalfExtent.Z <= VN_KINDA_SMALL_NUMBER;
		case ECollisionShape::Sphere: return Radius <= VN_KINDA_SMALL_NUMBER;
		case ECollisionShape::Capsule: return Radius <= VN_KINDA_SMALL_NUMBER;
		default: return true;
		}
	}
	FVector GetBox() const { return HalfExtent; }
	float GetSphereRadius() const { return Radius; }
	float GetCapsuleRadius() const { return Radius; }
	float GetCapsuleHalfHeight() const { return HalfHeight; }
	// Half the length of the capsule's inner segment.
	float GetCapsuleAxisHalfLength() const { return FMath::Max(0.0f, HalfHeight - Radius); }
	// Radius of a sphere around the shape's centre that holds it.
	float GetExtentRadius() const
	{
		switch (ShapeType)
		{
		case ECollisionShape::Box: return float(HalfExtent.Size());
		case ECollisionShape::Sphere: return Radius;
		case ECollisionShape::Capsule: return HalfHeight;
		default: return 0.0f;
		}
	}
};
