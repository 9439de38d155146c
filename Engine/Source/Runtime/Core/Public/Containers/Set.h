#pragma once

// TSet: a hashed set that iterates in insertion order. Removing an element leaves the order of
// the others unchanged, which keeps every walk over a set or map deterministic.

#include <initializer_list>
#include <optional>
#include <vector>

#include "CoreTypes.h"
#include "Containers/Array.h"
#include "Templates/CoreTemplates.h"

namespace VarnockPrivate
{
	// Storage shared by TSet and TMap. Elements sit in a slot array in insertion order; a
	// removed element leaves an empty slot, so removal during iteration is safe and never
	// reorders the rest. Empty slots are squeezed out when the slot array would otherwise grow.
	// Each live slot is chained into a bucket by its key hash.
	template<typename ElementType, typename KeyType, typename KeyFuncs>
	class TOrderedHashTable
	{
	public:
		struct FSlot
		{
			std::optional<ElementType> Element;
			uint32 Hash = 0;
			int32 NextInBucket = INDEX_NONE;
		};

		int32 Num() const { return NumLive; }
		int32 NumSlots() const { return static_cast<int32>(Slots.size()); }
		bool IsLive(int32 Index) const { return Index >= 0 && Index < NumSlots() && Slots[Index].Element.has_value(); }
		ElementType& At(int32 Index) { return *Slots[Index].Element; }
		const ElementType& At(int32 Index) const { return *Slots[Index].Element; }

		int32 FindIndex(const KeyType& Key) const
		{
			if (NumLive == 0)
			{
				return INDEX_NONE;
			}
			const uint32 Hash = GetTypeHash(Key);
			for (int32 Index = Buckets[Hash & (Buckets.size() - 1)]; Index != INDEX_NONE; Index = Slots[Index].NextInBucket)
			{
				if (Slots[Index].Hash == Hash && KeyFuncs::GetKey(*Slots[Index].Element) == Key)
				{
					return Index;
				}
			}
			return INDEX_NONE;
		}

		// Appends an element whose key is known to be absent; returns its slot index.
		int32 AddNew(ElementType&& Element)
		{
			const uint32 Hash = GetTypeHash(KeyFuncs::GetKey(Element));
			if (NumLive < NumSlots() && Slots.size() == Slots.capacity())
			{
				Compact(); // reuse the holes rather than growing
			}
			FSlot& Slot = Slots.emplace_back();
			Slot.Element.emplace(MoveTemp(Element));
			Slot.Hash = Hash;
			++NumLive;
			const int32 Index = NumSlots() - 1;
			if (Buckets.size() < Slots.size())
			{
				Rehash(std::max<SIZE_T>(8, Buckets.size() * 2));
			}
			else
			{
				Link(Index);
			}
			return Index;
		}

		void RemoveAt(int32 Index)
		{
			check(IsLive(Index));
			int32* Link = &Buckets[Slots[Index].Hash & (Buckets.size() - 1)];
			while (*Link != Index)
			{
				Link = &Slots[*Link].NextInBucket;
			}
			*Link = Slots[Index].NextInBucket;
			Slots[Index].Element.reset();
			Slots[Index].NextInBucket = INDEX_NONE;
			--NumLive;
		}

		void Empty(int32 Slack)
		{
			std::vector<FSlot>().swap(Slots);
			std::vector<int32>().swap(Buckets);
			NumLive = 0;
			Reserve(Slack);
		}

		void Reset()
		{
			Slots.clear();
			std::fill(Buckets.begin(), Buckets.end(), INDEX_NONE);
			NumLive = 0;
		}

		void Reserve(int32 Number)
		{
			if (Number > NumSlots())
			{
				Slots.reserve(Number);
			}
		}

		// Drops the holes left by removals; slot indices change.
		void Compact()
		{
			if (NumLive == NumSlots())
			{
				return;
			}
			std::vector<FSlot> Live;
			Live.reserve(Slots.capacity());
			for (FSlot& Slot : Slots)
			{
				if (Slot.Element)
				{
					Live.push_back(MoveTemp(Slot));
				}
			}
			Slots = MoveTemp(Live);
			Rehash(Buckets.size());
		}

