/*
 * Answers the world's line traces, sweeps and overlap queries. Each public method counts the
 * query, wraps its channel or object types in an FResponder and hands over to a shared helper. The
 * registry offers entries whose boxes are near, Queryable and the responder drop those that do not
 * take part, and CollisionGeometry makes the exact test. Entries arrive in no useful order, so
 * results are ranked by time and by the entry's Order, or by Order alone for overlaps, which keeps
 * answers repeatable. The multi-result queries gather into static scratch lists, so two of the
 * same kind must not gather at once.
 */
#include "Engine/World.h"
#include "Components/PrimitiveComponent.h"
#include "Collision/CollisionGeometry.h"
#include "Collision/PrimitiveRegistry.h"

#include <algorithm>
#include <vector>

namespace
{
	using FEntry = FPrimitiveRegistry::FEntry;

	// How a primitive answers a query: ignore, overlap or block; by channel (the weaker of the
	// primitive's response to the channel and the query's to the primitive's object type) or
	// by object type (block for the types asked for).
	struct FResponder
	{
		ECollisionChannel Channel = ECC_Visibility;
		// Borrowed pointers to the caller's parameters, so a responder must not outlive the query
		// call. ByChannel sets ResponseParam and ByObjectType sets ObjectParams; the call operator
		// needs one of them.
		const FCollisionResponseParams* ResponseParam = nullptr;
		const FCollisionObjectQueryParams* ObjectParams = nullptr;

		ECollisionResponse operator()(const UPrimitiveComponent* P) const
		{
			if (ObjectParams != nullptr)
			{
				// The primitive's own channel responses play no part here; only its object type
				// counts.
				return ObjectParams->HasObjectType(P->GetCollisionObjectType()) ? ECR_Block : ECR_Ignore;
			}
			const ECollisionResponse A = P->GetCollisionResponseToChannel(Channel);
			const ECollisionResponse B = ResponseParam->CollisionResponse.GetResponse(P->GetCollisionObjectType());
			// The enum runs from ignore through overlap to block, so the smaller value is the
			// weaker answer: a blocking primitive met by a query that only overlaps its type gives
			// overlap.
			return ECollisionResponse(FMath::Min(int32(A), int32(B)));
		}
	};

	FResponder ByChannel(ECollisionChannel Channel, const FCollisionResponseParams& ResponseParam)
	{
		FResponder R;
		R.Channel = Channel;
		R.ResponseParam = &ResponseParam;
		return R;
	}

	FResponder ByObjectType(const FCollisionObjectQueryParams& ObjectParams)
	{
		FResponder R;
		R.ObjectParams = &ObjectParams;
		return R;
	}

	// The entry's primitive when a query may meet it: a live primitive of a live actor, query
	// collision on, not ignored, with a shape (given back).
	UPrimitiveComponent* Queryable(const FEntry& E, const FCollisionQueryParams& Params, FCollisionShape& OutShape)
	{
		// Garbage primitives come back as null here, although the registry may still hold an entry
		// for them.
		UPrimitiveComponent* P = E.Get();
		if (P == nullptr)
		{
			return nullptr;
		}
		const AActor* Owner = P->GetOwner();
		if (Owner == nullptr || !IsValid(Owner) || Owner->IsActorBeingDestroyed() || !P->IsQueryCollisionEnabled() || Params.IsIgnored(P))
		{
			return nullptr;
		}
		OutShape = P->GetCollisionShape();
		// A line shape stands for having no shape, so there is nothing to hit.
		return OutShape.IsLine() ? nullptr : P;
	}

	CollisionGeometry::FPlacedShape Placed(const UPrimitiveComponent* P, const FCollisionShape& Shape)
	{
		// The exact tests use the primitive's current transform; the registry's box only narrows
		// the search.
		const FTransform T = P->GetComponentTransform();
		return CollisionGeometry::FPlacedShape{Shape, T.GetLocation(), T.GetRotation()};
	}

	// What a moving sphere of the radius can reach from Start to End.
	FBox SweepBox(const FVector& Start, const FVector& End, double Radius)
	{
		const FVector Reach(Radius);
		// Going from (0, 0, 0) to (100, 0, 0) with radius 10 gives X from -10 to 110, and Y and Z
		// from -10 to 10.
		return FBox(Start.ComponentMin(End) - Reach, Start.ComponentMax(End) + Reach);
	}

