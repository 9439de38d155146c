/*
 * Exercises dynamic and native delegates: how bindings are told apart, in what order a broadcast
 * reaches them, and what becomes of them when their object is marked as garbage or freed. Most
 * tests follow one path: bind handlers to a source delegate, broadcast, then read what the
 * receivers stored in Received or SimpleCalls. Handlers that change the delegate while it is
 * broadcasting are lambdas installed on a class made at run time. Receivers are mostly held by raw
 * pointer, so the point at which a test collects garbage decides how long they may be read.
 */
#include "TestObjects.h"
#include "TestWorld.h"
#include "UObject/BlueprintClass.h"

#include <gtest/gtest.h>

namespace
{
	// GoogleTest builds a new fixture for every test, so the delegates on Source start empty each
	// time. Nothing roots the three objects: a collection inside a test body would free them and
	// leave the destructor with dangling pointers.
	struct FDelegateFixture : public ::testing::Test
	{
		UTestObject* Source = NewObject<UTestObject>();
		UTestObject* A = NewObject<UTestObject>();
		UTestObject* B = NewObject<UTestObject>();
		~FDelegateFixture() override
		{
			for (UTestObject* O : {Source, A, B})
			{
				O->MarkAsGarbage();
			}
			CollectGarbage();
		}
	};
}

TEST_F(FDelegateFixture, AddUniqueIsIdentifiedByObjectAndFunctionNameWhileAddDynamicDuplicates)
{
	// The repeated A/HandleInt pair adds nothing, while another function on A or the same function
	// on B counts as new, which gives three entries.
	Source->OnInt.AddUniqueDynamic(A, &UTestObject::HandleInt);
	Source->OnInt.AddUniqueDynamic(A, &UTestObject::HandleInt);
	Source->OnInt.AddUniqueDynamic(A, &UTestObject::HandleIntTwice);
	Source->OnInt.AddUniqueDynamic(B, &UTestObject::HandleInt);
	EXPECT_EQ(Source->OnInt.Num(), 3);
	EXPECT_TRUE(Source->OnInt.IsAlreadyBound(A, &UTestObject::HandleInt));

	Source->OnInt.AddDynamic(B, &UTestObject::HandleInt);
	EXPECT_EQ(Source->OnInt.Num(), 4);

	// A stores 5 from HandleInt and then 10 from HandleIntTwice. B has two entries for the same
	// handler and stores 5 twice.
	Source->OnInt.Broadcast(5);
	EXPECT_EQ(A->Received, (TArray<int32>{5, 10})) << "binding order within one object";
	EXPECT_EQ(B->Received, (TArray<int32>{5, 5})) << "AddDynamic bound it twice";

	// One call takes away one of B's two equal entries, so the count goes from 4 to 3 and not to
	// 2.
	Source->OnInt.RemoveDynamic(B, &UTestObject::HandleInt);
	EXPECT_EQ(Source->OnInt.Num(), 3);
}

TEST_F(FDelegateFixture, StaleBindingsAreSkippedAndCompactedByTheNextAdd)
{
	Source->OnInt.AddUniqueDynamic(A, &UTestObject::HandleInt);
	Source->OnInt.AddUniqueDynamic(B, &UTestObject::HandleInt);
	// B is only marked here, not collected, so its Received array can still be read below.
	B->MarkAsGarbage();
	Source->OnInt.Broadcast(1);
	EXPECT_EQ(A->Received.Num(), 1);
	EXPECT_TRUE(B->Received.IsEmpty());
	EXPECT_EQ(Source->OnInt.Num(), 2) << "a broadcast leaves the list alone";

	UTestObject* C = NewObject<UTestObject>();
	// A and the stale B make two entries. The unique add drops B and appends C, so the count stays
	// at 2; the plain add after it appends C again without a check and makes 3.
	Source->OnInt.AddUniqueDynamic(C, &UTestObject::HandleInt);
	EXPECT_EQ(Source->OnInt.Num(), 2) << "the stale entry went when the unique add compacted";
	Source->OnInt.AddDynamic(C, &UTestObject::HandleInt);
	EXPECT_EQ(Source->OnInt.Num(), 3);
	// The fixture knows only Source, A and B, so C has to be marked here for the destructor's
	// collection.
	C->MarkAsGarbage();
}

