#pragma once

#include "UObject/Object.h"
#include <unordered_map>
#include <vector>

// Every object has a slot here. A slot's serial number grows each time the slot is reused, so a
// weak pointer (slot, serial) can tell that its object is gone. Names are indexed by
// (outer, name) for lookups. The array itself is never destroyed, so nothing it holds is
// reported as leaked at exit.
class FUObjectArray
{
public:
	struct FItem
	{
		UObject* Object = nullptr;
		int32 SerialNumber = 0;
	};

	static FUObjectArray& Get();

	int32 Add(UObject* Object);
	void Remove(UObject* Object);
	UObject* Resolve(int32 Index, int32 Serial, bool bEvenIfGarbage) const;
	int32 GetSerial(int32 Index) const { return Items[size_t(Index)].SerialNumber; }
	int32 Num() const { return int32(Items.size()); }
	UObject* GetObjectAt(int32 Index) const { return Items[size_t(Index)].Object; }

	void AddName(UObject* Object);
	void RemoveName(UObject* Object);
	UObject* FindByName(const UObject* Outer, FName Name, const UClass* Class, bool bExactClass) const;
	void ForEachWithOuter(const UObject* Outer, const TFunction<void(UObject*)>& Visit) const;

	// Per-class counters for "ClassName_N" names.
	int32 NextNameNumber(const UClass* Class) { return NameNumbers[Class]++; }

	int32 PendingGarbage = 0;

private:
	struct FKey
	{
		const UObject* Outer;
		uint32 NameHash;
		bool operator==(const FKey& O) const { return Outer == O.Outer && NameHash == O.NameHash; }
	};
	struct FKeyHash
	{
		size_t operator()(const FKey& K) const { return std::hash<const void*>()(K.Outer) ^ (size_t(K.NameHash) * 0x9E3779B97F4A7C15ull); }
	};

	std::vector<FItem> Items;
	std::vector<int32> FreeSlots;
	std::unordered_multimap<FKey, UObject*, FKeyHash> Names;
	std::unordered_map<const UObject*, std::vector<UObject*>> ByOuter;
	std::unordered_map<const UClass*, int32> NameNumbers;
};
