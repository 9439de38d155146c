/*
 * Hands each object a slot in Items and keeps two name indexes beside it: Names for lookups by
 * outer and name, ByOuter for listing what lies directly inside an outer. Slots and names are
 * registered by separate calls, so Add does not make an object findable and Remove does not take
 * it out of the indexes.
 */
#include "UObjectArray.h"
#include "UObject/Class.h"

#include <algorithm>

FUObjectArray& FUObjectArray::Get()
{
	static FUObjectArray* Array = new FUObjectArray();
	return *Array;
}

int32 FUObjectArray::Add(UObject* Object)
{
	int32 Index;
	if (!FreeSlots.empty())
	{
		Index = FreeSlots.back();
		FreeSlots.pop_back();
	}
	else
	{
		Index = int32(Items.size());
		Items.push_back(FItem{});
	}
	FItem& Item = Items[size_t(Index)];
	Item.Object = Object;
	// Both Add and Remove raise the serial: a slot's first occupant gets 1, its removal makes it
	// 2, the next occupant gets 3. A weak pointer holding 1 fails from the removal on.
	++Item.SerialNumber;
	return Index;
}

void FUObjectArray::Remove(UObject* Object)
{
	const int32 Index = Object->GetUniqueID();
	// The identity test turns a second Remove into a no-op; otherwise the slot would enter
	// FreeSlots twice and be handed to two objects.
	if (Index < 0 || Index >= int32(Items.size()) || Items[size_t(Index)].Object != Object)
	{
		return;
	}
	Items[size_t(Index)].Object = nullptr;
	++Items[size_t(Index)].SerialNumber;
	FreeSlots.push_back(Index);
}

UObject* FUObjectArray::Resolve(int32 Index, int32 Serial, bool bEvenIfGarbage) const
{
	if (Index < 0 || Index >= int32(Items.size()))
	{
		return nullptr;
	}
	const FItem& Item = Items[size_t(Index)];
	if (Item.SerialNumber != Serial || Item.Object == nullptr)
	{
		return nullptr;
	}
	if (!bEvenIfGarbage && Item.Object->IsGarbage())
	{
		return nullptr;
	}
	return Item.Object;
}

void FUObjectArray::AddName(UObject* Object)
{
	Names.emplace(FKey{Object->GetOuter(), GetTypeHash(Object->GetFName())}, Object);
	ByOuter[Object->GetOuter()].push_back(Object);
}

// Must run while the object still has the outer and name it was added with, because the keys are
// computed afresh from them.
void FUObjectArray::RemoveName(UObject* Object)
{
	auto Range = Names.equal_range(FKey{Object->GetOuter(), GetTypeHash(Object->GetFName())});
	for (auto It = Range.first; It != Range.second; ++It)
	{
		if (It->second == Object)
		{
			Names.erase(It);
			break;
		}
	}
	auto Found = ByOuter.find(Object->GetOuter());
	if (Found != ByOuter.end())
	{
		auto& List = Found->second;
		List.erase(std::remove(List.begin(), List.end(), Object), List.end());
		if (List.empty())
		{
			ByOuter.erase(Found);
		}
	}
}

UObject* FUObjectArray::FindByName(const UObject* Outer, FName Name, const UClass* Class, bool bExactClass) const
{
	auto Range = Names.equal_range(FKey{Outer, GetTypeHash(Name)});
	UObject* Best = nullptr;
	for (auto It = Range.first; It != Range.second; ++It)
	{
		UObject* O = It->second;
		// The key holds only a hash of the name, so different names can share a range.
		if (O->GetFName() != Name)
		{
			continue;
		}
		if (Class != nullptr && (bExactClass ? O->GetClass() != Class : !O->IsA(Class)))
		{
			continue;
		}
		// A live object wins over one on its way out; the oldest of equals wins.
		if (Best == nullptr || (Best->IsGarbage() && !O->IsGarbage()) || (Best->IsGarbage() == O->IsGarbage() && O->GetUniqueID() < Best->GetUniqueID()))
		{
			Best = O;
		}
	}
	return Best;
}

void FUObjectArray::ForEachWithOuter(const UObject* Outer, const TFunction<void(UObject*)>& Visit) const
{
	auto Found = ByOuter.find(Outer);
	if (Found == ByOuter.end())
	{
		return;
	}
	// Visit may add or remove names, which would change the list under the loop.
	const std::vector<UObject*> Copy = Found->second;
	for (UObject* O : Copy)
	{
		Visit(O);
	}
}
