#pragma once

// The geometry behind the world's queries: simple shapes placed in the world, their overlap,
// and the first contact of a moving sphere (a line is a sphere of no radius).

#include "CoreMinimal.h"
#include "CollisionShape.h"

namespace CollisionGeometry
{
	struct FPlacedShape
	{
		FCollisionShape Shape;
		FVector Center = FVector::ZeroVector;
		FQuat Rotation = FQuat::Identity;
	};

	// Distance from the point to the shape; 0 inside it.
	double PointDistance(const FPlacedShape& Shape, const FVector& Point);
	// The point of the shape nearest to Point (Point itself when inside).
	FVector ClosestPoint(const FPlacedShape& Shape, const FVector& Point);
	bool Overlap(const FPlacedShape& A, const FPlacedShape& B);

	struct FSweepContact
	{
		double Time = 1.0;                       // fraction of Start -> End
		FVector Center = FVector::ZeroVector;    // where the moving sphere's centre is at contact
		FVector ImpactPoint = FVector::ZeroVector;
		FVector Normal = FVector::ZeroVector;    // away from the shape
		bool bStartPenetrating = false;
	};
	// First contact of a sphere of the radius moving from Start to End with the shape. A sphere
	// that starts touching the shape meets it at time 0.
	bool Sweep(const FPlacedShape& Target, const FVector& Start, const FVector& End, double Radius, FSweepContact& OutContact);
}
