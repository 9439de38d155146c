/*
 * Checks single and multicast delegates through small handlers that leave a trace, either a
 * running total or a list of labels. The single-delegate cases bind, call, rebind and unbind, and
 * compare handles. The multicast cases mostly record labels in the fixture and concentrate on what
 * happens when a handler changes the list during a broadcast: removals take effect at once,
 * additions wait for the next broadcast. Handles returned on adding are what later removes one
 * entry.
 */
#include "Containers/Array.h"
#include "Containers/StringType.h"
#include "Delegates/Delegate.h"

#include <gtest/gtest.h>

#include <memory>

DECLARE_DELEGATE_OneParam(FOnDamaged, int32);
DECLARE_DELEGATE_RetVal_TwoParams(int32, FCombine, int32, int32);
DECLARE_MULTICAST_DELEGATE_OneParam(FOnWaveStarted, int32);

namespace
{
	// Total carries over from one call to the next, so the expected numbers in a test depend on
	// the calls before them.
	struct FCounter
	{
		int32 Total = 0;
		void Add(int32 Amount) { Total += Amount; }
		void AddScaled(int32 Amount, int32 Scale) { Total += Amount * Scale; }
		int32 Sum(int32 A, int32 B) const { return A + B + Total; }
	};

	int32 Multiply(int32 A, int32 B)
	{
		return A * B;
	}
}

TEST(DelegateTest, BindRawLambdaAndStatic)
{
	FCounter Counter;
	FOnDamaged OnDamaged;
	EXPECT_FALSE(OnDamaged.IsBound());
	// With nothing bound the call does nothing and says so, unlike Execute, which stops the
	// program.
	EXPECT_FALSE(OnDamaged.ExecuteIfBound(5));

	OnDamaged.BindRaw(&Counter, &FCounter::Add);
	EXPECT_TRUE(OnDamaged.IsBound());
	EXPECT_TRUE(OnDamaged.IsBoundToObject(&Counter));
	EXPECT_TRUE(OnDamaged.ExecuteIfBound(5));
	OnDamaged.Execute(2);
	EXPECT_EQ(Counter.Total, 7);

	// Payload arguments follow the call's own.
	OnDamaged.BindRaw(&Counter, &FCounter::AddScaled, 10);
	// Amount is 3 from the call and Scale is 10 from the binding, so the total goes from 7 to 7 +
	// 3 * 10 = 37.
	OnDamaged.Execute(3);
	EXPECT_EQ(Counter.Total, 37);

	int32 Seen = 0;
	// Binding again replaces the earlier binding, so the counter is no longer the target.
	OnDamaged.BindLambda([&Seen](int32 Amount) { Seen = Amount; });
	EXPECT_FALSE(OnDamaged.IsBoundToObject(&Counter));
	OnDamaged.Execute(9);
	EXPECT_EQ(Seen, 9);

	OnDamaged.Unbind();
	EXPECT_FALSE(OnDamaged.IsBound());

	const FCombine Product = FCombine::CreateStatic(&Multiply);
	EXPECT_EQ(Product.Execute(6, 7), 42);
	const FCombine ConstMethod = FCombine::CreateRaw(&Counter, &FCounter::Sum);
	// Total is still 37, as the lambda calls left it alone: 1 + 2 + 37 is 40.
	EXPECT_EQ(ConstMethod.Execute(1, 2), 40);

	// A lambda may own move-only state through a shared pointer and outlive the caller's copy.
	auto Shared = std::make_shared<int32>(100);
	const FCombine Captured = FCombine::CreateLambda([Shared](int32 A, int32 B) { return *Shared + A - B; });
	// Drops the test's own reference; the one captured in the delegate keeps the number alive,
	// giving 100 + 5 - 1 = 104.
	Shared.reset();
	EXPECT_EQ(Captured.Execute(5, 1), 104);
}

TEST(DelegateTest, HandlesAreDistinctPerBinding)
{
	FOnDamaged A = FOnDamaged::CreateLambda([](int32) {});
	FOnDamaged B = FOnDamaged::CreateLambda([](int32) {});
	EXPECT_TRUE(A.GetHandle().IsValid());
	EXPECT_FALSE(A.GetHandle() == B.GetHandle());
	// A copy keeps the handle of its source, while two separate bindings differ even when their
	// bodies are the same.
	const FOnDamaged CopyOfA = A;
	EXPECT_TRUE(CopyOfA.GetHandle() == A.GetHandle());
	A.Unbind();
	EXPECT_FALSE(A.GetHandle().IsValid());
}

TEST(DelegateDeathTest, ExecutingUnboundStops)
{
	FOnDamaged Unbound;
	// The expected text ties the stop to the unbound check, so another kind of crash would not
	// pass.
	EXPECT_DEATH(Unbound.Execute(1), "unbound delegate");
}

// Records the order handlers run in.
class MulticastTest : public ::testing::Test
{
protected:
	FOnWaveStarted OnWaveStarted;
	TArray<FString> Calls;

