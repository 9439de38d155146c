/*
 * Keeps a ground-plane grid of collision boxes so that world queries can find nearby primitives.
 * Adding or changing a primitive only marks its entry dirty; the box and cells are worked out
 * later in Flush, which ForEachNear runs before it searches. The cells, Large, Dirty and each
 * primitive's QueryRegistryIndex all hold indices into Entries, so a removed entry stays behind as
 * a marked slot until Compact renumbers the rest. Compact rebuilds the cells, Large and the back
 * links but not Dirty, so it may run only once Dirty is empty.
 */
#include "Collision/PrimitiveRegistry.h"
#include "Components/PrimitiveComponent.h"
#include "GameFramework/Actor.h"

#include <algorithm>
#include <cmath>

namespace
{
	// Boxes are grown by this much (and a little more far from the origin), so that a contact
	// exactly on a surface is never lost to rounding.
	constexpr double Margin = 0.1;

	FBox ShapeBox(const FCollisionShape& Shape, const FTransform& T)
	{
		const FVector C = T.GetLocation();
		const FQuat Q = T.GetRotation();
		FVector Extent;
		switch (Shape.ShapeType)
		{
		case ECollisionShape::Box:
		{
			const FVector E = Shape.HalfExtent;
			const FVector X = Q.GetAxisX() * E.X, Y = Q.GetAxisY() * E.Y, Z = Q.GetAxisZ() * E.Z;
			// Each world extent is the sum of the absolute parts of the three turned half axes.
			// Half extents (100, 50, 10) turned 90 degrees about Z give (50, 100, 10).
			Extent = FVector(FMath::Abs(X.X) + FMath::Abs(Y.X) + FMath::Abs(Z.X), FMath::Abs(X.Y) + FMath::Abs(Y.Y) + FMath::Abs(Z.Y),
				FMath::Abs(X.Z) + FMath::Abs(Y.Z) + FMath::Abs(Z.Z));
			break;
		}
		case ECollisionShape::Sphere:
			Extent = FVector(double(Shape.Radius));
			break;
		case ECollisionShape::Capsule:
		{
			// The turned half segment gives the reach along each world axis; the radius then adds
			// the same amount on all three.
			const FVector Axis = Q.GetAxisZ() * double(Shape.GetCapsuleAxisHalfLength());
			const double R = double(Shape.Radius);
			Extent = FVector(FMath::Abs(Axis.X) + R, FMath::Abs(Axis.Y) + R, FMath::Abs(Axis.Z) + R);
			break;
		}
		default:
			// The invalid box makes Refresh file the entry in no cell, and ForEachNear skips it.
			return FBox();
		}
		// Rounding error grows with the size of the numbers, so the growth does too: values
		// summing to 1,000,000 give 0.1 + 0.001.
		const double Grow = Margin + 1e-9 * (FMath::Abs(C.X) + FMath::Abs(C.Y) + FMath::Abs(C.Z) + Extent.X + Extent.Y + Extent.Z);
		return FBox(C - Extent - FVector(Grow), C + Extent + FVector(Grow));
	}
}

FPrimitiveRegistry::~FPrimitiveRegistry()
{
	Clear();
}

bool FPrimitiveRegistry::CellRange(const FBox& Box, int32& MinX, int32& MinY, int32& MaxX, int32& MaxY)
{
	// Far beyond any level, or not a number: no cells.
	constexpr double Limit = 1.0e9;
	// Written as a negated "all good" test because every comparison with NaN is false. The limit
	// also keeps the casts below within int32: 1e9 / 256 is about 3.9 million. Z is not tested, as
	// cells are columns without height.
	if (!(Box.Min.X >= -Limit && Box.Max.X <= Limit && Box.Min.Y >= -Limit && Box.Max.Y <= Limit && Box.Min.X <= Box.Max.X && Box.Min.Y <= Box.Max.Y))
	{
		return false;
	}
	// A plain cast would round toward zero and merge the cells on both sides of the origin; floor
	// puts -10 in cell -1 and 10 in cell 0.
	MinX = int32(std::floor(Box.Min.X / CellSize));
	MinY = int32(std::floor(Box.Min.Y / CellSize));
	MaxX = int32(std::floor(Box.Max.X / CellSize));
	MaxY = int32(std::floor(Box.Max.Y / CellSize));
	return true;
}

uint32 FPrimitiveRegistry::NextVisit()
{
	if (++VisitStamp == 0)
	{
		// After four billion queries the stamps start again from clean entries.
		for (FEntry& E : Entries)
		{
			E.Visit = 0;
		}
		// Stamp 0 is never handed out, since it is what a new entry carries and would make it look
		// already visited.
		VisitStamp = 1;
	}
	return VisitStamp;
}

