// The world's overlap update: which pairs of primitives overlap now, compared with the last
// frame, and the begin and end events of the difference (the rules are in World.h).

#include "Engine/World.h"
#include "Engine/Level.h"
#include "Components/PrimitiveComponent.h"
#include "Collision/CollisionGeometry.h"

#include <algorithm>
#include <unordered_map>
#include <vector>

namespace
{
	// A primitive of a live actor, numbered in event order (actor spawn order, then creation order).
	struct FEntry
	{
		UPrimitiveComponent* Component = nullptr;
		AActor* Actor = nullptr;
		bool bCandidate = false;              // may overlap at all
		CollisionGeometry::FPlacedShape Placed;
		double Reach = 0.0;                   // radius of a sphere around the centre that holds the shape
	};

	// A pair by entry numbers, the smaller first.
	struct FPairKey
	{
		int32 First = 0;
		int32 Second = 0;
		bool operator<(const FPairKey& Other) const { return First != Other.First ? First < Other.First : Second < Other.Second; }
		bool operator==(const FPairKey& Other) const = default;
	};

	bool IsAlive(const AActor* Actor)
	{
		return Actor != nullptr && IsValid(Actor) && !Actor->IsActorBeingDestroyed();
	}

	// Overlap needs each side to at least overlap the other's object type and not both to block.
	bool ResponsesOverlap(const UPrimitiveComponent* A, const UPrimitiveComponent* B)
	{
		const ECollisionResponse AToB = A->GetCollisionResponseToChannel(B->GetCollisionObjectType());
		const ECollisionResponse BToA = B->GetCollisionResponseToChannel(A->GetCollisionObjectType());
		return FMath::Min(int32(AToB), int32(BToA)) == int32(ECR_Overlap);
	}

	bool ShapesOverlap(const FEntry& A, const FEntry& B)
	{
		const double Reach = A.Reach + B.Reach;
		if ((A.Placed.Center - B.Placed.Center).SizeSquared() > Reach * Reach)
		{
			return false;
		}
		return CollisionGeometry::Overlap(A.Placed, B.Placed);
	}

	bool PairIsAlive(const FEntry& A, const FEntry& B)
	{
		return IsAlive(A.Actor) && IsAlive(B.Actor) && IsValid(A.Component) && IsValid(B.Component);
	}
}

