#pragma once

// The world's primitives as its queries and its overlap update find them: every primitive of
// every actor the world holds, each with the box of its collision shape as of its last change,
// filed in square cells of the ground plane, so a query visits what lies near it and nothing
// else. Primitives report their changes (moved, attached, resized, added, taken away); the
// boxes of the changed ones are brought up to date before the next query.

#include "CoreMinimal.h"
#include "Components/PrimitiveComponent.h"
#include "Math/Box.h"
#include "UObject/WeakObjectPtr.h"

#include <unordered_map>
#include <vector>

class AActor;

class FPrimitiveRegistry
{
public:
	struct FEntry
	{
		TWeakObjectPtr<UPrimitiveComponent> Weak;
		UPrimitiveComponent* Component = nullptr;
		AActor* Actor = nullptr;
		// World order: the actor's spawn order, then the component's creation order.
		uint64 Order = 0;
		// The shape's box, a little grown; invalid for a primitive without a shape.
		FBox Box;
		// The cells the entry is filed in (an empty range when none); a large one is filed apart.
		int32 CellMinX = 0;
		int32 CellMinY = 0;
		int32 CellMaxX = -1;
		int32 CellMaxY = -1;
		bool bLarge = false;
		bool bDirty = false;
		bool bRemoved = false;
		uint32 Visit = 0;

		// The primitive while it lives (null once it is garbage or freed).
		UPrimitiveComponent* Get(bool bEvenIfGarbage = false) const { return Weak.Get(bEvenIfGarbage); }
	};

	FPrimitiveRegistry() = default;
	FPrimitiveRegistry(const FPrimitiveRegistry&) = delete;
	FPrimitiveRegistry& operator=(const FPrimitiveRegistry&) = delete;
	~FPrimitiveRegistry();

	// An actor comes into the world (its primitives with it) or leaves it.
	void AddActor(AActor* Actor);
	void RemoveActor(AActor* Actor);
	bool HasActor(const AActor* Actor) const { return ActorOrders.find(Actor) != ActorOrders.end(); }
	// The actor's place in spawn order among the world's actors (0 for an actor not here).
	uint32 GetActorOrder(const AActor* Actor) const
	{
		const auto Found = ActorOrders.find(Actor);
		return Found == ActorOrders.end() ? 0 : Found->second;
	}
	// A primitive made for (or taken from) an actor of the world.
	void AddComponent(UPrimitiveComponent* Component);
	void RemoveComponent(UActorComponent* Component);
	// The primitive's shape or place changed.
	void MarkDirty(UActorComponent* Component);
	// Where the primitive's entry is, or INDEX_NONE when it has none here.
	int32 IndexOf(const UActorComponent* Component) const;
	// Lets go of everything.
	void Clear();

	// Brings the boxes of changed primitives up to date.
	void Flush();

	// Calls Visit(const FEntry&) once for every live entry whose box meets Box (flushed first).
	template <typename FnType>
	void ForEachNear(const FBox& Box, FnType&& Visit)
	{
		Flush();
		const uint32 Stamp = NextVisit();
		auto Consider = [&](int32 Index) {
			FEntry& E = Entries[size_t(Index)];
			if (E.Visit == Stamp)
			{
				return;
			}
			E.Visit = Stamp;
			if (!E.bRemoved && E.Box.IsValid && Intersects(E.Box, Box))
			{
				Visit(static_cast<const FEntry&>(E));
			}
		};
		int32 MinX, MinY, MaxX, MaxY;
		if (!CellRange(Box, MinX, MinY, MaxX, MaxY) || int64(MaxX - MinX + 1) * int64(MaxY - MinY + 1) > MaxQueryCells)
		{
			// Wider than the cells are worth: every entry, by its box.
			for (int32 I = 0; I < int32(Entries.size()); ++I)
			{
				Consider(I);
			}
			return;
		}
		for (int32 X = MinX; X <= MaxX; ++X)
		{
			for (int32 Y = MinY; Y <= MaxY; ++Y)
			{
				const auto Found = Cells.find(CellKey(X, Y));
				if (Found != Cells.end())
				{
					for (int32 Index : Found->second)
					{
						Consider(Index);
					}
				}
			}
		}
		for (int32 Index : Large)
		{
			Consider(Index);
		}
	}

	// Every entry, removed ones included (their bRemoved set), in no particular order.
	const std::vector<FEntry>& GetEntries() const { return Entries; }
	int32 Num() const { return NumLive; }

	static bool Intersects(const FBox& A, const FBox& B)
	{
		return A.Min.X <= B.Max.X && B.Min.X <= A.Max.X && A.Min.Y <= B.Max.Y && B.Min.Y <= A.Max.Y && A.Min.Z <= B.Max.Z && B.Min.Z <= A.Max.Z;
	}

private:
	static constexpr double CellSize = 256.0;
	static constexpr int64 MaxCellsPerEntry = 256;
	static constexpr int64 MaxQueryCells = 256;

	static uint64 CellKey(int32 X, int32 Y) { return (uint64(uint32(X)) << 32) | uint64(uint32(Y)); }
	static bool CellRange(const FBox& Box, int32& MinX, int32& MinY, int32& MaxX, int32& MaxY);
	uint32 NextVisit();

	void Refresh(int32 Index);
	void File(int32 Index);
	void Unfile(int32 Index);
	void Compact();

	std::vector<FEntry> Entries;
	std::vector<int32> Dirty;
	std::vector<int32> Large;
	std::unordered_map<uint64, std::vector<int32>> Cells;
	std::unordered_map<const AActor*, uint32> ActorOrders;
	uint32 NextActorOrder = 1;
	uint32 NextComponentOrder = 1;
	uint32 VisitStamp = 0;
	int32 NumLive = 0;
	int32 NumRemoved = 0;
};