	// Captures the label by value, so the handler does not depend on the caller's pointer. Wave 1
	// with label A is recorded as A1.
	FDelegateHandle AddRecorder(const TCHAR* Name)
	{
		const FString Label = Name;
		return OnWaveStarted.AddLambda([this, Label](int32 Wave) { Calls.Add(Label + FString::FromInt(Wave)); });
	}
};

TEST_F(MulticastTest, BroadcastCallsInOrderOfAddition)
{
	AddRecorder("A");
	AddRecorder("B");
	AddRecorder("A"); // no uniqueness: the same kind of handler twice runs twice
	OnWaveStarted.Broadcast(1);
	EXPECT_EQ(Calls, TArray<FString>({"A1", "B1", "A1"}));
}

TEST_F(MulticastTest, HandlerRemovesLaterAndAddsNew)
{
	FDelegateHandle Later;
	// Later is captured by reference because its handle exists only after the next handler is
	// added; it must be set before the broadcast.
	OnWaveStarted.AddLambda([this, &Later](int32 Wave) {
		Calls.Add(FString::Printf("first%d", Wave));
		// Acts in the first wave only, so the second broadcast does not add another recorder.
		if (Wave == 1)
		{
			EXPECT_TRUE(OnWaveStarted.Remove(Later));
			AddRecorder("new");
		}
	});
	Later = AddRecorder("later");

	OnWaveStarted.Broadcast(1);
	EXPECT_EQ(Calls, TArray<FString>({"first1"})) << "removed entry must not run; new entry waits for the next broadcast";

	Calls.Reset();
	OnWaveStarted.Broadcast(2);
	EXPECT_EQ(Calls, TArray<FString>({"first2", "new2"}));
}

TEST_F(MulticastTest, HandlerRemovesItselfAndClearsAll)
{
	FDelegateHandle Self;
	// Self is assigned after AddLambda returns, so a capture by value would hold an invalid
	// handle.
	Self = OnWaveStarted.AddLambda([this, &Self](int32 Wave) {
		Calls.Add("once");
		OnWaveStarted.Remove(Self);
	});
	AddRecorder("stays");
	OnWaveStarted.Broadcast(1);
	OnWaveStarted.Broadcast(2);
	EXPECT_EQ(Calls, TArray<FString>({"once", "stays1", "stays2"}));

	Calls.Reset();
	// This handler sits between the other two: stays has already run when the list is cleared, and
	// cleared no longer gets its turn.
	OnWaveStarted.AddLambda([this](int32) { OnWaveStarted.Clear(); });
	AddRecorder("cleared");
	OnWaveStarted.Broadcast(3);
	EXPECT_EQ(Calls, TArray<FString>({"stays3"}));
	EXPECT_FALSE(OnWaveStarted.IsBound());
}

TEST_F(MulticastTest, RemoveAllByObjectAndByHandle)
{
	FCounter First, Second;
	OnWaveStarted.AddRaw(&First, &FCounter::Add);
	const FDelegateHandle SecondHandle = OnWaveStarted.AddRaw(&Second, &FCounter::Add);
	OnWaveStarted.AddRaw(&First, &FCounter::AddScaled, 100);
	EXPECT_TRUE(OnWaveStarted.IsBoundToObject(&First));

	// Both bindings of First go, although they call different methods.
	EXPECT_EQ(OnWaveStarted.RemoveAll(&First), 2);
	EXPECT_FALSE(OnWaveStarted.IsBoundToObject(&First));
	OnWaveStarted.Broadcast(4);
	EXPECT_EQ(First.Total, 0);
	EXPECT_EQ(Second.Total, 4);

	EXPECT_TRUE(OnWaveStarted.Remove(SecondHandle));
	// A handle already used for removal, like a default one, matches nothing and yields false.
	EXPECT_FALSE(OnWaveStarted.Remove(SecondHandle));
	EXPECT_FALSE(OnWaveStarted.Remove(FDelegateHandle()));
	EXPECT_FALSE(OnWaveStarted.IsBound());
}

TEST_F(MulticastTest, CopiesAreIndependent)
{
	const FDelegateHandle Handle = AddRecorder("shared");
	FOnWaveStarted Copy = OnWaveStarted;
	// The removal leaves the copy's binding in place, and both lists would record into the same
	// Calls.
	EXPECT_TRUE(OnWaveStarted.Remove(Handle));
	Copy.Broadcast(1);
	OnWaveStarted.Broadcast(2);
	EXPECT_EQ(Calls, TArray<FString>({"shared1"}));
}

TEST_F(MulticastTest, AddingUnboundDelegateIsIgnored)
{
	// An unbound delegate is not stored, and the invalid handle tells the caller so.
	const FDelegateHandle Handle = OnWaveStarted.Add(FOnWaveStarted::FDelegate());
	EXPECT_FALSE(Handle.IsValid());
	EXPECT_FALSE(OnWaveStarted.IsBound());
}