		template<typename PredicateType>
		void SortElements(PredicateType Predicate)
		{
			Compact();
			// Sort slot indices, then move the slots once into their new order.
			std::vector<int32> Order(Slots.size());
			for (SIZE_T Index = 0; Index < Order.size(); ++Index)
			{
				Order[Index] = static_cast<int32>(Index);
			}
			std::stable_sort(Order.begin(), Order.end(),
				[this, &Predicate](int32 A, int32 B) { return Predicate(*Slots[A].Element, *Slots[B].Element); });
			std::vector<FSlot> Sorted;
			Sorted.reserve(Slots.capacity());
			for (const int32 Index : Order)
			{
				Sorted.push_back(MoveTemp(Slots[Index]));
			}
			Slots = MoveTemp(Sorted);
			Rehash(Buckets.size());
		}

		// Iterator over live slots. It reads through the table rather than holding element
		// pointers, so removing elements while iterating is harmless.
		template<typename TableType, typename ReferencedType>
		class TIterator
		{
		public:
			TIterator(TableType* InTable, int32 InIndex) : Table(InTable), Index(InIndex) { Settle(); }

			TIterator& operator++()
			{
				++Index;
				Settle();
				return *this;
			}

			ReferencedType& operator*() const { return Table->At(Index); }
			ReferencedType* operator->() const { return &Table->At(Index); }
			bool operator==(const TIterator& Other) const { return Index == Other.Index; }
			explicit operator bool() const { return Index != INDEX_NONE; }

			// Map iterators: It.Key(), It.Value().
			auto& Key() const { return (**this).Key; }
			auto& Value() const { return (**this).Value; }

			// Removes the current element; the next ++ moves on to the following one.
			void RemoveCurrent() { Table->RemoveAt(Index); }

			int32 GetIndex() const { return Index; }

		private:
			void Settle()
			{
				while (Index != INDEX_NONE && Index < Table->NumSlots() && !Table->IsLive(Index))
				{
					++Index;
				}
				if (Index != INDEX_NONE && Index >= Table->NumSlots())
				{
					Index = INDEX_NONE;
				}
			}

			TableType* Table;
			int32 Index;
		};

		using FIterator = TIterator<TOrderedHashTable, ElementType>;
		using FConstIterator = TIterator<const TOrderedHashTable, const ElementType>;

	private:
		void Link(int32 Index)
		{
			int32& Head = Buckets[Slots[Index].Hash & (Buckets.size() - 1)];
			Slots[Index].NextInBucket = Head;
			Head = Index;
		}

		void Rehash(SIZE_T NumBuckets)
		{
			if (NumBuckets < 8)
			{
				NumBuckets = 8;
			}
			while (NumBuckets < Slots.size())
			{
				NumBuckets *= 2;
			}
			Buckets.assign(NumBuckets, INDEX_NONE);
			for (int32 Index = 0; Index < NumSlots(); ++Index)
			{
				if (Slots[Index].Element)
				{
					Link(Index);
				}
			}
		}

		std::vector<FSlot> Slots;
		std::vector<int32> Buckets; // size is zero or a power of two
		int32 NumLive = 0;
	};

	template<typename T>
	struct TSetKeyFuncs
	{
		static const T& GetKey(const T& Element) { return Element; }
	};
}

// Identifies an element of a set by its slot; only valid until the set is next changed.
class FSetElementId
{
public:
	FSetElementId() = default;
	static FSetElementId FromInteger(int32 Integer)
	{
		FSetElementId Id;
		Id.Index = Integer;
		return Id;
	}

	bool IsValidId() const { return Index != INDEX_NONE; }
	int32 AsInteger() const { return Index; }
	friend bool operator==(FSetElementId A, FSetElementId B) { return A.Index == B.Index; }

private:
	int32 Index = INDEX_NONE;
};

template<typename T>
class TSet
{
	using TableType = VarnockPrivate::TOrderedHashTable<T, T, VarnockPrivate::TSetKeyFuncs<T>>;

public:
	using ElementType = T;
	using TIterator = typename TableType::FIterator;
	using TConstIterator = typename TableType::FConstIterator;

	TSet() = default;
	TSet(std::initializer_list<T> Items)
	{
		for (const T& Item : Items)
		{
			Add(Item);
		}
	}

	explicit TSet(const TArray<T>& Items) { Append(Items); }

