/*
 * Checks arrays, sets, maps and the byte-sized enum wrapper against small literal data, so the
 * expected contents can be worked out by hand. The array cases separate removal that keeps order
 * from removal that fills the gap from the end, and growth that keeps storage from calls that
 * release it. Sets and maps are held to insertion order, also across removals, and to text keys
 * that ignore case. One long pseudo-random run compares the set with a plain vector. The tests
 * share helpers but no state, so they can run in any order.
 */
#include "Containers/Array.h"
#include "Containers/EnumAsByte.h"
#include "Containers/Map.h"
#include "Containers/Set.h"
#include "Containers/StringType.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

namespace
{
	// The call's parentheses also keep the commas of a list together inside the EXPECT macros,
	// which would otherwise split it into several arguments.
	TArray<int32> Ints(std::initializer_list<int32> Values)
	{
		return TArray<int32>(Values);
	}

	struct FEnemy
	{
		int32 Health = 0;
		// Gives the sort without a predicate its order: lowest health first.
		bool operator<(const FEnemy& Other) const { return Health < Other.Health; }
	};
}

TEST(ArrayTest, RemoveTakesEveryCopyAndKeepsOrder)
{
	TArray<int32> Values = Ints({3, 1, 3, 2, 3, 4});
	// The result is the number of elements taken out, here the three 3s.
	EXPECT_EQ(Values.Remove(3), 3);
	EXPECT_EQ(Values, Ints({1, 2, 4}));
	EXPECT_EQ(Values.Remove(7), 0);

	// The item may be an element of the array itself.
	TArray<int32> SelfRemoval = Ints({5, 6, 5});
	// The argument names slot 0, which holds 6 once the first 5 is gone, yet the second 5 must
	// still be found.
	EXPECT_EQ(SelfRemoval.Remove(SelfRemoval[0]), 2);
	EXPECT_EQ(SelfRemoval, Ints({6}));

	TArray<int32> Single = Ints({1, 2, 1});
	// Just the first match goes; the later 1 stays where it was.
	EXPECT_EQ(Single.RemoveSingle(1), 1);
	EXPECT_EQ(Single, Ints({2, 1}));
}

TEST(ArrayTest, RemoveAtAndSwapVariants)
{
	TArray<int32> Values = Ints({0, 1, 2, 3, 4, 5});
	Values.RemoveAt(1, 2);
	EXPECT_EQ(Values, Ints({0, 3, 4, 5}));

	TArray<int32> Swapped = Ints({0, 1, 2, 3, 4, 5});
	// The gap at indices 1 and 2 is filled by the last two elements, 4 and 5, in their own order,
	// while 3 stays put.
	Swapped.RemoveAtSwap(1, 2);
	EXPECT_EQ(Swapped, Ints({0, 4, 5, 3}));

	TArray<int32> Tail = Ints({0, 1, 2});
	// Here the gap reaches the end, so there is nothing to move into it.
	Tail.RemoveAtSwap(1, 2);
	EXPECT_EQ(Tail, Ints({0}));

	TArray<int32> ByValue = Ints({7, 1, 7, 2});
	// Swapping gives up the order, so the check below asks only which values remain.
	EXPECT_EQ(ByValue.RemoveSwap(7), 2);
	EXPECT_EQ(ByValue.Num(), 2);
	EXPECT_TRUE(ByValue.Contains(1) && ByValue.Contains(2));

	TArray<int32> Odd = Ints({1, 2, 3, 4, 5});
	EXPECT_EQ(Odd.RemoveAll([](int32 V) { return V % 2 == 1; }), 3);
	EXPECT_EQ(Odd, Ints({2, 4}));
}

