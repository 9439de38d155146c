/*
 * Answers overlap and sweep questions for boxes, spheres, capsules and lines. GetCore reduces all
 * but boxes to a point or segment with a radius, while boxes are measured in their own rotated
 * frame. Overlap compares the distance between one core and the other shape. Sweep adds the moving
 * sphere's radius to the target and casts a ray at the result. Ray times are fractions of Dir,
 * which is not normalised, so a hit lies between 0 and 1.
 */
#include "Collision/CollisionGeometry.h"

namespace CollisionGeometry
{
	namespace
	{
		FVector CapsuleAxis(const FPlacedShape& S) { return S.Rotation.RotateVector(FVector(0.0, 0.0, double(S.Shape.GetCapsuleAxisHalfLength()))); }

		FVector ClosestOnSegment(const FVector& A, const FVector& B, const FVector& P)
		{
			const FVector AB = B - A;
			const double LenSq = AB.SizeSquared();
			// Clamping keeps the result on the segment; a segment of no length, as with a sphere's
			// core, gives A.
			const double T = LenSq > 0.0 ? FMath::Clamp(((P - A) | AB) / LenSq, 0.0, 1.0) : 0.0;
			return A + AB * T;
		}

		// The shape's core (a point or a segment) and the radius around it; boxes have none.
		bool GetCore(const FPlacedShape& S, FVector& OutA, FVector& OutB, double& OutRadius)
		{
			// On false the outputs are left as they were, so callers must deal with boxes
			// separately.
			switch (S.Shape.ShapeType)
			{
			case ECollisionShape::Line: OutA = OutB = S.Center; OutRadius = 0.0; return true;
			case ECollisionShape::Sphere: OutA = OutB = S.Center; OutRadius = S.Shape.Radius; return true;
			case ECollisionShape::Capsule:
				OutA = S.Center - CapsuleAxis(S);
				OutB = S.Center + CapsuleAxis(S);
				OutRadius = S.Shape.Radius;
				return true;
			default: return false;
			}
		}

		// Distance from a segment to a shape: the distance to a convex shape along a segment is
		// convex, so a ternary search finds its least value.
		double SegmentDistance(const FPlacedShape& Shape, const FVector& A, const FVector& B)
		{
			double Lo = 0.0, Hi = 1.0;
			// Each round keeps two thirds of the range, so 80 rounds bring it down to about 1e-14
			// of the segment. A core that is a single point skips the search.
			for (int32 I = 0; I < 80 && (B - A).SizeSquared() > 0.0; ++I)
			{
				const double M1 = Lo + (Hi - Lo) / 3.0, M2 = Hi - (Hi - Lo) / 3.0;
				if (PointDistance(Shape, A + (B - A) * M1) <= PointDistance(Shape, A + (B - A) * M2)) { Hi = M2; }
				else { Lo = M1; }
			}
			return PointDistance(Shape, A + (B - A) * ((Lo + Hi) * 0.5));
		}

		// Looks for an axis on which the projections of the two boxes do not meet: three face axes
		// of each box and the nine cross products of their edges. If none separates them, they
		// overlap.
		bool BoxesOverlap(const FPlacedShape& A, const FPlacedShape& B)
		{
			const FVector AxA[3] = {A.Rotation.GetAxisX(), A.Rotation.GetAxisY(), A.Rotation.GetAxisZ()};
			const FVector AxB[3] = {B.Rotation.GetAxisX(), B.Rotation.GetAxisY(), B.Rotation.GetAxisZ()};
			const FVector EA = A.Shape.HalfExtent, EB = B.Shape.HalfExtent;
			const FVector D = B.Center - A.Center;
			auto Separated = [&](const FVector& Axis) {
				// Parallel edges give a cross product near zero, which says nothing about
				// separation; the face axes cover that case.
				if (Axis.SizeSquared() < 1e-12) { return false; }
				const double RA = EA.X * FMath::Abs(AxA[0] | Axis) + EA.Y * FMath::Abs(AxA[1] | Axis) + EA.Z * FMath::Abs(AxA[2] | Axis);
				const double RB = EB.X * FMath::Abs(AxB[0] | Axis) + EB.Y * FMath::Abs(AxB[1] | Axis) + EB.Z * FMath::Abs(AxB[2] | Axis);
				// Axis need not be of unit length, as both sides scale with it. Boxes that just
				// touch count as overlapping: half extents of 1 with centres 2 apart compare 2
				// with 2.
				return FMath::Abs(D | Axis) > RA + RB;
			};
			for (int32 I = 0; I < 3; ++I)
			{
				if (Separated(AxA[I]) || Separated(AxB[I])) { return false; }
				for (int32 J = 0; J < 3; ++J)
				{
					if (Separated(AxA[I] ^ AxB[J])) { return false; }
				}
			}
			return true;
		}

