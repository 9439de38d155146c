/*
 * Turns the stored sizes of sphere, capsule and box components into scaled collision shapes and
 * world-axis bounds. The three answer GetCollisionShape with their size times the component's
 * scale, and the base class's CalcBounds switches on the type of that answer, so they share one
 * bounds routine.
 */
#include "Components/ShapeComponent.h"
#include "Components/SphereComponent.h"
#include "Components/CapsuleComponent.h"
#include "Components/BoxComponent.h"

namespace
{
	// Absolute values keep a mirrored (negative) scale from giving a negative size.
	double MinAbs2D(const FVector& Scale) { return FMath::Min(FMath::Abs(Scale.X), FMath::Abs(Scale.Y)); }
	double MinAbs3D(const FVector& Scale) { return FMath::Min(MinAbs2D(Scale), FMath::Abs(Scale.Z)); }
}

UShapeComponent::UShapeComponent()
{
	bGenerateOverlapEvents = true;
}

FBoxSphereBounds UShapeComponent::CalcBounds(const FTransform& LocalToWorld) const
{
	// The shape read in the given transform's scale, boxed in world axes.
	const FCollisionShape Shape = GetCollisionShape();
	const FVector Location = LocalToWorld.GetLocation();
	switch (Shape.ShapeType)
	{
	case ECollisionShape::Box:
	{
		const FVector E = Shape.HalfExtent;
		const FQuat Q = LocalToWorld.GetRotation();
		const FVector X = Q.GetAxisX() * E.X, Y = Q.GetAxisY() * E.Y, Z = Q.GetAxisZ() * E.Z;
		// Each world extent sums how far the three turned half-axes reach along it: half extents
		// (10, 20, 5) turned 90 degrees about Z give (20, 10, 5).
		const FVector Extent(FMath::Abs(X.X) + FMath::Abs(Y.X) + FMath::Abs(Z.X), FMath::Abs(X.Y) + FMath::Abs(Y.Y) + FMath::Abs(Z.Y),
			FMath::Abs(X.Z) + FMath::Abs(Y.Z) + FMath::Abs(Z.Z));
		return FBoxSphereBounds(Location, Extent, E.Size());
	}
	case ECollisionShape::Sphere:
		return FBoxSphereBounds(Location, FVector(Shape.Radius), Shape.Radius);
	case ECollisionShape::Capsule:
	{
		const FVector Axis = LocalToWorld.GetRotation().GetAxisZ() * double(Shape.GetCapsuleAxisHalfLength());
		// The radius is added around the turned axis segment: half-length 60 lying along X with
		// radius 30 gives (90, 30, 30).
		const FVector Extent(FMath::Abs(Axis.X) + Shape.Radius, FMath::Abs(Axis.Y) + Shape.Radius, FMath::Abs(Axis.Z) + Shape.Radius);
		return FBoxSphereBounds(Location, Extent, Shape.HalfHeight);
	}
	default:
		return FBoxSphereBounds(Location, FVector::ZeroVector, 0.0);
	}
}

float USphereComponent::GetScaledSphereRadius() const
{
	// The smallest axis decides, so the shape stays a sphere: radius 50 at scale (2, -1, 3) stays
	// 50.
	return SphereRadius * float(MinAbs3D(GetComponentScale()));
}

FCollisionShape USphereComponent::GetCollisionShape(float Inflation) const
{
	return FCollisionShape::MakeSphere(GetScaledSphereRadius() + Inflation);
}

void UCapsuleComponent::InitCapsuleSize(float InRadius, float InHalfHeight)
{
	CapsuleRadius = FMath::Max(0.0f, InRadius);
	// Compares with the radius already clamped above, so the order matters: (40, 20) is stored as
	// 40 and 40, (-5, 10) as 0 and 10.
	CapsuleHalfHeight = FMath::Max(CapsuleRadius, InHalfHeight);
	UpdateBounds();
}

float UCapsuleComponent::GetScaledCapsuleRadius() const
{
	return CapsuleRadius * float(MinAbs2D(GetComponentScale()));
}

float UCapsuleComponent::GetScaledCapsuleHalfHeight() const
{
	return CapsuleHalfHeight * float(FMath::Abs(GetComponentScale().Z));
}

FCollisionShape UCapsuleComponent::GetCollisionShape(float Inflation) const
{
	return FCollisionShape::MakeCapsule(GetScaledCapsuleRadius() + Inflation, GetScaledCapsuleHalfHeight() + Inflation);
}

FVector UBoxComponent::GetScaledBoxExtent() const
{
	const FVector S = GetComponentScale();
	return FVector(BoxExtent.X * FMath::Abs(S.X), BoxExtent.Y * FMath::Abs(S.Y), BoxExtent.Z * FMath::Abs(S.Z));
}

FCollisionShape UBoxComponent::GetCollisionShape(float Inflation) const
{
	// Inflation is added after scaling, so the component's scale does not stretch it.
	return FCollisionShape::MakeBox(GetScaledBoxExtent() + FVector(Inflation));
}
