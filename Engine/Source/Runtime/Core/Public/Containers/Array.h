/*
 * Wraps a std::vector behind int32 indices, with bool elements kept in one-byte slots. Element
 * access, searches and sorts go through GetData, which presents the storage as plain T, while
 * adding and removing work on the vector itself. Searches report a miss as INDEX_NONE or nullptr.
 * Sorting and the heap calls share the predicate adapters defined first. Pointers, references and
 * begin/end refer straight into the vector, so they must not be kept across a call that grows or
 * shifts it.
 */
#pragma once

#include <concepts>

// TArray: the engine's dynamic array, a thin layer over std::vector with int32 indices,
// checked element access and the search/removal helpers game code expects.

#include <algorithm>
#include <initializer_list>
#include <type_traits>
#include <vector>

#include "CoreTypes.h"
#include "Templates/CoreTemplates.h"

namespace VarnockPrivate
{
	// std::vector<bool> packs bits and cannot hand out bool&, so TArray<bool> keeps each
	// element in a one-byte struct instead and views the storage as bool.
	struct FArrayBoolSlot
	{
		bool Value = false;
		FArrayBoolSlot() = default;
		// Left implicit so that a plain bool can be passed to calls such as push_back.
		FArrayBoolSlot(bool InValue) : Value(InValue) {}
	};

	template<typename T>
	struct TArrayStorage
	{
		using Type = T;
	};

	template<>
	struct TArrayStorage<bool>
	{
		using Type = FArrayBoolSlot;
	};

	// Sorting an array of pointers compares the pointed-to objects when the predicate (or
	// operator<) takes objects, so `Sort([](const AFoo& A, const AFoo& B) ...)` works on
	// TArray<AFoo*> as well as a predicate taking pointers.
	template<typename T, typename PredicateType>
	auto MakeElementPredicate(PredicateType& Predicate)
	{
		// The test uses non-const objects, so predicates taking either T& or const T& qualify. A
		// generic predicate with auto parameters can match as well and then receives objects, not
		// pointers.
		if constexpr (std::is_pointer_v<T> &&
					  std::is_invocable_v<PredicateType&, std::remove_pointer_t<T>&, std::remove_pointer_t<T>&>)
		{
			// Both pointers are dereferenced, so the array must hold no nulls when this branch is
			// chosen. The lambda refers to the caller's Predicate, which has to outlive it.
			return [&Predicate](const T& A, const T& B) -> bool { return Predicate(*A, *B); };
		}
		else
		{
			return [&Predicate](const T& A, const T& B) -> bool { return Predicate(A, B); };
		}
	}

	struct FLessPredicate
	{
		template<typename T>
		bool operator()(const T& A, const T& B) const
		{
			return A < B;
		}
	};

	template<typename T>
	struct TDefaultLess
	{
		bool operator()(const T& A, const T& B) const
		{
			// Pointers to types without operator< take the other branch and are ordered by
			// address.
			if constexpr (std::is_pointer_v<T> && requires(const std::remove_pointer_t<T>& X) { X < X; })
			{
				return *A < *B;
			}
			else
			{
				return A < B;
			}
		}
	};
}

// Iterator that can remove the element it points at: `for (auto It = A.CreateIterator(); It; ++It)`.
template<typename ContainerType, typename ElementType>
class TIndexedContainerIterator
{
public:
	TIndexedContainerIterator(ContainerType& InContainer, int32 StartIndex = 0)
		: Container(InContainer), Index(StartIndex)
	{
	}

	TIndexedContainerIterator& operator++()
	{
		++Index;
		return *this;
	}

	// Tested against the container's current size, so the loop still ends correctly after elements
	// are removed or added.
	explicit operator bool() const { return Container.IsValidIndex(Index); }
	ElementType& operator*() const { return Container[Index]; }
	ElementType* operator->() const { return &Container[Index]; }
	int32 GetIndex() const { return Index; }

	// Removes the current element; the next ++ moves to the element that followed it.
	void RemoveCurrent()
	{
		Container.RemoveAt(Index);
		// Steps back because the following element has moved into this slot. Removing index 0 of
		// [A, B] leaves Index at -1, where the iterator must not be dereferenced; the next ++
		// brings it to 0, which is now B.
		--Index;
	}

	void Reset() { Index = 0; }

private:
	ContainerType& Container;
	int32 Index;
};