TEST_F(FDelegateFixture, HandlersAddedDuringABroadcastWaitForTheNextOne)
{
	UClass* BP = Blueprint::CreateClass(UTestObject::StaticClass(), TEXT("/Temp/BP_Adder"));
	UTestObject* Adder = NewObject<UTestObject>(GetTransientPackage(), BP);
	UTestObject* Late = B;
	Source->OnSimple.AddUniqueDynamic(A, &UTestObject::HandleSimple);
	// A handler that binds another during the broadcast.
	Blueprint::OverrideFunction(BP, FName(TEXT("HandleSimple")), [this, Late](UObject* Self, void*) {
		static_cast<UTestObject*>(Self)->SimpleCalls++;
		// This handler runs again in the second broadcast. The unique add then finds Late already
		// bound and leaves the list at three entries.
		Source->OnSimple.AddUniqueDynamic(Late, &UTestObject::HandleSimple);
	});
	Source->OnSimple.AddUniqueDynamic(Adder, &UTestObject::HandleSimple);
	// The first broadcast runs A and Adder, and Late joins the list too late to be called. The
	// second runs all three, so A ends at 2 and Late at 1.
	Source->OnSimple.Broadcast();
	EXPECT_EQ(Late->SimpleCalls, 0);
	Source->OnSimple.Broadcast();
	EXPECT_EQ(Late->SimpleCalls, 1);
	EXPECT_EQ(A->SimpleCalls, 2);
	Adder->MarkAsGarbage();
}

TEST_F(FDelegateFixture, ABindingRemovedDuringABroadcastIsNotCalledByIt)
{
	UClass* BP = Blueprint::CreateClass(UTestObject::StaticClass(), TEXT("/Temp/BP_Remover"));
	UTestObject* Remover = NewObject<UTestObject>(GetTransientPackage(), BP);
	Blueprint::OverrideFunction(BP, FName(TEXT("HandleInt")), [this](UObject* Self, void*) {
		static_cast<UTestObject*>(Self)->SimpleCalls++;
		// In the second broadcast B is no longer bound, so this removal finds nothing to take
		// away.
		Source->OnInt.RemoveDynamic(B, &UTestObject::HandleInt);
	});
	// The order of these three adds matters: Remover must come before B, or B would already have
	// received 7 by the time it is unbound.
	Source->OnInt.AddUniqueDynamic(A, &UTestObject::HandleInt);
	Source->OnInt.AddUniqueDynamic(Remover, &UTestObject::HandleInt);
	Source->OnInt.AddUniqueDynamic(B, &UTestObject::HandleInt);
	Source->OnInt.Broadcast(7);
	EXPECT_EQ(Remover->SimpleCalls, 1);
	EXPECT_EQ(A->Received, (TArray<int32>{7}));
	EXPECT_TRUE(B->Received.IsEmpty()) << "removed by an earlier handler of the same broadcast";
	Source->OnInt.Broadcast(8);
	EXPECT_EQ(A->Received, (TArray<int32>{7, 8}));
	EXPECT_TRUE(B->Received.IsEmpty());
	Remover->MarkAsGarbage();
}

// Binding by name a function the object does not have (a handler that is not reflected) could
// never fire: it is an error, logged with the names, and nothing is bound.
TEST_F(FDelegateFixture, BindingAFunctionTheObjectLacksIsAnErrorAtBindTime)
{
	FLogCapture Capture(true);
	Source->OnInt.AddDynamic(A, &UTestObject::NotReflectedInt);
	Source->OnInt.AddUniqueDynamic(A, &UTestObject::NotReflectedInt);
	// The cast gives the null pointer a class type to go with the method pointer. A null object is
	// refused with an error like a missing function.
	Source->OnInt.AddUniqueDynamic(static_cast<UTestObject*>(nullptr), &UTestObject::HandleInt);
	EXPECT_EQ(Source->OnInt.Num(), 0);
	FTestSingleSignature Single;
	Single.BindDynamic(A, &UTestObject::HandleSimple);
	EXPECT_TRUE(Single.IsBound());
	Single.BindDynamic(B, &UTestObject::NotReflected);
	EXPECT_TRUE(Single.IsBoundToObject(A)) << "a failed bind leaves the old binding";

	// The four errors are the two adds of NotReflectedInt, the add with a null object and the
	// failed single bind.
	EXPECT_EQ(Capture.Count(ELogVerbosity::Error), 4);
	EXPECT_TRUE(Capture.Contains("AddDynamic: "));
	EXPECT_TRUE(Capture.Contains("no reflected function 'NotReflectedInt'"));
	EXPECT_TRUE(Capture.Contains("no reflected function 'NotReflected'"));
	EXPECT_TRUE(Capture.Contains(*A->GetName()));
}