void FPrimitiveRegistry::AddActor(AActor* Actor)
{
	if (Actor == nullptr || HasActor(Actor))
	{
		return;
	}
	// The order must be stored before the loop, because AddComponent turns away primitives whose
	// owner has none.
	ActorOrders.emplace(Actor, NextActorOrder++);
	for (UActorComponent* C : Actor->GetComponentsList())
	{
		if (UPrimitiveComponent* P = Cast<UPrimitiveComponent>(C))
		{
			AddComponent(P);
		}
	}
}

void FPrimitiveRegistry::RemoveActor(AActor* Actor)
{
	const auto Found = ActorOrders.find(Actor);
	if (Found == ActorOrders.end())
	{
		return;
	}
	ActorOrders.erase(Found);
	for (UActorComponent* C : Actor->GetComponentsList())
	{
		if (UPrimitiveComponent* P = Cast<UPrimitiveComponent>(C))
		{
			RemoveComponent(P);
		}
	}
}

void FPrimitiveRegistry::AddComponent(UPrimitiveComponent* Component)
{
	// A set QueryRegistry means the primitive is already filed, here or in another registry, so
	// adding twice is harmless.
	if (Component == nullptr || Component->QueryRegistry != nullptr)
	{
		return;
	}
	AActor* Actor = Component->GetOwner();
	const auto Found = ActorOrders.find(Actor);
	if (Found == ActorOrders.end())
	{
		return;
	}
	FEntry E;
	E.Weak = Component;
	E.Component = Component;
	E.Actor = Actor;
	// Actor order sits in the high half and component order in the low half, so one integer
	// compare sorts by actor first. Actor 3 with component 7 gives 0x0000000300000007.
	E.Order = (uint64(Found->second) << 32) | uint64(NextComponentOrder++);
	E.bDirty = true;
	const int32 Index = int32(Entries.size());
	Entries.push_back(E);
	Dirty.push_back(Index);
	Component->QueryRegistry = this;
	Component->QueryRegistryIndex = Index;
	++NumLive;
}

void FPrimitiveRegistry::RemoveComponent(UActorComponent* Component)
{
	if (Component == nullptr || Component->QueryRegistry != this)
	{
		return;
	}
	const int32 Index = Component->QueryRegistryIndex;
	Component->QueryRegistry = nullptr;
	Component->QueryRegistryIndex = INDEX_NONE;
	if (Index < 0 || Index >= int32(Entries.size()) || Entries[size_t(Index)].Component != Component || Entries[size_t(Index)].bRemoved)
	{
		return;
	}
	// Needs the cell range still stored in the entry, so it comes before anything is reset.
	Unfile(Index);
	FEntry& E = Entries[size_t(Index)];
	// The slot is kept so that other indices stay valid. If the index is still in Dirty, Refresh
	// sees this flag and skips it.
	E.bRemoved = true;
	E.Box = FBox();
	E.Component = nullptr;
	E.Weak.Reset();
	--NumLive;
	++NumRemoved;
}

void FPrimitiveRegistry::MarkDirty(UActorComponent* Component)
{
	const int32 Index = Component->QueryRegistryIndex;
	if (Index < 0 || Index >= int32(Entries.size()))
	{
		return;
	}
	FEntry& E = Entries[size_t(Index)];
	// The flag keeps an index in Dirty at most once, however often a primitive moves between two
	// flushes.
	if (!E.bDirty && !E.bRemoved)
	{
		E.bDirty = true;
		Dirty.push_back(Index);
	}
}

int32 FPrimitiveRegistry::IndexOf(const UActorComponent* Component) const
{
	return Component != nullptr && Component->QueryRegistry == this ? Component->QueryRegistryIndex : INDEX_NONE;
}

void FPrimitiveRegistry::Clear()
{
	for (FEntry& E : Entries)
	{
		// A primitive already freed has nothing to be told.
		if (!E.bRemoved)
		{
			// Primitives that outlive the registry must not keep a pointer to it; garbage ones not
			// yet freed are reached too.
			if (UActorComponent* C = E.Weak.Get(true))
			{
				C->QueryRegistry = nullptr;
				C->QueryRegistryIndex = INDEX_NONE;
			}
		}
	}
	Entries.clear();
	Dirty.clear();
	Large.clear();
	Cells.clear();
	ActorOrders.clear();
	NumLive = 0;
	NumRemoved = 0;
}