template<typename T>
class TArray
{
	using StorageType = typename VarnockPrivate::TArrayStorage<T>::Type;

public:
	using ElementType = T;
	using SizeType = int32;

	TArray() = default;
	TArray(std::initializer_list<T> Items) : Data(Items.begin(), Items.end()) {}
	TArray(const T* Items, int32 Count) : Data(Items, Items + Count) { check(Count >= 0); }
	TArray(const TArray&) = default;
	TArray(TArray&& Other) noexcept : Data(MoveTemp(Other.Data)) { Other.Data.clear(); }
	TArray& operator=(const TArray&) = default;
	TArray& operator=(TArray&& Other) noexcept
	{
		if (this != &Other)
		{
			Data = MoveTemp(Other.Data);
			// std::vector does not promise that a source is empty after move assignment, so it is
			// cleared explicitly.
			Other.Data.clear();
		}
		return *this;
	}
	TArray& operator=(std::initializer_list<T> Items)
	{
		Data.assign(Items.begin(), Items.end());
		return *this;
	}

	// Size and capacity
	int32 Num() const { return static_cast<int32>(Data.size()); }
	bool IsEmpty() const { return Data.empty(); }
	int32 Max() const { return static_cast<int32>(Data.capacity()); }
	int32 GetSlack() const { return Max() - Num(); }
	SIZE_T GetAllocatedSize() const { return Data.capacity() * sizeof(StorageType); }
	bool IsValidIndex(int32 Index) const { return Index >= 0 && Index < Num(); }

	T* GetData()
	{
		if constexpr (std::is_same_v<T, bool>)
		{
			// This works because the slot holds a single bool and nothing else. Adding another
			// member to FArrayBoolSlot would break the view, as well as the pointer arithmetic
			// built on it.
			return reinterpret_cast<bool*>(Data.data());
		}
		else
		{
			return Data.data();
		}
	}

	const T* GetData() const
	{
		if constexpr (std::is_same_v<T, bool>)
		{
			return reinterpret_cast<const bool*>(Data.data());
		}
		else
		{
			return Data.data();
		}
	}

	// Element access (all checked)
	T& operator[](int32 Index)
	{
		check(IsValidIndex(Index));
		return GetData()[Index];
	}

	const T& operator[](int32 Index) const
	{
		check(IsValidIndex(Index));
		return GetData()[Index];
	}

	// Counts back from the end: with five elements, Last(1) reads index 3. On an empty array the
	// index comes out as -1 and the check in operator[] fails.
	T& Last(int32 IndexFromTheEnd = 0) { return (*this)[Num() - 1 - IndexFromTheEnd]; }
	const T& Last(int32 IndexFromTheEnd = 0) const { return (*this)[Num() - 1 - IndexFromTheEnd]; }
	T& Top() { return Last(); }
	const T& Top() const { return Last(); }

	// Adding
	int32 Add(const T& Item)
	{
		Data.push_back(Item);
		return Num() - 1;
	}

	int32 Add(T&& Item)
	{
		Data.push_back(MoveTemp(Item));
		return Num() - 1;
	}

	// The reference is formed from the index after the add, so it points into the storage as it is
	// after any reallocation.
	T& Add_GetRef(const T& Item) { return (*this)[Add(Item)]; }
	T& Add_GetRef(T&& Item) { return (*this)[Add(MoveTemp(Item))]; }

	template<typename... ArgTypes>
	int32 Emplace(ArgTypes&&... Args)
	{
		Data.emplace_back(Forward<ArgTypes>(Args)...);
		return Num() - 1;
	}

	template<typename... ArgTypes>
	T& Emplace_GetRef(ArgTypes&&... Args)
	{
		return (*this)[Emplace(Forward<ArgTypes>(Args)...)];
	}

	template<typename... ArgTypes>
	void EmplaceAt(int32 Index, ArgTypes&&... Args)
	{
		// Index may equal Num(), which appends.
		check(Index >= 0 && Index <= Num());
		Data.emplace(Data.begin() + Index, Forward<ArgTypes>(Args)...);
	}

	// Returns the index of an equal element already present, or of the newly added one.
	int32 AddUnique(const T& Item)
	{
		// A linear scan with operator==, so the cost of each call grows with the array.
		const int32 Existing = Find(Item);
		return Existing != INDEX_NONE ? Existing : Add(Item);
	}

	int32 AddUnique(T&& Item)
	{
		const int32 Existing = Find(Item);
		return Existing != INDEX_NONE ? Existing : Add(MoveTemp(Item));
	}

