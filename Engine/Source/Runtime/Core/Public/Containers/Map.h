/*
 * Offers key/value operations over one ordered hash table of pairs. Calls look the key up with
 * FindIndex, then read, replace or remove the pair at that index, or add a new pair when there is
 * none. The Add overloads end in Emplace, which overwrites an existing value, whereas FindOrAdd
 * leaves it alone. For a missing key, Find gives nullptr, FindRef a default value, and FindChecked
 * and operator[] fail a check. Sorting and iteration are handed to the table.
 */
#pragma once

// TMap: a hashed key/value map that iterates in insertion order. Re-adding an existing key
// replaces its value and keeps its position; removal keeps the order of the rest.

#include <initializer_list>

#include "CoreTypes.h"
#include "Containers/Array.h"
#include "Containers/Set.h"
#include "Templates/CoreTemplates.h"

namespace VarnockPrivate
{
	// Tells the shared table which part of the pair is its key.
	template<typename KeyType, typename ValueType>
	struct TMapKeyFuncs
	{
		static const KeyType& GetKey(const TPair<KeyType, ValueType>& Element) { return Element.Key; }
	};
}

template<typename KeyType, typename ValueType>
class TMap
{
	using PairType = TPair<KeyType, ValueType>;
	using TableType = VarnockPrivate::TOrderedHashTable<PairType, KeyType, VarnockPrivate::TMapKeyFuncs<KeyType, ValueType>>;

public:
	using ElementType = PairType;
	using TIterator = typename TableType::FIterator;
	using TConstIterator = typename TableType::FConstIterator;

	TMap() = default;
	// Pairs go in one by one, so for a repeated key the last value wins: {1, A}, {2, B}, {1, C}
	// gives 1 with C, then 2 with B.
	TMap(std::initializer_list<PairType> Pairs)
	{
		for (const PairType& Pair : Pairs)
		{
			Add(Pair.Key, Pair.Value);
		}
	}

	// Adding. Each returns the stored value.
	ValueType& Add(const KeyType& Key, const ValueType& Value) { return Emplace(Key, Value); }
	ValueType& Add(const KeyType& Key, ValueType&& Value) { return Emplace(Key, MoveTemp(Value)); }
	ValueType& Add(KeyType&& Key, const ValueType& Value) { return Emplace(MoveTemp(Key), Value); }
	ValueType& Add(KeyType&& Key, ValueType&& Value) { return Emplace(MoveTemp(Key), MoveTemp(Value)); }
	// Adding a key without a value resets an existing entry: if K holds 5, Add(K) leaves it at 0.
	// Use FindOrAdd to keep the 5.
	ValueType& Add(const KeyType& Key) { return Emplace(Key, ValueType()); }
	ValueType& Add(KeyType&& Key) { return Emplace(MoveTemp(Key), ValueType()); }
	ValueType& Add(const PairType& Pair) { return Emplace(Pair.Key, Pair.Value); }

	template<typename InKeyType, typename InValueType>
	ValueType& Emplace(InKeyType&& Key, InValueType&& Value)
	{
		// Build the pair first: Key or Value may refer into this map's own storage.
		PairType Pair(Forward<InKeyType>(Key), Forward<InValueType>(Value));
		const int32 Existing = Table.FindIndex(Pair.Key);
		if (Existing != INDEX_NONE)
		{
			ValueType& Stored = Table.At(Existing).Value;
			// Only the value is replaced. The stored key stays as first added, even if the new one
			// is equal but not identical.
			Stored = MoveTemp(Pair.Value);
			return Stored;
		}
		// Reached only after the lookup has missed, which is what keeps keys unique.
		return Table.At(Table.AddNew(MoveTemp(Pair))).Value;
	}

	template<typename InKeyType>
	ValueType& Emplace(InKeyType&& Key)
	{
		return Emplace(Forward<InKeyType>(Key), ValueType());
	}