void UWorld::UpdateOverlaps()
{
	// Every primitive of the live actors that have begun play, in event order.
	std::vector<FEntry> Entries;
	std::unordered_map<const UPrimitiveComponent*, int32> IndexOf;
	if (PersistentLevel)
	{
		const TArray<AActor*> Actors = PersistentLevel->Actors;
		for (AActor* Actor : Actors)
		{
			if (!IsAlive(Actor) || !Actor->HasActorBegunPlay())
			{
				continue;
			}
			TArray<UPrimitiveComponent*> Primitives;
			Actor->GetComponents(Primitives);
			for (UPrimitiveComponent* P : Primitives)
			{
				FEntry E;
				E.Component = P;
				E.Actor = Actor;
				const FCollisionShape Shape = P->GetCollisionShape();
				E.bCandidate = P->GetGenerateOverlapEvents() && P->IsQueryCollisionEnabled() && !Shape.IsLine();
				if (E.bCandidate)
				{
					const FTransform T = P->GetComponentTransform();
					E.Placed = CollisionGeometry::FPlacedShape{Shape, T.GetLocation(), T.GetRotation()};
					E.Reach = Shape.GetExtentRadius();
				}
				IndexOf[P] = int32(Entries.size());
				Entries.push_back(E);
			}
		}
	}

	// The pairs that overlap now: candidates sorted along X by the start of their reach, each
	// tested only against those whose reach starts before its own ends.
	std::vector<int32> ByX;
	for (int32 I = 0; I < int32(Entries.size()); ++I)
	{
		if (Entries[I].bCandidate)
		{
			ByX.push_back(I);
		}
	}
	auto MinX = [&Entries](int32 I) { return Entries[I].Placed.Center.X - Entries[I].Reach; };
	std::stable_sort(ByX.begin(), ByX.end(), [&MinX](int32 A, int32 B) { return MinX(A) < MinX(B); });
	std::vector<FPairKey> Now;
	for (size_t I = 0; I < ByX.size(); ++I)
	{
		const FEntry& A = Entries[ByX[I]];
		const double MaxX = A.Placed.Center.X + A.Reach;
		for (size_t J = I + 1; J < ByX.size() && MinX(ByX[J]) <= MaxX; ++J)
		{
			const FEntry& B = Entries[ByX[J]];
			if (A.Actor != B.Actor && ResponsesOverlap(A.Component, B.Component) && ShapesOverlap(A, B))
			{
				Now.push_back(FPairKey{FMath::Min(ByX[I], ByX[J]), FMath::Max(ByX[I], ByX[J])});
			}
		}
	}
	std::sort(Now.begin(), Now.end());

	// The pairs of the last update whose primitives are still there; the others end silently.
	std::vector<FPairKey> Before;
	for (const FOverlapPair& Pair : OverlapPairs)
	{
		const auto First = IndexOf.find(Pair.First.Get());
		const auto Second = IndexOf.find(Pair.Second.Get());
		if (First != IndexOf.end() && Second != IndexOf.end())
		{
			Before.push_back(FPairKey{FMath::Min(First->second, Second->second), FMath::Max(First->second, Second->second)});
		}
	}
	std::sort(Before.begin(), Before.end());

	std::vector<FPairKey> Ended;
	std::vector<FPairKey> Begun;
	std::set_difference(Before.begin(), Before.end(), Now.begin(), Now.end(), std::back_inserter(Ended));
	std::set_difference(Now.begin(), Now.end(), Before.begin(), Before.end(), std::back_inserter(Begun));

	// The state is settled before any handler runs: a handler may ask what overlaps.
	OverlapPairs.Reset();
	for (const FPairKey& Key : Now)
	{
		OverlapPairs.Add(FOverlapPair{Entries[Key.First].Component, Entries[Key.Second].Component});
	}

	// Whether a range of pairs holds one between the two actors.
	auto HasActorPair = [&Entries](auto Begin, auto End, const AActor* X, const AActor* Y) {
		return std::any_of(Begin, End, [&](const FPairKey& Key) {
			const AActor* A = Entries[Key.First].Actor;
			const AActor* B = Entries[Key.Second].Actor;
			return (A == X && B == Y) || (A == Y && B == X);
		});
	};

	FHitResult NoSweep;
	for (size_t I = 0; I < Ended.size(); ++I)
	{
		const FEntry& A = Entries[Ended[I].First];
		const FEntry& B = Entries[Ended[I].Second];
		if (PairIsAlive(A, B))
		{
			A.Component->OnComponentEndOverlap.Broadcast(A.Component, B.Actor, B.Component, 0);
		}
		if (PairIsAlive(A, B))
		{
			B.Component->OnComponentEndOverlap.Broadcast(B.Component, A.Actor, A.Component, 0);
		}
		// The actors stop overlapping with the last of their pairs: none left now, and no later
		// ended pair of theirs in this update.
		if (!HasActorPair(Now.begin(), Now.end(), A.Actor, B.Actor) && !HasActorPair(Ended.begin() + I + 1, Ended.end(), A.Actor, B.Actor))
		{
			if (PairIsAlive(A, B))
			{
				A.Actor->NotifyActorEndOverlap(B.Actor);
				A.Actor->OnActorEndOverlap.Broadcast(A.Actor, B.Actor);
			}
			if (PairIsAlive(A, B))
			{
				B.Actor->NotifyActorEndOverlap(A.Actor);
				B.Actor->OnActorEndOverlap.Broadcast(B.Actor, A.Actor);
			}
		}
	}
	for (size_t I = 0; I < Begun.size(); ++I)
	{
		const FEntry& A = Entries[Begun[I].First];
		const FEntry& B = Entries[Begun[I].Second];
		if (PairIsAlive(A, B))
		{
			A.Component->OnComponentBeginOverlap.Broadcast(A.Component, B.Actor, B.Component, 0, false, NoSweep);
		}
		if (PairIsAlive(A, B))
		{
			B.Component->OnComponentBeginOverlap.Broadcast(B.Component, A.Actor, A.Component, 0, false, NoSweep);
		}
		// The actors start overlapping with the first of their pairs: none before, and no
		// earlier begun pair of theirs in this update.
		if (!HasActorPair(Before.begin(), Before.end(), A.Actor, B.Actor) && !HasActorPair(Begun.begin(), Begun.begin() + I, A.Actor, B.Actor))
		{
			if (PairIsAlive(A, B))
			{
				A.Actor->NotifyActorBeginOverlap(B.Actor);
				A.Actor->OnActorBeginOverlap.Broadcast(A.Actor, B.Actor);
			}
			if (PairIsAlive(A, B))
			{
				B.Actor->NotifyActorBeginOverlap(A.Actor);
				B.Actor->OnActorBeginOverlap.Broadcast(B.Actor, A.Actor);
			}
		}
	}
}

TArray<UPrimitiveComponent*> UWorld::GetOverlappingComponents(const UPrimitiveComponent* Component) const
{
	TArray<UPrimitiveComponent*> Result;
	for (const FOverlapPair& Pair : OverlapPairs)
	{
		UPrimitiveComponent* First = Pair.First.Get();
		UPrimitiveComponent* Second = Pair.Second.Get();
		if (First == nullptr || Second == nullptr || !IsAlive(First->GetOwner()) || !IsAlive(Second->GetOwner()))
		{
			continue;
		}
		if (First == Component)
		{
			Result.Add(Second);
		}
		else if (Second == Component)
		{
			Result.Add(First);
		}
	}
	return Result;
}