	// The added elements are value-initialised: zero for numbers, nullptr for pointers.
	int32 AddDefaulted(int32 Count = 1)
	{
		check(Count >= 0);
		const int32 First = Num();
		Data.resize(Data.size() + Count);
		return First;
	}

	// The zeroed and uninitialized forms share AddDefaulted: class types are default-constructed,
	// not filled with zero bytes, and no element is left with indeterminate contents by request.
	int32 AddZeroed(int32 Count = 1) { return AddDefaulted(Count); }
	int32 AddUninitialized(int32 Count = 1) { return AddDefaulted(Count); }
	T& AddDefaulted_GetRef() { return (*this)[AddDefaulted()]; }
	T& AddZeroed_GetRef() { return (*this)[AddDefaulted()]; }

	int32 Insert(const T& Item, int32 Index)
	{
		check(Index >= 0 && Index <= Num());
		Data.insert(Data.begin() + Index, Item);
		return Index;
	}

	int32 Insert(T&& Item, int32 Index)
	{
		check(Index >= 0 && Index <= Num());
		Data.insert(Data.begin() + Index, MoveTemp(Item));
		return Index;
	}

	int32 Insert(const TArray& Items, int32 Index)
	{
		check(Index >= 0 && Index <= Num());
		const TArray Copy = Items; // Items may be this array
		Data.insert(Data.begin() + Index, Copy.Data.begin(), Copy.Data.end());
		return Index;
	}

	int32 InsertDefaulted(int32 Index, int32 Count = 1)
	{
		check(Index >= 0 && Index <= Num() && Count >= 0);
		// Copies one default element Count times, so unlike AddDefaulted this needs a copyable
		// type.
		Data.insert(Data.begin() + Index, static_cast<SIZE_T>(Count), StorageType());
		return Index;
	}

	int32 InsertZeroed(int32 Index, int32 Count = 1) { return InsertDefaulted(Index, Count); }

	void Append(const TArray& Items)
	{
		if (&Items == this)
		{
			// std::vector does not allow inserting a range of its own iterators, so self-append
			// goes through a copy: [1, 2] becomes [1, 2, 1, 2].
			const TArray Copy = Items;
			Data.insert(Data.end(), Copy.Data.begin(), Copy.Data.end());
		}
		else
		{
			Data.insert(Data.end(), Items.Data.begin(), Items.Data.end());
		}
	}

	void Append(TArray&& Items)
	{
		if (&Items == this)
		{
			// The cast selects the copying overload. Moving from itself would empty the very
			// elements being appended.
			Append(static_cast<const TArray&>(Items));
			return;
		}
		Data.insert(Data.end(), std::make_move_iterator(Items.Data.begin()), std::make_move_iterator(Items.Data.end()));
		// The moved-from elements are dropped, so the source ends up empty rather than full of
		// hollow values.
		Items.Data.clear();
	}

	void Append(const T* Items, int32 Count)
	{
		check(Count >= 0);
		// Items must not point into this array, since the insert may reallocate or shift what it
		// is reading.
		Data.insert(Data.end(), Items, Items + Count);
	}

	void Append(std::initializer_list<T> Items) { Data.insert(Data.end(), Items.begin(), Items.end()); }

	TArray& operator+=(const TArray& Items)
	{
		Append(Items);
		return *this;
	}

	TArray& operator+=(TArray&& Items)
	{
		Append(MoveTemp(Items));
		return *this;
	}

	void Push(const T& Item) { Add(Item); }
	void Push(T&& Item) { Add(MoveTemp(Item)); }

	T Pop(bool bAllowShrinking = true)
	{
		check(Num() > 0);
		// The value is moved out before pop_back destroys its slot.
		T Result = MoveTemp(GetData()[Num() - 1]);
		Data.pop_back();
		return Result;
	}

	// Searching
	template<typename KeyType>
	bool Contains(const KeyType& Key) const
	{
		return IndexOfByKey(Key) != INDEX_NONE;
	}

	template<typename PredicateType>
	bool ContainsByPredicate(PredicateType Predicate) const
	{
		return IndexOfByPredicate(Predicate) != INDEX_NONE;
	}

	int32 Find(const T& Item) const { return IndexOfByKey(Item); }

	bool Find(const T& Item, int32& OutIndex) const
	{
		OutIndex = Find(Item);
		return OutIndex != INDEX_NONE;
	}