		// Smallest T in [0, 1] where Start + T * Dir enters the sphere; false when it never does.
		bool RaySphere(const FVector& Start, const FVector& Dir, const FVector& C, double R, double& OutT)
		{
			// Solves the quadratic for the distance to C being R. From -5 along X with Dir 10 and
			// R 1 around the origin, A is 100, B is -50 and Cc is 24, so T is (50 - 10) / 100 =
			// 0.4, at X = -1.
			const FVector M = Start - C;
			const double A = Dir | Dir, B = M | Dir, Cc = (M | M) - R * R;
			if (Cc <= 0.0) { OutT = 0.0; return true; }
			if (A <= 0.0 || B > 0.0) { return false; }
			const double Disc = B * B - A * Cc;
			if (Disc < 0.0) { return false; }
			const double T = (-B - FMath::Sqrt(Disc)) / A;
			if (T < 0.0 || T > 1.0) { return false; }
			OutT = T;
			return true;
		}

		bool RayCapsule(const FVector& Start, const FVector& Dir, const FVector& P, const FVector& Q, double R, double& OutT)
		{
			bool bHit = false;
			// 2.0 lies beyond any valid time, so the first hit replaces it.
			double Best = 2.0, T = 0.0;
			if (RaySphere(Start, Dir, P, R, T) && T < Best) { Best = T; bHit = true; }
			if (RaySphere(Start, Dir, Q, R, T) && T < Best) { Best = T; bHit = true; }
			// The cylinder between the caps.
			const FVector Axis = Q - P;
			const double AxisLenSq = Axis.SizeSquared();
			if (AxisLenSq > 0.0)
			{
				const FVector M = Start - P;
				// With the part along the axis removed, the side becomes a circle test. If nothing
				// is left of Dir, the ray runs along the axis and only the caps can be hit.
				const FVector DPerp = Dir - Axis * ((Dir | Axis) / AxisLenSq);
				const FVector MPerp = M - Axis * ((M | Axis) / AxisLenSq);
				const double A = DPerp | DPerp, B = MPerp | DPerp, Cc = (MPerp | MPerp) - R * R;
				if (A > 0.0)
				{
					const double Disc = B * B - A * Cc;
					if (Disc >= 0.0)
					{
						// The entry into the side; before the start (moving away, or starting
						// inside the infinite cylinder) the caps decide.
						const double TC = (-B - FMath::Sqrt(Disc)) / A;
						const double S = ((Start + Dir * TC - P) | Axis) / AxisLenSq;
						if (TC >= 0.0 && TC <= 1.0 && S >= 0.0 && S <= 1.0 && TC < Best) { Best = TC; bHit = true; }
					}
				}
			}
			if (bHit) { OutT = Best; }
			return bHit;
		}

		// Slab test in the box's frame.
		bool RayBox(const FVector& LocalStart, const FVector& LocalDir, const FVector& Extent, double& OutT)
		{
			double TMin = 0.0, TMax = 1.0;
			for (int32 I = 0; I < 3; ++I)
			{
				const double S = LocalStart[I], D = LocalDir[I], E = Extent[I];
				// A ray parallel to this pair of faces never crosses them, so it must already lie
				// between them. This also avoids dividing by almost zero.
				if (FMath::Abs(D) < 1e-12)
				{
					if (S < -E || S > E) { return false; }
					continue;
				}
				double T1 = (-E - S) / D, T2 = (E - S) / D;
				if (T1 > T2) { Swap(T1, T2); }
				// The ray is inside the box only while it is inside all three slabs. For a start
				// of -5, a Dir of 10 and an extent of 1, the slab runs from 0.4 to 0.6.
				TMin = FMath::Max(TMin, T1);
				TMax = FMath::Min(TMax, T2);
				if (TMin > TMax) { return false; }
			}
			OutT = TMin;
			return true;
		}

		// A sphere moving against a box meets the box grown by the radius: three boxes each
		// grown along one axis, and a capsule round each edge.
		bool SweepBox(const FPlacedShape& Box, const FVector& Start, const FVector& Dir, double R, double& OutT)
		{
			// Rotating into the box's frame keeps lengths, so times found there hold in the world
			// as well.
			const FVector LStart = Box.Rotation.UnrotateVector(Start - Box.Center);
			const FVector LDir = Box.Rotation.UnrotateVector(Dir);
			const FVector E = Box.Shape.HalfExtent;
			bool bHit = false;
			double Best = 2.0, T = 0.0;
			for (int32 Axis = 0; Axis < 3; ++Axis)
			{
				FVector Grown = E;
				// Growing all axes at once would leave square corners that reach too far; the
				// capsules below supply the rounded edges and corners.
				Grown[Axis] += R;
				if (RayBox(LStart, LDir, Grown, T) && T < Best) { Best = T; bHit = true; }
			}
			if (R > 0.0)
			{
				for (int32 Axis = 0; Axis < 3; ++Axis)
				{
					// Axis is the direction the edge runs in; U and V are the other two, whose
					// signs pick one of its four parallel edges.
					const int32 U = (Axis + 1) % 3, V = (Axis + 2) % 3;
					for (int32 SU = -1; SU <= 1; SU += 2)
					{
						for (int32 SV = -1; SV <= 1; SV += 2)
						{
							FVector P = FVector::ZeroVector;
							P[U] = SU * E[U];
							P[V] = SV * E[V];
							FVector Q = P;
							P[Axis] = -E[Axis];
							Q[Axis] = E[Axis];
							if (RayCapsule(LStart, LDir, P, Q, R, T) && T < Best) { Best = T; bHit = true; }
						}
					}
				}
			}
			if (bHit) { OutT = Best; }
			return bHit;
		}
	}