	// A segment against a box, by slabs: whether any point of the segment lies in the box.
	bool SegmentMeetsBox(const FVector& Start, const FVector& End, const FBox& Box)
	{
		// T0 and T1 bound the part of the segment inside all slabs seen so far, as fractions of
		// its length. From X = -100 to 100 against a slab of -10 to 10, that part is 0.45 to 0.55;
		// if Y is entered only at 0.6, the range is empty and the box is missed.
		double T0 = 0.0, T1 = 1.0;
		for (int32 Axis = 0; Axis < 3; ++Axis)
		{
			const double S = Start[Axis];
			const double D = End[Axis] - S;
			const double Lo = Box.Min[Axis], Hi = Box.Max[Axis];
			// With no movement on this axis the division would blow up, so the start alone
			// decides. A segment of zero length takes this path on all three axes and becomes a
			// point-in-box test.
			if (FMath::Abs(D) < 1e-12)
			{
				if (S < Lo || S > Hi)
				{
					return false;
				}
				continue;
			}
			double A = (Lo - S) / D, B = (Hi - S) / D;
			if (A > B)
			{
				// Moving in the negative direction meets the high face first.
				std::swap(A, B);
			}
			T0 = FMath::Max(T0, A);
			T1 = FMath::Min(T1, B);
			// Strict, so a segment that only touches a face or corner still counts.
			if (T0 > T1)
			{
				return false;
			}
		}
		return true;
	}

	FHitResult MakeHit(const UPrimitiveComponent* P, const CollisionGeometry::FSweepContact& Contact, bool bBlocking, const FVector& Start, const FVector& End,
		double Length, const FCollisionQueryParams& Params)
	{
		FHitResult Hit;
		Hit.bBlockingHit = bBlocking;
		Hit.bStartPenetrating = Contact.bStartPenetrating;
		Hit.Time = float(Contact.Time);
		// Contact.Time is a fraction of the path: 0.25 of a length of 400 gives a distance of 100.
		Hit.Distance = float(Contact.Time * Length);
		// Location is the centre of the moving sphere at contact, while ImpactPoint is where the
		// surfaces touch; for a line the radius is 0.
		Hit.Location = Contact.Center;
		Hit.ImpactPoint = Contact.ImpactPoint;
		Hit.Normal = Contact.Normal;
		Hit.ImpactNormal = Contact.Normal;
		Hit.TraceStart = Start;
		Hit.TraceEnd = End;
		Hit.HitObjectHandle = P->GetOwner();
		// The hit stores a non-const primitive, but nothing here changes it.
		Hit.Component = const_cast<UPrimitiveComponent*>(P);
		if (Params.bReturnPhysicalMaterial)
		{
			Hit.PhysMaterial = P->GetPhysicalMaterial();
		}
		return Hit;
	}

	// Every primitive the moving sphere can meet, with a response other than ignore, calls
	// Visit(Entry, Primitive, Response, Contact). Cheap tests first: the primitive's box against
	// the path, then the exact contact.
	template <typename FnType>
	void SweepCandidates(FPrimitiveRegistry& Registry, const FVector& Start, const FVector& End, double Radius, const FCollisionQueryParams& Params,
		const FResponder& Response, FnType&& Visit)
	{
		const FVector Reach(Radius);
		// The box around a slanted path is mostly empty space: a trace from (0, 0) to (1000, 1000)
		// covers the whole square. The segment test inside throws out entries far from the line
		// before their primitives are even looked up.
		Registry.ForEachNear(SweepBox(Start, End, Radius), [&](const FEntry& E) {
			// The path of the centre against the box grown by the radius.
			if (!SegmentMeetsBox(Start, End, FBox(E.Box.Min - Reach, E.Box.Max + Reach)))
			{
				return;
			}
			FCollisionShape Shape;
			UPrimitiveComponent* P = Queryable(E, Params, Shape);
			if (P == nullptr)
			{
				return;
			}
			const ECollisionResponse R = Response(P);
			CollisionGeometry::FSweepContact Contact;
			// The response is checked before the sweep, so ignored primitives never pay for the
			// exact test.
			if (R == ECR_Ignore || !CollisionGeometry::Sweep(Placed(P, Shape), Start, End, Radius, Contact))
			{
				return;
			}
			Visit(E, P, R, Contact);
		});
	}