	int32 FindLast(const T& Item) const
	{
		for (int32 Index = Num() - 1; Index >= 0; --Index)
		{
			if (GetData()[Index] == Item)
			{
				return Index;
			}
		}
		return INDEX_NONE;
	}

	bool FindLast(const T& Item, int32& OutIndex) const
	{
		OutIndex = FindLast(Item);
		return OutIndex != INDEX_NONE;
	}

	template<typename PredicateType>
	int32 FindLastByPredicate(PredicateType Predicate) const
	{
		for (int32 Index = Num() - 1; Index >= 0; --Index)
		{
			if (Predicate(GetData()[Index]))
			{
				return Index;
			}
		}
		return INDEX_NONE;
	}

	// Key may be of any type that an element can be compared with using ==, element on the left.
	// The first match wins. Contains, Find, FindByKey and AddUnique all rest on this scan.
	template<typename KeyType>
	int32 IndexOfByKey(const KeyType& Key) const
	{
		for (int32 Index = 0; Index < Num(); ++Index)
		{
			if (GetData()[Index] == Key)
			{
				return Index;
			}
		}
		return INDEX_NONE;
	}

	template<typename PredicateType>
	int32 IndexOfByPredicate(PredicateType Predicate) const
	{
		for (int32 Index = 0; Index < Num(); ++Index)
		{
			if (Predicate(GetData()[Index]))
			{
				return Index;
			}
		}
		return INDEX_NONE;
	}

	// The result points into the array's storage and is valid only until the array next
	// reallocates or shifts that element.
	template<typename KeyType>
	T* FindByKey(const KeyType& Key)
	{
		const int32 Index = IndexOfByKey(Key);
		return Index != INDEX_NONE ? GetData() + Index : nullptr;
	}

	template<typename KeyType>
	const T* FindByKey(const KeyType& Key) const
	{
		const int32 Index = IndexOfByKey(Key);
		return Index != INDEX_NONE ? GetData() + Index : nullptr;
	}

	template<typename PredicateType>
	T* FindByPredicate(PredicateType Predicate)
	{
		const int32 Index = IndexOfByPredicate(Predicate);
		return Index != INDEX_NONE ? GetData() + Index : nullptr;
	}

	template<typename PredicateType>
	const T* FindByPredicate(PredicateType Predicate) const
	{
		const int32 Index = IndexOfByPredicate(Predicate);
		return Index != INDEX_NONE ? GetData() + Index : nullptr;
	}

	// Copies the matches in their original order and leaves this array unchanged.
	template<typename PredicateType>
	TArray FilterByPredicate(PredicateType Predicate) const
	{
		TArray Result;
		for (const T& Item : *this)
		{
			if (Predicate(Item))
			{
				Result.Add(Item);
			}
		}
		return Result;
	}

	// Removing. The order-keeping removals shift later elements down; the *Swap variants fill
	// the hole from the end instead.
	int32 Remove(const T& Item)
	{
		const T Copy = Item; // Item may live in this array
		return RemoveAll([&Copy](const T& Element) { return Element == Copy; });
	}

	// Removes the first match only. Item is not read after Find, so it may live in this array
	// without being copied first, unlike in Remove.
	int32 RemoveSingle(const T& Item)
	{
		const int32 Index = Find(Item);
		if (Index == INDEX_NONE)
		{
			return 0;
		}
		RemoveAt(Index);
		return 1;
	}

	template<typename PredicateType>
	int32 RemoveAll(PredicateType Predicate)
	{
		const int32 OldNum = Num();
		T* First = GetData();
		T* Last = First + OldNum;
		// Packs the kept elements at the front in their old order and returns the end of that run.
		// Removing 2 from [1, 2, 3, 2] leaves 1, 3 in front, so the resize below cuts the array to
		// two and the method returns 2. The wrapping lambda holds Predicate by reference, so state
		// it gathers is not split between copies.
		T* NewEnd = std::remove_if(First, Last, [&Predicate](const T& Element) { return Predicate(Element); });
		Data.resize(static_cast<SIZE_T>(NewEnd - First));
		return OldNum - Num();
	}

	void RemoveAt(int32 Index, int32 Count = 1, bool bAllowShrinking = true)
	{
		check(Count >= 0 && Index >= 0 && Index + Count <= Num());
		Data.erase(Data.begin() + Index, Data.begin() + Index + Count);
	}