	// An element equal to one already present replaces it in place.
	FSetElementId Add(const T& Item, bool* bIsAlreadyInSetPtr = nullptr) { return Emplace(Item, bIsAlreadyInSetPtr); }
	FSetElementId Add(T&& Item, bool* bIsAlreadyInSetPtr = nullptr) { return Emplace(MoveTemp(Item), bIsAlreadyInSetPtr); }

	template<typename ArgType>
	FSetElementId Emplace(ArgType&& Arg, bool* bIsAlreadyInSetPtr = nullptr)
	{
		T Element(Forward<ArgType>(Arg));
		const int32 Existing = Table.FindIndex(Element);
		if (bIsAlreadyInSetPtr)
		{
			*bIsAlreadyInSetPtr = Existing != INDEX_NONE;
		}
		if (Existing != INDEX_NONE)
		{
			Table.At(Existing) = MoveTemp(Element);
			return FSetElementId::FromInteger(Existing);
		}
		return FSetElementId::FromInteger(Table.AddNew(MoveTemp(Element)));
	}

	void Append(const TArray<T>& Items)
	{
		for (const T& Item : Items)
		{
			Add(Item);
		}
	}

	void Append(const TSet& Other)
	{
		if (&Other == this)
		{
			return;
		}
		for (const T& Item : Other)
		{
			Add(Item);
		}
	}

	bool Contains(const T& Item) const { return Table.FindIndex(Item) != INDEX_NONE; }

	T* Find(const T& Item)
	{
		const int32 Index = Table.FindIndex(Item);
		return Index != INDEX_NONE ? &Table.At(Index) : nullptr;
	}

	const T* Find(const T& Item) const
	{
		const int32 Index = Table.FindIndex(Item);
		return Index != INDEX_NONE ? &Table.At(Index) : nullptr;
	}

	FSetElementId FindId(const T& Item) const { return FSetElementId::FromInteger(Table.FindIndex(Item)); }

	T& FindOrAdd(const T& Item)
	{
		const int32 Index = Table.FindIndex(Item);
		return Table.At(Index != INDEX_NONE ? Index : Table.AddNew(T(Item)));
	}

	int32 Remove(const T& Item)
	{
		const int32 Index = Table.FindIndex(Item);
		if (Index == INDEX_NONE)
		{
			return 0;
		}
		Table.RemoveAt(Index);
		return 1;
	}

	void Remove(FSetElementId Id) { Table.RemoveAt(Id.AsInteger()); }

	int32 Num() const { return Table.Num(); }
	bool IsEmpty() const { return Table.Num() == 0; }
	void Empty(int32 Slack = 0) { Table.Empty(Slack); }
	void Reset() { Table.Reset(); }
	void Reserve(int32 Number) { Table.Reserve(Number); }
	void Compact() { Table.Compact(); }
	void Shrink() { Table.Compact(); }

	TArray<T> Array() const
	{
		TArray<T> Result;
		Result.Reserve(Num());
		for (const T& Item : *this)
		{
			Result.Add(Item);
		}
		return Result;
	}

	// Set algebra; results keep this set's order, then the other's.
	TSet Union(const TSet& Other) const
	{
		TSet Result = *this;
		Result.Append(Other);
		return Result;
	}

	TSet Intersect(const TSet& Other) const
	{
		TSet Result;
		for (const T& Item : *this)
		{
			if (Other.Contains(Item))
			{
				Result.Add(Item);
			}
		}
		return Result;
	}

	TSet Difference(const TSet& Other) const
	{
		TSet Result;
		for (const T& Item : *this)
		{
			if (!Other.Contains(Item))
			{
				Result.Add(Item);
			}
		}
		return Result;
	}

	bool Includes(const TSet& Other) const
	{
		for (const T& Item : Other)
		{
			if (!Contains(Item))
			{
				return false;
			}
		}
		return true;
	}

	template<typename PredicateType>
	void Sort(PredicateType Predicate)
	{
		Table.SortElements(Predicate);
	}

	template<typename PredicateType>
	void StableSort(PredicateType Predicate)
	{
		Table.SortElements(Predicate);
	}

	TIterator begin() { return TIterator(&Table, 0); }
	TIterator end() { return TIterator(&Table, INDEX_NONE); }
	TConstIterator begin() const { return TConstIterator(&Table, 0); }
	TConstIterator end() const { return TConstIterator(&Table, INDEX_NONE); }
	TIterator CreateIterator() { return begin(); }
	TConstIterator CreateConstIterator() const { return begin(); }

private:
	TableType Table;
};