TEST(ArrayTest, EmptyReleasesStorageResetKeepsIt)
{
	TArray<int32> Values;
	Values.SetNum(100);
	// Read back instead of assumed to be 100, because growth may reserve more than was asked for.
	const int32 Capacity = Values.Max();
	ASSERT_GE(Capacity, 100);

	Values.Reset();
	EXPECT_EQ(Values.Num(), 0);
	EXPECT_EQ(Values.Max(), Capacity);

	Values.SetNum(100);
	Values.Empty();
	EXPECT_EQ(Values.Num(), 0);
	EXPECT_EQ(Values.Max(), 0);

	// With an argument, Empty leaves room for that many elements.
	Values.Empty(16);
	EXPECT_GE(Values.Max(), 16);
}

TEST(ArrayTest, GrowingFillsWithZeroAndNull)
{
	TArray<FEnemy*> Pointers;
	// A made-up address that is never dereferenced; it only has to differ from null to show that
	// growing keeps the old element.
	Pointers.Add(reinterpret_cast<FEnemy*>(0x10));
	Pointers.SetNum(4);
	EXPECT_NE(Pointers[0], nullptr);
	for (int32 Index = 1; Index < 4; ++Index)
	{
		EXPECT_EQ(Pointers[Index], nullptr);
	}

	TArray<float> Floats;
	// Both calls return the index of the first element they add: 0 for the three zeros, then 3.
	EXPECT_EQ(Floats.AddZeroed(3), 0);
	EXPECT_EQ(Floats.AddDefaulted(), 3);
	for (float Value : Floats)
	{
		EXPECT_EQ(Value, 0.0f);
	}

	TArray<int32> Filled;
	// The value comes first, then the count.
	Filled.Init(7, 3);
	EXPECT_EQ(Filled, Ints({7, 7, 7}));
}

TEST(ArrayTest, SearchHelpers)
{
	TArray<int32> Values = Ints({4, 8, 15, 16, 23, 42});
	EXPECT_EQ(Values.Find(15), 2);
	EXPECT_EQ(Values.Find(99), INDEX_NONE);
	// Starts at a value no search returns, so the check proves that Find wrote the index.
	int32 Index = -5;
	EXPECT_TRUE(Values.Find(42, Index));
	EXPECT_EQ(Index, 5);
	EXPECT_EQ(Values.IndexOfByPredicate([](int32 V) { return V > 10; }), 2);
	EXPECT_EQ(Values.FindByPredicate([](int32 V) { return V > 100; }), nullptr);
	int32* Found = Values.FindByPredicate([](int32 V) { return V % 2 == 1; });
	ASSERT_NE(Found, nullptr);
	EXPECT_EQ(*Found, 15);
	EXPECT_EQ(Values.FilterByPredicate([](int32 V) { return V < 16; }), Ints({4, 8, 15}));
	// A value already present yields its existing index, 1; a new one is appended and yields its
	// own, 6.
	EXPECT_EQ(Values.AddUnique(8), 1);
	EXPECT_EQ(Values.AddUnique(9), 6);
	EXPECT_EQ(Values.Last(), 9);
	// The argument counts back from the end: 9 is last, 42 is one before it.
	EXPECT_EQ(Values.Last(1), 42);

	TArray<FString> Names = {"Grunt", "Brute"};
	EXPECT_TRUE(Names.Contains("grunt")); // FString equality ignores case
	EXPECT_EQ(Names.IndexOfByKey("BRUTE"), 1);
}

TEST(ArrayTest, InsertAppendPop)
{
	TArray<int32> Values = Ints({1, 4});
	// The two inserts turn 1, 4 into 1, 2, 4 and then 0, 1, 2, 4. The append that follows reads
	// from the same storage it may have to grow.
	Values.Insert(2, 1);
	Values.Insert(Ints({0}), 0);
	Values.Append(Values); // appending itself doubles the contents
	EXPECT_EQ(Values, Ints({0, 1, 2, 4, 0, 1, 2, 4}));
	EXPECT_EQ(Values.Pop(), 4);
	EXPECT_EQ(Values.Num(), 7);
}