	ValueType& FindOrAdd(const KeyType& Key)
	{
		const int32 Index = Table.FindIndex(Key);
		return Index != INDEX_NONE ? Table.At(Index).Value : Table.At(Table.AddNew(PairType(Key, ValueType()))).Value;
	}

	ValueType& FindOrAdd(KeyType&& Key)
	{
		const int32 Index = Table.FindIndex(Key);
		// Key is moved from only when it is absent; on a hit the caller's key is left as it was.
		return Index != INDEX_NONE ? Table.At(Index).Value
								   : Table.At(Table.AddNew(PairType(MoveTemp(Key), ValueType()))).Value;
	}

	// Adds Key with Value only when Key is absent; returns the stored value either way.
	ValueType& FindOrAdd(const KeyType& Key, const ValueType& Value)
	{
		const int32 Index = Table.FindIndex(Key);
		// The pair is complete before AddNew starts, so Key and Value may refer to data held in
		// this map.
		return Index != INDEX_NONE ? Table.At(Index).Value : Table.At(Table.AddNew(PairType(Key, Value))).Value;
	}

	// Where both maps hold a key, the value from Other wins and the entry keeps its place here;
	// new keys follow in the order of Other.
	void Append(const TMap& Other)
	{
		if (&Other == this)
		{
			return;
		}
		for (const PairType& Pair : Other)
		{
			Add(Pair.Key, Pair.Value);
		}
	}

	// Lookup
	ValueType* Find(const KeyType& Key)
	{
		const int32 Index = Table.FindIndex(Key);
		return Index != INDEX_NONE ? &Table.At(Index).Value : nullptr;
	}

	const ValueType* Find(const KeyType& Key) const
	{
		const int32 Index = Table.FindIndex(Key);
		return Index != INDEX_NONE ? &Table.At(Index).Value : nullptr;
	}

	// A copy of the value, or a value-initialised one (nullptr, 0, empty) when Key is absent.
	ValueType FindRef(const KeyType& Key) const
	{
		const ValueType* Value = Find(Key);
		return Value ? *Value : ValueType();
	}

	ValueType& FindChecked(const KeyType& Key)
	{
		ValueType* Value = Find(Key);
		check(Value != nullptr);
		return *Value;
	}

	const ValueType& FindChecked(const KeyType& Key) const
	{
		const ValueType* Value = Find(Key);
		check(Value != nullptr);
		return *Value;
	}

	// The key of the first entry holding Value, or nullptr.
	const KeyType* FindKey(const ValueType& Value) const
	{
		// Only keys are hashed, so finding by value has to walk the entries.
		for (const PairType& Pair : *this)
		{
			if (Pair.Value == Value)
			{
				return &Pair.Key;
			}
		}
		return nullptr;
	}

	bool Contains(const KeyType& Key) const { return Table.FindIndex(Key) != INDEX_NONE; }

	// Unlike std::map, this does not insert a missing key; the check fails instead.
	ValueType& operator[](const KeyType& Key) { return FindChecked(Key); }
	const ValueType& operator[](const KeyType& Key) const { return FindChecked(Key); }

	// Removal
	int32 Remove(const KeyType& Key)
	{
		const int32 Index = Table.FindIndex(Key);
		if (Index == INDEX_NONE)
		{
			return 0;
		}
		Table.RemoveAt(Index);
		return 1;
	}

	bool RemoveAndCopyValue(const KeyType& Key, ValueType& OutValue)
	{
		// OutValue is written only when the key is found, so on false it keeps what it held
		// before.
		const int32 Index = Table.FindIndex(Key);
		if (Index == INDEX_NONE)
		{
			return false;
		}
		OutValue = MoveTemp(Table.At(Index).Value);
		Table.RemoveAt(Index);
		return true;
	}