TEST(DynamicDelegate, AHandlerThatDestroysItsOwnActorStopsItsLaterBindings)
{
	FTestWorld World;
	World.StartPlay(nullptr, nullptr, false);
	// Nothing in the world refers to the source: the test keeps it.
	const TStrongObjectPtr<UTestObject> Kept(NewObject<UTestObject>(World.Get()));
	UTestObject* Source = Kept.Get();
	ATestActor* Doomed = World.Spawn<ATestActor>();
	ATestActor* Witness = World.Spawn<ATestActor>();
	Source->OnInt.AddUniqueDynamic(Doomed, &ATestActor::DestroySelf);
	Source->OnInt.AddUniqueDynamic(Doomed, &ATestActor::Record);
	Source->OnInt.AddUniqueDynamic(Witness, &ATestActor::Record);
	// DestroySelf runs first and makes Doomed invalid, so its Record entry is passed over while
	// Witness, bound after it, still gets the 3.
	Source->OnInt.Broadcast(3);
	EXPECT_FALSE(IsValid(Doomed));
	EXPECT_TRUE(Doomed->Received.IsEmpty()) << "its later binding was skipped";
	EXPECT_EQ(Witness->Received, (TArray<int32>{3}));
	// Doomed is read only before this tick, because the end of the frame frees destroyed actors.
	// The next broadcast then meets entries whose object is gone.
	World.Tick();
	Source->OnInt.Broadcast(4);
	EXPECT_EQ(Witness->Received, (TArray<int32>{3, 4}));
}

TEST(DynamicDelegate, SingleCastBindsByNameAndANewBindingReplacesTheOld)
{
	UTestObject* A = NewObject<UTestObject>();
	UTestObject* B = NewObject<UTestObject>();
	FTestSingleSignature Single;
	EXPECT_FALSE(Single.ExecuteIfBound());
	Single.BindDynamic(A, &UTestObject::HandleSimple);
	Single.BindDynamic(B, &UTestObject::HandleSimple);
	EXPECT_TRUE(Single.IsBound());
	EXPECT_TRUE(Single.ExecuteIfBound());
	EXPECT_EQ(A->SimpleCalls, 0);
	EXPECT_EQ(B->SimpleCalls, 1);
	// Marking is enough to unbind: both checks below fail before any collection has run.
	B->MarkAsGarbage();
	EXPECT_FALSE(Single.IsBound());
	EXPECT_FALSE(Single.ExecuteIfBound());
	// Bound by a name the object has no function for: not bound.
	Single.BindUFunction(A, FName(TEXT("NoSuchHandler")));
	EXPECT_FALSE(Single.IsBound());
	A->MarkAsGarbage();
	CollectGarbage();
}

DECLARE_MULTICAST_DELEGATE_OneParam(FNativeIntSignature, int32);

TEST(NativeDelegate, ObjectBindingsStopWhenTheObjectIsGoneAndLambdasKeepRunning)
{
	UTestObject* Target = NewObject<UTestObject>();
	FNativeIntSignature OnValue;
	int32 LambdaCalls = 0;
	OnValue.AddUObject(Target, &UTestObject::HandleInt);
	OnValue.AddUObject(Target, &UTestObject::HandleInt);
	OnValue.AddLambda([&LambdaCalls](int32) { ++LambdaCalls; });
	OnValue.Broadcast(2);
	EXPECT_EQ(Target->Received, (TArray<int32>{2, 2})) << "no uniqueness for native bindings";
	Target->MarkAsGarbage();
	OnValue.Broadcast(3);
	EXPECT_EQ(Target->Received.Num(), 2);
	EXPECT_EQ(LambdaCalls, 2);
	// Target is freed here and must not be read afterwards. The last broadcast has to pass over
	// its two entries without touching it, while the lambda counts its third call.
	CollectGarbage();
	OnValue.Broadcast(4);
	EXPECT_EQ(LambdaCalls, 3);

	TDelegate<int32(int32)> Single;
	UTestObject* Other = NewObject<UTestObject>();
	Single.BindUObject(Other, &UTestObject::Compute);
	EXPECT_EQ(Single.Execute(1), 2);
	Other->MarkAsGarbage();
	EXPECT_FALSE(Single.IsBound());
	CollectGarbage();
}