void FPrimitiveRegistry::Flush()
{
	// Refreshing never marks more entries, so the list only shrinks here.
	for (size_t I = 0; I < Dirty.size(); ++I)
	{
		Refresh(Dirty[I]);
	}
	Dirty.clear();
	// Compacting costs a pass over everything, so it waits until dead slots outnumber live ones:
	// 100 live and 101 removed compacts, 10 live and 64 removed does not.
	if (NumRemoved > 64 && NumRemoved > NumLive)
	{
		Compact();
	}
}

void FPrimitiveRegistry::Refresh(int32 Index)
{
	FEntry& E = Entries[size_t(Index)];
	if (E.bRemoved || !E.bDirty)
	{
		return;
	}
	E.bDirty = false;
	UPrimitiveComponent* P = E.Get(true);
	if (P == nullptr)
	{
		// Freed without being taken out (its world went first): nothing of it stays.
		Unfile(Index);
		E.bRemoved = true;
		E.Box = FBox();
		E.Component = nullptr;
		--NumLive;
		++NumRemoved;
		return;
	}
	const FBox Box = ShapeBox(P->GetCollisionShape(), P->GetComponentTransform());
	int32 MinX = 0, MinY = 0, MaxX = -1, MaxY = -1;
	bool bLarge = false;
	if (Box.IsValid)
	{
		// A box from 0 to 4096 on both axes touches 17 by 17 = 289 cells, over the 256 allowed, so
		// it goes to Large. Boxes outside the grid's limit go there as well.
		if (!CellRange(Box, MinX, MinY, MaxX, MaxY) || int64(MaxX - MinX + 1) * int64(MaxY - MinY + 1) > MaxCellsPerEntry)
		{
			bLarge = true;
			MinX = MinY = 0;
			MaxX = MaxY = -1;
		}
	}
	E.Box = Box;
	// A move within the same cells needs only the new box, stored just above.
	if (bLarge == E.bLarge && MinX == E.CellMinX && MinY == E.CellMinY && MaxX == E.CellMaxX && MaxY == E.CellMaxY)
	{
		return;
	}
	// Unfile reads the old range and File the new one, so the fields may change only between the
	// two calls.
	Unfile(Index);
	E.bLarge = bLarge;
	E.CellMinX = MinX;
	E.CellMinY = MinY;
	E.CellMaxX = MaxX;
	E.CellMaxY = MaxY;
	File(Index);
}

void FPrimitiveRegistry::File(int32 Index)
{
	const FEntry& E = Entries[size_t(Index)];
	if (E.bLarge)
	{
		Large.push_back(Index);
		return;
	}
	for (int32 X = E.CellMinX; X <= E.CellMaxX; ++X)
	{
		for (int32 Y = E.CellMinY; Y <= E.CellMaxY; ++Y)
		{
			Cells[CellKey(X, Y)].push_back(Index);
		}
	}
}

void FPrimitiveRegistry::Unfile(int32 Index)
{
	FEntry& E = Entries[size_t(Index)];
	// Fills the gap with the last index instead of shifting the list; order within a cell carries
	// no meaning.
	auto Drop = [Index](std::vector<int32>& List) {
		const auto It = std::find(List.begin(), List.end(), Index);
		if (It != List.end())
		{
			*It = List.back();
			List.pop_back();
		}
	};
	if (E.bLarge)
	{
		Drop(Large);
	}
	for (int32 X = E.CellMinX; X <= E.CellMaxX; ++X)
	{
		for (int32 Y = E.CellMinY; Y <= E.CellMaxY; ++Y)
		{
			const auto Found = Cells.find(CellKey(X, Y));
			if (Found != Cells.end())
			{
				// Emptied cells stay, so that walking back and forth allocates nothing.
				Drop(Found->second);
			}
		}
	}
	E.bLarge = false;
	// Leaves an empty range, so a second Unfile finds nothing to do.
	E.CellMinX = E.CellMinY = 0;
	E.CellMaxX = E.CellMaxY = -1;
}

void FPrimitiveRegistry::Compact()
{
	std::vector<FEntry> Kept;
	Kept.reserve(size_t(NumLive));
	for (FEntry& E : Entries)
	{
		if (!E.bRemoved)
		{
			Kept.push_back(E);
		}
	}
	Entries.swap(Kept);
	for (auto& Cell : Cells)
	{
		Cell.second.clear();
	}
	Large.clear();
	for (int32 I = 0; I < int32(Entries.size()); ++I)
	{
		FEntry& E = Entries[size_t(I)];
		// Each survivor has a new index, and its primitive must learn it before the next MarkDirty
		// or RemoveComponent.
		if (UActorComponent* C = E.Weak.Get(true))
		{
			C->QueryRegistryIndex = I;
		}
		File(I);
	}
	NumRemoved = 0;
}