	ValueType FindAndRemoveChecked(const KeyType& Key)
	{
		const int32 Index = Table.FindIndex(Key);
		check(Index != INDEX_NONE);
		// The value is moved out first, because RemoveAt discards the entry that holds it.
		ValueType Value = MoveTemp(Table.At(Index).Value);
		Table.RemoveAt(Index);
		return Value;
	}

	int32 Num() const { return Table.Num(); }
	bool IsEmpty() const { return Table.Num() == 0; }
	void Empty(int32 Slack = 0) { Table.Empty(Slack); }
	void Reset() { Table.Reset(); }
	void Reserve(int32 Number) { Table.Reserve(Number); }
	void Compact() { Table.Compact(); }
	void Shrink() { Table.Compact(); }

	// Keys and values in iteration order. GetKeys replaces the array's contents.
	int32 GetKeys(TArray<KeyType>& OutKeys) const
	{
		// Clears the array and reserves for the full count, so the adds below do not reallocate.
		OutKeys.Reset(Num());
		for (const PairType& Pair : *this)
		{
			OutKeys.Add(Pair.Key);
		}
		return OutKeys.Num();
	}

	int32 GetKeys(TSet<KeyType>& OutKeys) const
	{
		OutKeys.Reset();
		for (const PairType& Pair : *this)
		{
			OutKeys.Add(Pair.Key);
		}
		return OutKeys.Num();
	}

	void GenerateKeyArray(TArray<KeyType>& OutKeys) const { GetKeys(OutKeys); }

	// Replaces the contents of OutValues. Values come in the same order as GetKeys lists keys, so
	// equal indices belong together as long as the map is not changed in between. Repeated values
	// are kept.
	void GenerateValueArray(TArray<ValueType>& OutValues) const
	{
		OutValues.Reset(Num());
		for (const PairType& Pair : *this)
		{
			OutValues.Add(Pair.Value);
		}
	}

	// The result is a separate map of copies whose entries keep the relative order they have here.
	template<typename PredicateType>
	TMap FilterByPredicate(PredicateType Predicate) const
	{
		TMap Result;
		for (const PairType& Pair : *this)
		{
			if (Predicate(Pair))
			{
				Result.Add(Pair.Key, Pair.Value);
			}
		}
		return Result;
	}

	// Reorders the entries; the order then stays until the next sort.
	template<typename PredicateType>
	void KeySort(PredicateType Predicate)
	{
		Table.SortElements([&Predicate](const PairType& A, const PairType& B) { return Predicate(A.Key, B.Key); });
	}

	// Predicate receives two values and says whether the first goes before the second; the keys
	// play no part.
	template<typename PredicateType>
	void ValueSort(PredicateType Predicate)
	{
		Table.SortElements([&Predicate](const PairType& A, const PairType& B) { return Predicate(A.Value, B.Value); });
	}

	friend bool operator==(const TMap& A, const TMap& B)
	{
		// Order does not matter: {1: A, 2: B} equals {2: B, 1: A}. With equal counts and unique
		// keys, finding each pair of A in B is enough, and no search the other way is needed.
		if (A.Num() != B.Num())
		{
			return false;
		}
		for (const PairType& Pair : A)
		{
			const ValueType* Other = B.Find(Pair.Key);
			if (!Other || !(*Other == Pair.Value))
			{
				return false;
			}
		}
		return true;
	}

	// Iteration yields TPair<Key, Value>&, so both `Pair.Key` and `auto& [Key, Value]` work.
	TIterator begin() { return TIterator(&Table, 0); }
	// The end position is given as INDEX_NONE, not as the number of entries.
	TIterator end() { return TIterator(&Table, INDEX_NONE); }
	TConstIterator begin() const { return TConstIterator(&Table, 0); }
	TConstIterator end() const { return TConstIterator(&Table, INDEX_NONE); }
	TIterator CreateIterator() { return begin(); }
	TConstIterator CreateConstIterator() const { return begin(); }

private:
	TableType Table;
};