TEST(ArrayTest, SortPointersByPointee)
{
	FEnemy A{30}, B{10}, C{20};
	TArray<FEnemy*> Enemies = {&A, &B, &C};

	// A predicate over objects is applied to the pointed-to objects.
	Enemies.Sort([](const FEnemy& X, const FEnemy& Y) { return X.Health > Y.Health; });
	EXPECT_EQ(Enemies, TArray<FEnemy*>({&A, &C, &B}));

	// Without a predicate the pointees' operator< orders them.
	Enemies.Sort();
	EXPECT_EQ(Enemies, TArray<FEnemy*>({&B, &C, &A}));

	// A predicate over pointers receives the pointers.
	Enemies.StableSort([](const FEnemy* X, const FEnemy* Y) { return X->Health > Y->Health; });
	EXPECT_EQ(Enemies, TArray<FEnemy*>({&A, &C, &B}));
}

TEST(ArrayTest, HeapPopsInPredicateOrder)
{
	TArray<int32> Heap;
	for (int32 Value : {5, 1, 9, 3, 7})
	{
		Heap.HeapPush(Value);
	}
	// Without a predicate the smallest value is on top, so popping until empty yields ascending
	// order.
	EXPECT_EQ(Heap.HeapTop(), 1);
	TArray<int32> Popped;
	while (!Heap.IsEmpty())
	{
		int32 Value = 0;
		Heap.HeapPop(Value);
		Popped.Add(Value);
	}
	EXPECT_EQ(Popped, Ints({1, 3, 5, 7, 9}));
}

TEST(ArrayTest, BoolElementsAreAddressable)
{
	TArray<bool> Flags;
	Flags.Add(true);
	Flags.SetNum(3);
	// Binding a plain bool reference needs real bool elements; the packed bits of
	// std::vector<bool> would not allow it.
	bool& First = Flags[0];
	First = false;
	Flags[2] = true;
	EXPECT_EQ(Flags, TArray<bool>({false, false, true}));
	EXPECT_EQ(Flags.Find(true), 2);
	EXPECT_EQ(Flags.Remove(false), 2);
	EXPECT_EQ(Flags.Num(), 1);
}

TEST(ArrayTest, IteratorRemovesCurrent)
{
	TArray<int32> Values = Ints({1, 2, 3, 4, 5, 6});
	for (auto It = Values.CreateIterator(); It; ++It)
	{
		if (*It % 2 == 0)
		{
			It.RemoveCurrent();
		}
	}
	EXPECT_EQ(Values, Ints({1, 3, 5}));

	const TArray<int32>& ConstValues = Values;
	int32 Sum = 0;
	// The const array must be iterable too: 1 + 3 + 5 is 9.
	for (const int32 Value : ConstValues)
	{
		Sum += Value;
	}
	EXPECT_EQ(Sum, 9);
}

TEST(ArrayDeathTest, OutOfRangeIndexStops)
{
	TArray<int32> Values = Ints({1});
	// Index 1 is one past the only element. The statement runs in a child process, so Values is
	// unchanged for the next check.
	EXPECT_DEATH(Values[1] = 0, "Assertion failed");
	// The start is valid but the count runs past the end, which must stop as well.
	EXPECT_DEATH(Values.RemoveAt(0, 2), "Assertion failed");
}

TEST(SetTest, StringKeysIgnoreCase)
{
	TSet<FString> Tags;
	Tags.Add("Boss");
	bool bAlreadyInSet = false;
	// The flag reports that an equal key was already there, so the set keeps one element.
	Tags.Add("BOSS", &bAlreadyInSet);
	EXPECT_TRUE(bAlreadyInSet);
	EXPECT_EQ(Tags.Num(), 1);
	EXPECT_TRUE(Tags.Contains("boss"));
	ASSERT_NE(Tags.Find("bOsS"), nullptr);
	EXPECT_EQ(Tags.Remove("bOSS"), 1);
	EXPECT_TRUE(Tags.IsEmpty());
}

