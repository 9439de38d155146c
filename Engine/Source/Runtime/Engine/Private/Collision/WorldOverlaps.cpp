// The world's overlap update: which pairs of primitives overlap now, compared with the last
// frame, and the begin and end events of the difference (the rules are in World.h).

#include "Engine/World.h"
#include "Engine/Level.h"
#include "Components/PrimitiveComponent.h"
#include "Collision/CollisionGeometry.h"
#include "Collision/PrimitiveRegistry.h"

#include <algorithm>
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
		FBox Box;                             // the shape's box in the world's registry
		uint64 Order = 0;
		int32 RegistryIndex = 0;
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

	FEntry MakeEntry(UPrimitiveComponent* P, AActor* Actor, const FPrimitiveRegistry::FEntry& R, int32 RegistryIndex)
	{
		FEntry E;
		E.Component = P;
		E.Actor = Actor;
		E.Order = R.Order;
		E.RegistryIndex = RegistryIndex;
		const FCollisionShape Shape = P->GetCollisionShape();
		E.bCandidate = P->GetGenerateOverlapEvents() && P->IsQueryCollisionEnabled() && !Shape.IsLine();
		if (E.bCandidate)
		{
			const FTransform T = P->GetComponentTransform();
			E.Placed = CollisionGeometry::FPlacedShape{Shape, T.GetLocation(), T.GetRotation()};
			E.Reach = Shape.GetExtentRadius();
			E.Box = R.Box;
		}
		return E;
	}

	bool PairIsAlive(const FEntry& A, const FEntry& B)
	{
		return IsAlive(A.Actor) && IsAlive(B.Actor) && IsValid(A.Component) && IsValid(B.Component);
	}
}

namespace
{
	// Kept from one update to the next, so that a steady frame allocates nothing. The update
	// runs once per frame of the one world in play, never inside itself.
	struct FOverlapScratch
	{
		std::vector<FEntry> Entries;
		std::vector<int32> NumberOf;    // entry number by registry index, -1 for none
		std::vector<int32> Candidates;  // entry numbers of the primitives that may overlap
		std::vector<FPairKey> Now;
		std::vector<FPairKey> Before;
		std::vector<FPairKey> Ended;
		std::vector<FPairKey> Begun;
	};

	FOverlapScratch& Scratch()
	{
		static FOverlapScratch* Work = new FOverlapScratch();
		return *Work;
	}
}

void UWorld::UpdateOverlaps()
{
	FPrimitiveRegistry& Registry = *Primitives;
	Registry.Flush();
	FOverlapScratch& Work = Scratch();

	// Every primitive of the live actors that have begun play, in event order.
	std::vector<FEntry>& Entries = Work.Entries;
	Entries.clear();
	const std::vector<FPrimitiveRegistry::FEntry>& Registered = Registry.GetEntries();
	for (int32 Index = 0; Index < int32(Registered.size()); ++Index)
	{
		const FPrimitiveRegistry::FEntry& R = Registered[size_t(Index)];
		// A primitive without a shape never overlaps anything (those of the last pairs are
		// added below).
		if (R.bRemoved || !R.Box.IsValid)
		{
			continue;
		}
		UPrimitiveComponent* P = R.Get();
		AActor* Actor = P ? P->GetOwner() : nullptr;
		if (P == nullptr || !IsAlive(Actor) || !Actor->HasActorBegunPlay())
		{
			continue;
		}
		Entries.push_back(MakeEntry(P, Actor, R, Index));
	}
	// The primitives of the last pairs are entries too while they are there, so that a pair
	// whose primitive lost its shape ends with its events.
	for (const FOverlapPair& Pair : OverlapPairs)
	{
		for (UPrimitiveComponent* P : {Pair.First.Get(), Pair.Second.Get()})
		{
			const int32 Index = Registry.IndexOf(P);
			if (Index == INDEX_NONE || Registered[size_t(Index)].Box.IsValid)
			{
				continue;
			}
			AActor* Actor = P->GetOwner();
			const bool bListed = std::any_of(Entries.begin(), Entries.end(), [P](const FEntry& E) { return E.Component == P; });
			if (!bListed && IsAlive(Actor) && Actor->HasActorBegunPlay())
			{
				Entries.push_back(MakeEntry(P, Actor, Registered[size_t(Index)], Index));
			}
		}
	}
	std::sort(Entries.begin(), Entries.end(), [](const FEntry& A, const FEntry& B) { return A.Order < B.Order; });
	std::vector<int32>& NumberOf = Work.NumberOf;
	NumberOf.assign(Registered.size(), -1);
	Work.Candidates.clear();
	for (int32 I = 0; I < int32(Entries.size()); ++I)
	{
		NumberOf[size_t(Entries[size_t(I)].RegistryIndex)] = I;
		if (Entries[size_t(I)].bCandidate)
		{
			Work.Candidates.push_back(I);
		}
	}

	// The pairs that overlap now: each candidate against the candidates filed near it that come
	// after it in event order.
	std::vector<FPairKey>& Now = Work.Now;
	Now.clear();
	for (int32 First : Work.Candidates)
	{
		const FEntry& A = Entries[size_t(First)];
		Registry.ForEachNear(A.Box, [&](const FPrimitiveRegistry::FEntry& R) {
			const int32 Second = NumberOf[size_t(&R - Registered.data())];
			if (Second <= First)
			{
				return;
			}
			const FEntry& B = Entries[size_t(Second)];
			if (B.bCandidate && A.Actor != B.Actor && ResponsesOverlap(A.Component, B.Component) && ShapesOverlap(A, B))
			{
				Now.push_back(FPairKey{First, Second});
			}
		});
	}
	std::sort(Now.begin(), Now.end());

	// The pairs of the last update whose primitives are still there; the others end silently.
	std::vector<FPairKey>& Before = Work.Before;
	Before.clear();
	auto NumberOfComponent = [&](const UPrimitiveComponent* P) -> int32 {
		const int32 Index = Registry.IndexOf(P);
		return Index >= 0 && Index < int32(NumberOf.size()) ? NumberOf[size_t(Index)] : -1;
	};
	for (const FOverlapPair& Pair : OverlapPairs)
	{
		const int32 First = NumberOfComponent(Pair.First.Get());
		const int32 Second = NumberOfComponent(Pair.Second.Get());
		if (First >= 0 && Second >= 0)
		{
			Before.push_back(FPairKey{FMath::Min(First, Second), FMath::Max(First, Second)});
		}
	}
	std::sort(Before.begin(), Before.end());

	std::vector<FPairKey>& Ended = Work.Ended;
	std::vector<FPairKey>& Begun = Work.Begun;
	Ended.clear();
	Begun.clear();
	std::set_difference(Before.begin(), Before.end(), Now.begin(), Now.end(), std::back_inserter(Ended));
	std::set_difference(Now.begin(), Now.end(), Before.begin(), Before.end(), std::back_inserter(Begun));

	// The state is settled before any handler runs: a handler may ask what overlaps.
	OverlapPairs.Reset();
	for (const FPairKey& Key : Now)
	{
		OverlapPairs.Add(FOverlapPair{Entries[size_t(Key.First)].Component, Entries[size_t(Key.Second)].Component});
	}
	if (Ended.empty() && Begun.empty())
	{
		return;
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