	void RemoveAtSwap(int32 Index, int32 Count = 1, bool bAllowShrinking = true)
	{
		check(Count >= 0 && Index >= 0 && Index + Count <= Num());
		const int32 Tail = Num() - Index - Count;
		// The hole is filled from the end with no more elements than follow it. Removing two at
		// index 1 of [0, 1, 2, 3, 4, 5] has a tail of 3, moves 4 and 5 into the hole and gives [0,
		// 4, 5, 3]. Removing three at index 2 has a tail of 1, moves only 5 and gives [0, 1, 5].
		// Source and target never overlap.
		const int32 NumToMove = std::min(Count, Tail);
		T* Elements = GetData();
		for (int32 I = 0; I < NumToMove; ++I)
		{
			Elements[Index + I] = MoveTemp(Elements[Num() - NumToMove + I]);
		}
		Data.resize(Data.size() - Count);
	}

	int32 RemoveSwap(const T& Item)
	{
		// Item may live in this array, where a swap could overwrite it partway through the scan.
		const T Copy = Item;
		int32 Removed = 0;
		for (int32 Index = 0; Index < Num();)
		{
			if (GetData()[Index] == Copy)
			{
				// Index stays put because this slot now holds an element from the end that has not
				// been tested yet.
				RemoveAtSwap(Index);
				++Removed;
			}
			else
			{
				++Index;
			}
		}
		return Removed;
	}

	int32 RemoveSingleSwap(const T& Item)
	{
		const int32 Index = Find(Item);
		if (Index == INDEX_NONE)
		{
			return 0;
		}
		RemoveAtSwap(Index);
		return 1;
	}

	template<typename PredicateType>
	int32 RemoveAllSwap(PredicateType Predicate)
	{
		int32 Removed = 0;
		for (int32 Index = 0; Index < Num();)
		{
			if (Predicate(GetData()[Index]))
			{
				// As in RemoveSwap, the element moved in here is tested before the index advances.
				// Predicate therefore may not see the elements in their original order.
				RemoveAtSwap(Index);
				++Removed;
			}
			else
			{
				++Index;
			}
		}
		return Removed;
	}

	// Empty releases the storage (keeping room for Slack elements); Reset keeps the capacity.
	void Empty(int32 Slack = 0)
	{
		// Swapping with a temporary frees the old buffer, which clear() alone would keep.
		std::vector<StorageType>().swap(Data);
		if (Slack > 0)
		{
			Data.reserve(Slack);
		}
	}

	void Reset(int32 NewSize = 0)
	{
		Data.clear();
		// Capacity is only ever raised here, so a smaller NewSize costs nothing.
		if (NewSize > Max())
		{
			Data.reserve(NewSize);
		}
	}

	void Reserve(int32 Number)
	{
		// A negative number would turn into a huge unsigned size in reserve, so it is ignored
		// along with zero.
		if (Number > 0)
		{
			Data.reserve(Number);
		}
	}

	// shrink_to_fit is a request that the standard library may decline, so Max() need not equal
	// Num() afterwards.
	void Shrink() { Data.shrink_to_fit(); }

	// Growing fills with value-initialised elements (zero, nullptr, default-constructed).
	void SetNum(int32 NewNum, bool bAllowShrinking = true)
	{
		check(NewNum >= 0);
		Data.resize(NewNum);
	}

	void SetNumZeroed(int32 NewNum, bool bAllowShrinking = true) { SetNum(NewNum); }
	// New elements are still value-initialised here, because SetNum does the work.
	void SetNumUninitialized(int32 NewNum, bool bAllowShrinking = true) { SetNum(NewNum); }

	void Init(const T& Element, int32 Number)
	{
		check(Number >= 0);
		// The temporary copy is made before assign runs, so Element may belong to this array.
		Data.assign(static_cast<SIZE_T>(Number), StorageType(Element));
	}

	// Ordering
	void Sort() { std::sort(begin(), end(), VarnockPrivate::TDefaultLess<T>()); }

	// Predicate must be a strict ordering that returns false for equal elements, as std::sort
	// requires. Equal elements may change places; StableSort keeps their order.
	template<typename PredicateType>
	void Sort(PredicateType Predicate)
	{
		std::sort(begin(), end(), VarnockPrivate::MakeElementPredicate<T>(Predicate));
	}