	// The nearest blocking primitive; of equal times, the first in world order.
	bool SingleBlock(FPrimitiveRegistry& Registry, FHitResult& OutHit, const FVector& Start, const FVector& End, double Radius, const FCollisionQueryParams& Params,
		const FResponder& Response)
	{
		const UPrimitiveComponent* Best = nullptr;
		CollisionGeometry::FSweepContact BestContact;
		float BestTime = 0.0f;
		uint64 BestOrder = 0;
		SweepCandidates(Registry, Start, End, Radius, Params, Response,
			[&](const FEntry& E, UPrimitiveComponent* P, ECollisionResponse R, const CollisionGeometry::FSweepContact& Contact) {
				// Primitives that merely overlap neither stop a single query nor get reported by
				// it.
				if (R != ECR_Block)
				{
					return;
				}
				// Times compare as the hit reports them.
				const float Time = float(Contact.Time);
				// The tie-break on Order makes the winner independent of the order in which cells
				// are visited. Two times that differ only beyond float precision count as a tie.
				if (Best == nullptr || Time < BestTime || (Time == BestTime && E.Order < BestOrder))
				{
					Best = P;
					// Copied, because the contact is a local of the visitor in SweepCandidates and
					// is gone after this call.
					BestContact = Contact;
					BestTime = Time;
					BestOrder = E.Order;
				}
			});
		if (Best != nullptr)
		{
			// The full hit is built once, for the winner only.
			OutHit = MakeHit(Best, BestContact, true, Start, End, (End - Start).Size(), Params);
			return true;
		}
		// A miss overwrites whatever the caller's hit held before, yet still reports the path that
		// was traced.
		OutHit = FHitResult();
		OutHit.TraceStart = Start;
		OutHit.TraceEnd = End;
		return false;
	}

	double SweepRadius(const FCollisionShape& Shape)
	{
		// A swept shape is reduced to a sphere of its extent radius, so boxes and capsules are not
		// swept in their own form.
		return Shape.IsLine() ? 0.0 : double(Shape.GetExtentRadius());
	}

	struct FFoundHit
	{
		// LineTraceMultiByChannel fills these fields by position, so their order here must match
		// its initializer. Time is a float so that ties fall as they do in SingleBlock.
		float Time = 0.0f;
		uint64 Order = 0;
		bool bBlocking = false;
		const UPrimitiveComponent* Component = nullptr;
		CollisionGeometry::FSweepContact Contact;
	};

	struct FFoundOverlap
	{
		// Also filled by position, in OverlapAll.
		uint64 Order = 0;
		UPrimitiveComponent* Component = nullptr;
		bool bBlocking = false;
	};

	// Kept between queries, so that a query in a steady world allocates nothing. Queries never
	// run game code while they gather, so one set serves every world.
	std::vector<FFoundHit>& HitScratch()
	{
		// Allocated once and never deleted, so no destructor runs at exit. The list still holds
		// the last query's hits, and each user must clear it first.
		static std::vector<FFoundHit>* Hits = new std::vector<FFoundHit>();
		return *Hits;
	}

	std::vector<FFoundOverlap>& OverlapScratch()
	{
		static std::vector<FFoundOverlap>* Overlaps = new std::vector<FFoundOverlap>();
		return *Overlaps;
	}

	bool OverlapAll(FPrimitiveRegistry& Registry, TArray<FOverlapResult>& OutOverlaps, const FVector& Pos, const FQuat& Rot, const FCollisionShape& Shape,
		const FCollisionQueryParams& Params, const FResponder& Response, bool bObjectQuery)
	{
		OutOverlaps.Reset();
		std::vector<FFoundOverlap>& Found = OverlapScratch();
		Found.clear();
		const CollisionGeometry::FPlacedShape Query{Shape, Pos, Rot};
		// The extent radius covers the query shape at any rotation, so the search box needs no
		// turning; the exact test below does use Rot.
		const FVector Reach(double(Shape.IsLine() ? 0.0f : Shape.GetExtentRadius()));
		Registry.ForEachNear(FBox(Pos - Reach, Pos + Reach), [&](const FEntry& E) {
			FCollisionShape Own;
			UPrimitiveComponent* P = Queryable(E, Params, Own);
			if (P == nullptr)
			{
				return;
			}
			const ECollisionResponse R = Response(P);
			if (R == ECR_Ignore || !CollisionGeometry::Overlap(Placed(P, Own), Query))
			{
				return;
			}
			// Object type queries have no notion of blocking, so their results are never marked as
			// such, even though the responder answers block.
			Found.push_back(FFoundOverlap{E.Order, P, !bObjectQuery && R == ECR_Block});
		});
		// In world order.
		std::sort(Found.begin(), Found.end(), [](const FFoundOverlap& A, const FFoundOverlap& B) { return A.Order < B.Order; });
		bool bBlocked = false;
		for (const FFoundOverlap& F : Found)
		{
			FOverlapResult Result;
			Result.OverlapObjectHandle = F.Component->GetOwner();
			Result.Component = F.Component;
			Result.bBlockingHit = F.bBlocking;
			bBlocked |= F.bBlocking;
			OutOverlaps.Add(Result);
		}
		// The two kinds of query return different things: by object type, whether anything was
		// found; by channel, whether anything blocks. A channel query can therefore return false
		// with a filled list.
		return bObjectQuery ? OutOverlaps.Num() > 0 : bBlocked;
	}
}

