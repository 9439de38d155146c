#include "Engine/World.h"
#include "Components/PrimitiveComponent.h"
#include "Collision/CollisionGeometry.h"

namespace
{
	// How a primitive answers a query: ignore, overlap or block.
	using FResponseFn = TFunction<ECollisionResponse(const UPrimitiveComponent*)>;

	template <typename FnType>
	void ForEachQueryable(const UWorld* World, const FCollisionQueryParams& Params, FnType&& Fn)
	{
		for (AActor* Actor : World->GetActors())
		{
			TArray<UPrimitiveComponent*> Primitives;
			Actor->GetComponents(Primitives);
			for (UPrimitiveComponent* P : Primitives)
			{
				if (P->IsQueryCollisionEnabled() && !Params.IsIgnored(P) && P->HasCollisionShape())
				{
					Fn(P);
				}
			}
		}
	}

	FResponseFn ChannelResponse(ECollisionChannel TraceChannel, const FCollisionResponseParams& ResponseParam)
	{
		return [TraceChannel, ResponseParam](const UPrimitiveComponent* P) {
			const ECollisionResponse A = P->GetCollisionResponseToChannel(TraceChannel);
			const ECollisionResponse B = ResponseParam.CollisionResponse.GetResponse(P->GetCollisionObjectType());
			return ECollisionResponse(FMath::Min(int32(A), int32(B)));
		};
	}

	FResponseFn ObjectResponse(const FCollisionObjectQueryParams& ObjectQueryParams)
	{
		return [ObjectQueryParams](const UPrimitiveComponent* P) {
			return ObjectQueryParams.HasObjectType(P->GetCollisionObjectType()) ? ECR_Block : ECR_Ignore;
		};
	}

	CollisionGeometry::FPlacedShape PlacedShapeOf(const UPrimitiveComponent* P)
	{
		const FTransform T = P->GetComponentTransform();
		return CollisionGeometry::FPlacedShape{P->GetCollisionShape(), T.GetLocation(), T.GetRotation()};
	}

	// Every primitive the moving sphere meets with a response other than ignore, nearest first.
	TArray<FHitResult> SweepAll(const UWorld* World, const FVector& Start, const FVector& End, double Radius, const FCollisionQueryParams& Params, const FResponseFn& Response)
	{
		TArray<FHitResult> Hits;
		const double Length = (End - Start).Size();
		ForEachQueryable(World, Params, [&](UPrimitiveComponent* P) {
			const ECollisionResponse R = Response(P);
			CollisionGeometry::FSweepContact Contact;
			if (R == ECR_Ignore || !CollisionGeometry::Sweep(PlacedShapeOf(P), Start, End, Radius, Contact))
			{
				return;
			}
			FHitResult Hit;
			Hit.bBlockingHit = (R == ECR_Block);
			Hit.bStartPenetrating = Contact.bStartPenetrating;
			Hit.Time = float(Contact.Time);
			Hit.Distance = float(Contact.Time * Length);
			Hit.Location = Contact.Center;
			Hit.ImpactPoint = Contact.ImpactPoint;
			Hit.Normal = Contact.Normal;
			Hit.ImpactNormal = Contact.Normal;
			Hit.TraceStart = Start;
			Hit.TraceEnd = End;
			Hit.HitObjectHandle = P->GetOwner();
			Hit.Component = P;
			if (Params.bReturnPhysicalMaterial)
			{
				Hit.PhysMaterial = P->GetPhysicalMaterial();
			}
			// Nearest first; equal times keep the world's order.
			int32 At = Hits.Num();
			while (At > 0 && Hits[At - 1].Time > Hit.Time)
			{
				--At;
			}
			Hits.Insert(Hit, At);
		});
		return Hits;
	}

	bool SingleBlock(const UWorld* World, FHitResult& OutHit, const FVector& Start, const FVector& End, double Radius, const FCollisionQueryParams& Params, const FResponseFn& Response)
	{
		for (const FHitResult& Hit : SweepAll(World, Start, End, Radius, Params, Response))
		{
			if (Hit.bBlockingHit)
			{
				OutHit = Hit;
				return true;
			}
		}
		OutHit = FHitResult();
		OutHit.TraceStart = Start;
		OutHit.TraceEnd = End;
		return false;
	}