TEST(SetTest, IterationKeepsInsertionOrderAcrossRemoval)
{
	TSet<int32> Set = {5, 3, 9, 1, 7};
	Set.Remove(9);
	Set.Remove(5);
	// Removing 9 and 5 leaves 3, 1, 7. The new 4 must go to the end, not into one of the holes.
	Set.Add(4);
	Set.Add(5); // re-added: goes to the end
	EXPECT_EQ(Set.Array(), Ints({3, 1, 7, 4, 5}));

	// Removing during iteration leaves the walk intact.
	TArray<int32> Seen;
	for (auto It = Set.CreateIterator(); It; ++It)
	{
		Seen.Add(*It);
		if (*It == 1 || *It == 4)
		{
			It.RemoveCurrent();
		}
	}
	EXPECT_EQ(Seen, Ints({3, 1, 7, 4, 5}));
	EXPECT_EQ(Set.Array(), Ints({3, 7, 5}));
}

// Drives a set through many adds and removals against a plain vector model; this exercises
// bucket growth, the holes left by removal and their compaction.
TEST(SetTest, MatchesOrderedModelUnderChurn)
{
	// The fixed seed repeats the same sequence on each run, so a failure can be reproduced.
	std::mt19937 Random(1234);
	TSet<int32> Set;
	std::vector<int32> Model;
	for (int32 Step = 0; Step < 20000; ++Step)
	{
		// With just 300 possible values, repeated adds and successful removals both happen often.
		const int32 Value = static_cast<int32>(Random() % 300);
		const auto Position = std::find(Model.begin(), Model.end(), Value);
		// About a third of the steps remove and the rest add.
		if (Random() % 3 == 0)
		{
			EXPECT_EQ(Set.Remove(Value), Position != Model.end() ? 1 : 0);
			if (Position != Model.end())
			{
				Model.erase(Position);
			}
		}
		else
		{
			Set.Add(Value);
			// Adding a value that is present must not move it, so the model leaves its position
			// alone too.
			if (Position == Model.end())
			{
				Model.push_back(Value);
			}
		}
		// Stops at the first step where the sizes differ, before later steps pile up failures.
		ASSERT_EQ(Set.Num(), static_cast<int32>(Model.size()));
	}
	const TArray<int32> Order = Set.Array();
	// Equal sizes are required before the loop below indexes the model.
	ASSERT_EQ(Order.Num(), static_cast<int32>(Model.size()));
	for (int32 Index = 0; Index < Order.Num(); ++Index)
	{
		EXPECT_EQ(Order[Index], Model[Index]);
	}
	// Probes the whole value range, so absent values are checked as well as present ones.
	for (int32 Value = 0; Value < 300; ++Value)
	{
		EXPECT_EQ(Set.Contains(Value), std::find(Model.begin(), Model.end(), Value) != Model.end());
	}
}

TEST(SetTest, Algebra)
{
	const TSet<int32> A = {1, 2, 3};
	const TSet<int32> B = {3, 4};
	// The union keeps the first set's order and appends what is new from the second.
	EXPECT_EQ(A.Union(B).Array(), Ints({1, 2, 3, 4}));
	EXPECT_EQ(A.Intersect(B).Array(), Ints({3}));
	EXPECT_EQ(A.Difference(B).Array(), Ints({1, 2}));
	EXPECT_TRUE(A.Includes(TSet<int32>({1, 3})));
	// Includes asks for a superset, and A has no 4.
	EXPECT_FALSE(A.Includes(B));
}

TEST(MapTest, AddReplacesValueInPlace)
{
	TMap<FString, int32> Scores;
	Scores.Add("Alice", 1);
	Scores.Add("Bob", 2);
	Scores.Add("Carol", 3);
	Scores.Add("ALICE", 10); // same key: value replaced, position kept, first spelling kept

	TArray<FString> Keys;
	EXPECT_EQ(Scores.GetKeys(Keys), 3);
	ASSERT_EQ(Keys.Num(), 3);
	// Compared as C strings because FString equality ignores case and would also accept ALICE.
	EXPECT_STREQ(*Keys[0], "Alice");
	EXPECT_STREQ(*Keys[1], "Bob");
	EXPECT_EQ(Scores["alice"], 10);

	TArray<int32> Values;
	Scores.GenerateValueArray(Values);
	EXPECT_EQ(Values, Ints({10, 2, 3}));
}