bool UWorld::LineTraceSingleByChannel(FHitResult& OutHit, const FVector& Start, const FVector& End, ECollisionChannel TraceChannel,
	const FCollisionQueryParams& Params, const FCollisionResponseParams& ResponseParam) const
{
	++NumQueries;
	// A line is a sweep of radius 0 and shares all of its code.
	return SingleBlock(*Primitives, OutHit, Start, End, 0.0, Params, ByChannel(TraceChannel, ResponseParam));
}

bool UWorld::LineTraceMultiByChannel(TArray<FHitResult>& OutHits, const FVector& Start, const FVector& End, ECollisionChannel TraceChannel,
	const FCollisionQueryParams& Params, const FCollisionResponseParams& ResponseParam) const
{
	++NumQueries;
	OutHits.Reset();
	std::vector<FFoundHit>& Found = HitScratch();
	// Clearing keeps the capacity, which is what spares later queries the allocation.
	Found.clear();
	SweepCandidates(*Primitives, Start, End, 0.0, Params, ByChannel(TraceChannel, ResponseParam),
		[&](const FEntry& E, UPrimitiveComponent* P, ECollisionResponse R, const CollisionGeometry::FSweepContact& Contact) {
			// Both overlaps and blocks are gathered, since the nearest block is known only after
			// sorting.
			Found.push_back(FFoundHit{float(Contact.Time), E.Order, R == ECR_Block, P, Contact});
		});
	// Nearest first; equal times in world order.
	std::sort(Found.begin(), Found.end(), [](const FFoundHit& A, const FFoundHit& B) { return A.Time != B.Time ? A.Time < B.Time : A.Order < B.Order; });
	const double Length = (End - Start).Size();
	for (const FFoundHit& F : Found)
	{
		OutHits.Add(MakeHit(F.Component, F.Contact, F.bBlocking, Start, End, Length, Params));
		if (F.bBlocking)
		{
			// The list ends with the first block. Overlaps at 0.2 and 0.6 with a block at 0.5 give
			// the hits at 0.2 and 0.5 and return true; without a block, all overlaps are listed
			// and the result is false.
			return true;
		}
	}
	return false;
}

bool UWorld::SweepSingleByChannel(FHitResult& OutHit, const FVector& Start, const FVector& End, const FQuat& Rot, ECollisionChannel TraceChannel,
	const FCollisionShape& CollisionShape, const FCollisionQueryParams& Params, const FCollisionResponseParams& ResponseParam) const
{
	++NumQueries;
	// Rot has no effect, because the shape is swept as a sphere.
	return SingleBlock(*Primitives, OutHit, Start, End, SweepRadius(CollisionShape), Params, ByChannel(TraceChannel, ResponseParam));
}

bool UWorld::LineTraceSingleByObjectType(FHitResult& OutHit, const FVector& Start, const FVector& End, const FCollisionObjectQueryParams& ObjectQueryParams,
	const FCollisionQueryParams& Params) const
{
	++NumQueries;
	// Each primitive of a requested type counts as blocking, so the nearest of them is the hit.
	return SingleBlock(*Primitives, OutHit, Start, End, 0.0, Params, ByObjectType(ObjectQueryParams));
}

bool UWorld::OverlapMultiByObjectType(TArray<FOverlapResult>& OutOverlaps, const FVector& Pos, const FQuat& Rot, const FCollisionObjectQueryParams& ObjectQueryParams,
	const FCollisionShape& CollisionShape, const FCollisionQueryParams& Params) const
{
	++NumQueries;
	// The final true selects the object type rules: no blocking flags, and success when the list
	// is not empty.
	return OverlapAll(*Primitives, OutOverlaps, Pos, Rot, CollisionShape, Params, ByObjectType(ObjectQueryParams), true);
}

bool UWorld::OverlapMultiByChannel(TArray<FOverlapResult>& OutOverlaps, const FVector& Pos, const FQuat& Rot, ECollisionChannel TraceChannel,
	const FCollisionShape& CollisionShape, const FCollisionQueryParams& Params, const FCollisionResponseParams& ResponseParam) const
{
	++NumQueries;
	// The final false makes the return value tell whether something blocks, not whether the list
	// has entries.
	return OverlapAll(*Primitives, OutOverlaps, Pos, Rot, CollisionShape, Params, ByChannel(TraceChannel, ResponseParam), false);
}