	double PointDistance(const FPlacedShape& S, const FVector& Point)
	{
		if (S.Shape.ShapeType == ECollisionShape::Box)
		{
			const FVector L = S.Rotation.UnrotateVector(Point - S.Center);
			const FVector E = S.Shape.HalfExtent;
			// Only the part beyond each face counts. With extents of 1, a local point at (4, 5, 0)
			// is (3, 4, 0) outside, a distance of 5.
			const FVector Out(FMath::Max(0.0, FMath::Abs(L.X) - E.X), FMath::Max(0.0, FMath::Abs(L.Y) - E.Y), FMath::Max(0.0, FMath::Abs(L.Z) - E.Z));
			return Out.Size();
		}
		FVector A, B;
		double R = 0.0;
		GetCore(S, A, B, R);
		return FMath::Max(0.0, (Point - ClosestOnSegment(A, B, Point)).Size() - R);
	}

	FVector ClosestPoint(const FPlacedShape& S, const FVector& Point)
	{
		if (S.Shape.ShapeType == ECollisionShape::Box)
		{
			const FVector L = S.Rotation.UnrotateVector(Point - S.Center);
			const FVector E = S.Shape.HalfExtent;
			const FVector Clamped(FMath::Clamp(L.X, -E.X, E.X), FMath::Clamp(L.Y, -E.Y, E.Y), FMath::Clamp(L.Z, -E.Z, E.Z));
			return S.Center + S.Rotation.RotateVector(Clamped);
		}
		FVector A, B;
		double R = 0.0;
		GetCore(S, A, B, R);
		const FVector Core = ClosestOnSegment(A, B, Point);
		const FVector Off = Point - Core;
		const double Len = Off.Size();
		// Returning Point when it is inside also covers a Len of zero, which must not reach the
		// division.
		return Len <= R ? Point : Core + Off * (R / Len);
	}

	bool Overlap(const FPlacedShape& A, const FPlacedShape& B)
	{
		FVector P, Q;
		double R = 0.0;
		if (GetCore(A, P, Q, R))
		{
			// The core touches B within A's radius exactly when the shapes meet, so one distance
			// covers every pair with at least one shape that is not a box.
			return SegmentDistance(B, P, Q) <= R;
		}
		if (GetCore(B, P, Q, R))
		{
			return SegmentDistance(A, P, Q) <= R;
		}
		return BoxesOverlap(A, B);
	}

	bool Sweep(const FPlacedShape& Target, const FVector& Start, const FVector& End, double Radius, FSweepContact& OutContact)
	{
		const FVector Dir = End - Start;
		double T = 0.0;
		bool bHit = false;
		OutContact = FSweepContact();
		// Starting contact is settled first because RayCapsule can miss a start inside its side. T
		// stays 0 for it.
		if (PointDistance(Target, Start) <= Radius)
		{
			OutContact.bStartPenetrating = true;
			bHit = true;
		}
		else if (Target.Shape.ShapeType == ECollisionShape::Box)
		{
			bHit = SweepBox(Target, Start, Dir, Radius, T);
		}
		else
		{
			FVector P, Q;
			double R = 0.0;
			GetCore(Target, P, Q, R);
			// Adding the two radii lets the moving sphere be treated as a point.
			bHit = RayCapsule(Start, Dir, P, Q, R + Radius, T);
		}
		if (!bHit)
		{
			return false;
		}
		OutContact.Time = T;
		OutContact.Center = Start + Dir * T;
		OutContact.ImpactPoint = ClosestPoint(Target, OutContact.Center);
		// The normal points from the shape toward the sweep, read just before the contact.
		const FVector Back = Dir.GetSafeNormal() * 0.01;
		// At the contact itself a sweep of no radius lies on the surface, where this difference
		// would vanish; 0.01 earlier it still has a direction.
		FVector Away = (OutContact.Center - Back) - ClosestPoint(Target, OutContact.Center - Back);
		if (OutContact.bStartPenetrating || Away.SizeSquared() < 1e-12)
		{
			// Without a usable direction the normal is taken from the shape's centre, and if the
			// sphere sits right there, against the movement.
			Away = OutContact.Center - Target.Center;
			if (Away.SizeSquared() < 1e-12)
			{
				Away = -Dir;
			}
		}
		OutContact.Normal = Away.GetSafeNormal();
		return true;
	}
}