TEST(MapTest, LookupFlavours)
{
	int32 Target = 5;
	TMap<FString, int32*> Pointers;
	Pointers.Add("Hero", &Target);
	// FindRef returns the stored value, or null for a missing key of this pointer type, whereas
	// Find returns the address of the value.
	EXPECT_EQ(Pointers.FindRef("hero"), &Target);
	EXPECT_EQ(Pointers.FindRef("Villain"), nullptr);
	EXPECT_EQ(Pointers.Find("Villain"), nullptr);
	ASSERT_NE(Pointers.Find("HERO"), nullptr);
	EXPECT_TRUE(Pointers.Contains("hErO"));

	TMap<int32, int32> Counts;
	// A missing key starts at zero, so the two additions give 0 + 2 + 3 = 5.
	Counts.FindOrAdd(7) += 2;
	Counts.FindOrAdd(7) += 3;
	EXPECT_EQ(Counts.FindChecked(7), 5);
	EXPECT_EQ(Counts.FindOrAdd(8, 100), 100);
	// The key now exists, so the fallback 200 is ignored and the stored 100 comes back.
	EXPECT_EQ(Counts.FindOrAdd(8, 200), 100);

	int32 Removed = 0;
	EXPECT_TRUE(Counts.RemoveAndCopyValue(7, Removed));
	EXPECT_EQ(Removed, 5);
	EXPECT_FALSE(Counts.Contains(7));
}

TEST(MapTest, OrderSurvivesRemovalAndIteratorRemoval)
{
	TMap<int32, FString> Waves;
	for (int32 Index = 0; Index < 6; ++Index)
	{
		Waves.Add(Index * 10, FString::FromInt(Index));
	}
	Waves.Remove(20);
	for (auto It = Waves.CreateIterator(); It; ++It)
	{
		if (It.Key() == 30)
		{
			It.RemoveCurrent();
		}
	}
	// 20 and 30 are both gone by now, so 20 returns as a new last entry instead of at its old
	// place.
	Waves.Add(20, "again");

	TArray<int32> Keys;
	for (const auto& [Key, Value] : Waves)
	{
		Keys.Add(Key);
	}
	EXPECT_EQ(Keys, Ints({0, 10, 40, 50, 20}));
	EXPECT_STREQ(*Waves[20], "again");
}

TEST(MapTest, SortingReordersIteration)
{
	TMap<FString, int32> Kills = {{"Cid", 3}, {"Ann", 9}, {"Bea", 5}};
	Kills.ValueSort([](int32 A, int32 B) { return A > B; });
	TArray<int32> ByValue;
	for (const auto& Pair : Kills)
	{
		ByValue.Add(Pair.Value);
	}
	EXPECT_EQ(ByValue, Ints({9, 5, 3}));

	Kills.KeySort([](const FString& A, const FString& B) { return A < B; });
	TArray<FString> Keys;
	Kills.GetKeys(Keys);
	EXPECT_EQ(Keys, TArray<FString>({"Ann", "Bea", "Cid"}));
	EXPECT_EQ(Kills["bea"], 5); // lookups still work after the reorder
}

TEST(EnumAsByteTest, RoundTripsAndCompares)
{
	enum EState
	{
		State_Idle,
		State_Chasing,
		// 200 fits an unsigned byte but not a signed one, so reading it back checks that the value
		// does not turn negative.
		State_Dead = 200,
	};
	TEnumAsByte<EState> State = State_Dead;
	EXPECT_EQ(sizeof(State), 1u);
	EXPECT_TRUE(State == State_Dead);
	EXPECT_EQ(State.GetValue(), State_Dead);
	EXPECT_EQ(State.GetIntValue(), 200);
	State = State_Chasing;
	const EState Plain = State;
	EXPECT_EQ(Plain, State_Chasing);
}