	void StableSort() { std::stable_sort(begin(), end(), VarnockPrivate::TDefaultLess<T>()); }

	template<typename PredicateType>
	void StableSort(PredicateType Predicate)
	{
		std::stable_sort(begin(), end(), VarnockPrivate::MakeElementPredicate<T>(Predicate));
	}

	void Swap(int32 A, int32 B)
	{
		check(IsValidIndex(A) && IsValidIndex(B));
		std::swap(GetData()[A], GetData()[B]);
	}

	void SwapMemory(int32 A, int32 B) { Swap(A, B); }

	// Binary heap in place; the top is the element that sorts first under the predicate.
	void Heapify() { Heapify(VarnockPrivate::TDefaultLess<T>()); }

	template<typename PredicateType>
	void Heapify(PredicateType Predicate)
	{
		auto Less = VarnockPrivate::MakeElementPredicate<T>(Predicate);
		// The standard heap functions put the greatest element on top, so the arguments are
		// swapped to bring the smallest there instead: [3, 1, 2] ends with 1 at index 0. HeapPush
		// and HeapPop swap them the same way, and one heap must be used with the same predicate
		// throughout.
		std::make_heap(begin(), end(), [&Less](const T& A, const T& B) { return Less(B, A); });
	}

	int32 HeapPush(const T& Item) { return HeapPush(Item, VarnockPrivate::TDefaultLess<T>()); }

	template<typename PredicateType>
	int32 HeapPush(const T& Item, PredicateType Predicate)
	{
		Add(Item);
		auto Less = VarnockPrivate::MakeElementPredicate<T>(Predicate);
		// Sifts the last element up, which relies on everything before it already being a heap.
		std::push_heap(begin(), end(), [&Less](const T& A, const T& B) { return Less(B, A); });
		return Num() - 1;
	}

	void HeapPop(T& OutItem, bool bAllowShrinking = true) { HeapPop(OutItem, VarnockPrivate::TDefaultLess<T>()); }

	template<typename PredicateType>
	void HeapPop(T& OutItem, PredicateType Predicate, bool bAllowShrinking = true)
	{
		check(Num() > 0);
		auto Less = VarnockPrivate::MakeElementPredicate<T>(Predicate);
		// Moves the top to the last position and restores the heap in front of it, so Pop can then
		// take it off the end.
		std::pop_heap(begin(), end(), [&Less](const T& A, const T& B) { return Less(B, A); });
		OutItem = Pop();
	}

	void HeapPopDiscard(bool bAllowShrinking = true)
	{
		// Needs a default-constructible T to receive the popped value.
		T Discarded;
		HeapPop(Discarded);
	}

	template<typename PredicateType>
	void HeapPopDiscard(PredicateType Predicate, bool bAllowShrinking = true)
	{
		T Discarded;
		HeapPop(Discarded, Predicate);
	}

	// Reads index 0, so an empty heap fails the check in operator[].
	const T& HeapTop() const { return (*this)[0]; }
	T& HeapTop() { return (*this)[0]; }

	// Iteration
	T* begin() { return GetData(); }
	T* end() { return GetData() + Num(); }
	const T* begin() const { return GetData(); }
	const T* end() const { return GetData() + Num(); }

	TIndexedContainerIterator<TArray, T> CreateIterator() { return TIndexedContainerIterator<TArray, T>(*this); }
	TIndexedContainerIterator<const TArray, const T> CreateConstIterator() const
	{
		return TIndexedContainerIterator<const TArray, const T>(*this);
	}

	// Only for elements that compare, so that reflection can tell arrays that do not.
	friend bool operator==(const TArray& A, const TArray& B)
		requires requires(const T& X) { { X == X } -> std::convertible_to<bool>; }
	{
		// Equality depends on order as well as content; differing lengths are settled without
		// comparing elements.
		if (A.Num() != B.Num())
		{
			return false;
		}
		for (int32 Index = 0; Index < A.Num(); ++Index)
		{
			if (!(A.GetData()[Index] == B.GetData()[Index]))
			{
				return false;
			}
		}
		return true;
	}

private:
	std::vector<StorageType> Data;
};

// Needs a GetTypeHash for the element type. An empty array hashes to 0.
template<typename T>
uint32 GetTypeHash(const TArray<T>& Array)
{
	uint32 Hash = 0;
	for (const T& Item : Array)
	{
		Hash = HashCombine(Hash, GetTypeHash(Item));
	}
	return Hash;
}