	double SweepRadius(const FCollisionShape& Shape)
	{
		return Shape.IsLine() ? 0.0 : double(Shape.GetExtentRadius());
	}

	bool OverlapAll(const UWorld* World, TArray<FOverlapResult>& OutOverlaps, const FVector& Pos, const FQuat& Rot, const FCollisionShape& Shape,
		const FCollisionQueryParams& Params, const FResponseFn& Response, bool bObjectQuery)
	{
		OutOverlaps.Reset();
		bool bBlocked = false;
		ForEachQueryable(World, Params, [&](UPrimitiveComponent* P) {
			const ECollisionResponse R = Response(P);
			if (R == ECR_Ignore || !P->OverlapComponent(Pos, Rot, Shape))
			{
				return;
			}
			FOverlapResult Result;
			Result.OverlapObjectHandle = P->GetOwner();
			Result.Component = P;
			Result.bBlockingHit = !bObjectQuery && R == ECR_Block;
			bBlocked |= Result.bBlockingHit;
			OutOverlaps.Add(Result);
		});
		return bObjectQuery ? OutOverlaps.Num() > 0 : bBlocked;
	}
}

bool UWorld::LineTraceSingleByChannel(FHitResult& OutHit, const FVector& Start, const FVector& End, ECollisionChannel TraceChannel,
	const FCollisionQueryParams& Params, const FCollisionResponseParams& ResponseParam) const
{
	return SingleBlock(this, OutHit, Start, End, 0.0, Params, ChannelResponse(TraceChannel, ResponseParam));
}

bool UWorld::LineTraceMultiByChannel(TArray<FHitResult>& OutHits, const FVector& Start, const FVector& End, ECollisionChannel TraceChannel,
	const FCollisionQueryParams& Params, const FCollisionResponseParams& ResponseParam) const
{
	OutHits.Reset();
	for (const FHitResult& Hit : SweepAll(this, Start, End, 0.0, Params, ChannelResponse(TraceChannel, ResponseParam)))
	{
		OutHits.Add(Hit);
		if (Hit.bBlockingHit)
		{
			return true;
		}
	}
	return false;
}

bool UWorld::SweepSingleByChannel(FHitResult& OutHit, const FVector& Start, const FVector& End, const FQuat& Rot, ECollisionChannel TraceChannel,
	const FCollisionShape& CollisionShape, const FCollisionQueryParams& Params, const FCollisionResponseParams& ResponseParam) const
{
	return SingleBlock(this, OutHit, Start, End, SweepRadius(CollisionShape), Params, ChannelResponse(TraceChannel, ResponseParam));
}

bool UWorld::LineTraceSingleByObjectType(FHitResult& OutHit, const FVector& Start, const FVector& End, const FCollisionObjectQueryParams& ObjectQueryParams,
	const FCollisionQueryParams& Params) const
{
	return SingleBlock(this, OutHit, Start, End, 0.0, Params, ObjectResponse(ObjectQueryParams));
}

bool UWorld::OverlapMultiByObjectType(TArray<FOverlapResult>& OutOverlaps, const FVector& Pos, const FQuat& Rot, const FCollisionObjectQueryParams& ObjectQueryParams,
	const FCollisionShape& CollisionShape, const FCollisionQueryParams& Params) const
{
	return OverlapAll(this, OutOverlaps, Pos, Rot, CollisionShape, Params, ObjectResponse(ObjectQueryParams), true);
}

bool UWorld::OverlapMultiByChannel(TArray<FOverlapResult>& OutOverlaps, const FVector& Pos, const FQuat& Rot, ECollisionChannel TraceChannel,
	const FCollisionShape& CollisionShape, const FCollisionQueryParams& Params, const FCollisionResponseParams& ResponseParam) const
{
	return OverlapAll(this, OutOverlaps, Pos, Rot, CollisionShape, Params, ChannelResponse(TraceChannel, ResponseParam), false);
}
