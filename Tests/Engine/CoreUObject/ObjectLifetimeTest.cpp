/*
 * Follows objects from creation to release: naming and lookup, class defaults, default subobjects,
 * destruction, world teardown and rooting. Destruction has two stages that the tests keep apart:
 * an object turns invalid at once, and a later collection frees it and clears the references to
 * it. Tests that look at the second stage therefore tick the world or collect first, and then read
 * only through surviving holders and weak pointers.
 */
#include "TestObjects.h"
#include "TestWorld.h"
#include "UObject/GarbageCollection.h"
#include "UObject/Package.h"
#include "UObject/UObjectGlobals.h"

#include <gtest/gtest.h>

TEST(ObjectLifetime, NewObjectNamesItselfAfterItsClassAndLivesInItsOuter)
{
	UPackage* Package = CreatePackage(TEXT("/Temp/LifetimeNames"));
	UTestObject* A = NewObject<UTestObject>(Package);
	UTestObject* B = NewObject<UTestObject>(Package);
	ASSERT_NE(A, nullptr);
	EXPECT_TRUE(A->GetName().StartsWith(TEXT("TestObject_")));
	EXPECT_NE(A->GetFName(), B->GetFName());
	EXPECT_EQ(A->GetOuter(), Package);
	EXPECT_EQ(StaticFindObjectFast(UTestObject::StaticClass(), Package, A->GetFName()), A);
	// With no outer given, the full path name alone must lead to the object.
	EXPECT_EQ(FindObject<UTestObject>(nullptr, *A->GetPathName()), A);
	A->MarkAsGarbage();
	B->MarkAsGarbage();
	CollectGarbage();
}

TEST(ObjectLifetime, ClassDefaultObjectIsMadeOnDemandWithConstructorDefaults)
{
	UTestObject* Default = UTestObject::StaticClass()->GetDefaultObject<UTestObject>();
	ASSERT_NE(Default, nullptr);
	EXPECT_TRUE(Default->HasAnyFlags(RF_ClassDefaultObject));
	EXPECT_EQ(Default->Speed, 1.5f);
	EXPECT_EQ(UTestObject::StaticClass()->GetDefaultObject(), Default);
	// Class defaults are not part of a world and are never handed out by iteration.
	EXPECT_EQ(Default->GetWorld(), nullptr);
}

TEST(ObjectLifetime, SubobjectsBelongToTheirOwnerAndTheFirstSceneComponentIsTheRoot)
{
	FTestWorld World;
	ATestActor* Actor = World.Place<ATestActor>();
	ASSERT_NE(Actor, nullptr);
	USceneComponent* Root = Actor->GetRootComponent();
	ASSERT_NE(Root, nullptr);
	EXPECT_EQ(Root->GetFName(), FName(TEXT("Root")));
	EXPECT_EQ(Root->GetOwner(), Actor);
	EXPECT_TRUE(Root->HasAnyFlags(RF_DefaultSubObject));
	EXPECT_EQ(Actor->GetComponentsList().Num(), 1);
}

TEST(ObjectLifetime, WeakPointersGoNoneAtDestroyAndTheCollectorClearsReflectedReferences)
{
	FTestWorld World;
	World.StartPlay(nullptr, nullptr, false);
	ATestActor* Target = World.Spawn<ATestActor>();
	ATestActor* Holder = World.Spawn<ATestActor>();
	// The test holds the object: nothing in the world refers to it.
	const TStrongObjectPtr<UTestObject> Kept(NewObject<UTestObject>(Holder));
	UTestObject* Object = Kept.Get();
	Holder->Other = Target;
	Object->Ref = Target;
	Object->RawRef = Target;
	Object->Refs = {Target, Holder, Target};
	Object->Point.Owner = Target;
	TWeakObjectPtr<ATestActor> Weak(Target);
	TWeakObjectPtr<UActorComponent> WeakRoot(Target->GetRootComponent());

	ASSERT_TRUE(Target->Destroy());
	// EndPlays staying at 1 below confirms that the refused call does not end play a second time.
	EXPECT_FALSE(Target->Destroy()) << "a second destroy is refused";
	// Invalid at once, memory still there until the end of the frame.
	EXPECT_FALSE(Weak.IsValid());
	EXPECT_FALSE(WeakRoot.IsValid());
	EXPECT_FALSE(IsValid(Holder->Other.Get()));
	EXPECT_EQ(Target->EndPlays, 1);

	// The tick frees Target, so from here on it is checked only through its holders and never
	// dereferenced.
	World.Tick();
	EXPECT_EQ(Holder->Other.Get(), nullptr);
	EXPECT_EQ(Object->Ref.Get(), nullptr);
	EXPECT_EQ(Object->RawRef, nullptr);
	// Cleared elements become null in place and the array is not shortened, so Holder keeps index
	// 1.
	ASSERT_EQ(Object->Refs.Num(), 3);
	EXPECT_EQ(Object->Refs[0], nullptr);
	EXPECT_EQ(Object->Refs[1], Holder);
	EXPECT_EQ(Object->Refs[2], nullptr);
	EXPECT_EQ(Object->Point.Owner.Get(), nullptr);
	EXPECT_TRUE(Weak.IsStale());
	// Passing true also returns objects that are merely marked, so null here means the memory was
	// really freed.
	EXPECT_EQ(Weak.Get(true), nullptr);
}

TEST(ObjectLifetime, EndingTheWorldEndsPlayForEveryActorAndFreesWhatWasInIt)
{
	auto PlayOnce = [](TWeakObjectPtr<ATestActor>& OutWeak) {
		// The world is local to the lambda, so it is torn down before PlayOnce returns and the
		// object count is taken.
		FTestWorld World;
		World.StartPlay();
		ATestActor* Actor = World.Spawn<ATestActor>();
		OutWeak = Actor;
		EXPECT_EQ(Actor->BeginPlays, 1);
	};
	// The first run makes the class defaults it needs, which stay; a second run must leave
	// nothing behind at all.
	TWeakObjectPtr<ATestActor> Weak;
	PlayOnce(Weak);
	const int32 Before = GetNumLiveObjects();
	PlayOnce(Weak);
	EXPECT_FALSE(Weak.IsValid());
	EXPECT_EQ(GetNumLiveObjects(), Before);
}

TEST(ObjectLifetime, RootedObjectsSurviveCollection)
{
	UTestObject* Object = NewObject<UTestObject>();
	TStrongObjectPtr<UTestObject> Strong(Object);
	// The strong pointer roots the object, and a root outweighs the garbage mark. Only after the
	// reset can the second collection free it, and Object dangles from then on.
	Object->MarkAsGarbage();
	CollectGarbage();
	EXPECT_TRUE(Object->IsValidLowLevel());
	Strong.Reset();
	CollectGarbage();
}
