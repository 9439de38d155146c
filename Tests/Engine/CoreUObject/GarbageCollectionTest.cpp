// The collector: what nothing reaches is freed, what a root reaches through any strong reference
// stays, garbage goes even when reached (and every reference to it is cleared), and the world
// collects on its schedule and at a level change.

#include "TestObjects.h"
#include "TestWorld.h"
#include "Engine/GameInstance.h"
#include "Engine/Level.h"
#include "UObject/GarbageCollection.h"
#include "UObject/Package.h"
#include "UObject/PropertyTypes.h"
#include "UObject/UObjectGlobals.h"

#include <functional>
#include <gtest/gtest.h>

namespace
{
	// A holder kept by the root set, and an object made where nothing else holds it.
	struct FHeld
	{
		TStrongObjectPtr<UTestHolder> Holder{NewObject<UTestHolder>()};
		UTestObject* Target = NewObject<UTestObject>();
		TWeakObjectPtr<UTestObject> Weak{Target};
	};

	struct FHoldCase
	{
		const char* Name;
		std::function<void(UTestHolder&, UObject*)> Hold;
		// After the target was marked as garbage and collected: the holder's reference reads none.
		std::function<bool(const UTestHolder&)> Cleared;
	};

	const std::vector<FHoldCase>& HoldCases()
	{
		static const std::vector<FHoldCase> Cases = {
			{"TObjectPtr", [](UTestHolder& H, UObject* O) { H.Ref = O; }, [](const UTestHolder& H) { return H.Ref == nullptr; }},
			{"raw pointer", [](UTestHolder& H, UObject* O) { H.RawRef = O; }, [](const UTestHolder& H) { return H.RawRef == nullptr; }},
			{"array", [](UTestHolder& H, UObject* O) { H.Refs = {nullptr, O}; },
				[](const UTestHolder& H) { return H.Refs.Num() == 2 && H.Refs[1] == nullptr; }},
			{"set", [](UTestHolder& H, UObject* O) { H.Set.Add(O); }, [](const UTestHolder& H) { return H.Set.IsEmpty(); }},
			{"map value", [](UTestHolder& H, UObject* O) { H.Map.Add(FName(TEXT("Key")), O); },
				[](const UTestHolder& H) { return H.Map.Num() == 1 && *H.Map.Find(FName(TEXT("Key"))) == nullptr; }},
			{"structure", [](UTestHolder& H, UObject* O) { H.Point.Owner = O; }, [](const UTestHolder& H) { return H.Point.Owner == nullptr; }},
			{"array of structures", [](UTestHolder& H, UObject* O) { H.Points.SetNum(2); H.Points[1].Owner = O; },
				[](const UTestHolder& H) { return H.Points.Num() == 2 && H.Points[1].Owner == nullptr; }},
			{"reported", [](UTestHolder& H, UObject* O) { H.Reported = O; }, [](const UTestHolder& H) { return H.Reported == nullptr; }},
		};
		return Cases;
	}

	TEST(GarbageCollection, WhatARootReachesStaysAndGoesWithItsHolder)
	{
		for (const FHoldCase& Case : HoldCases())
		{
			FHeld Held;
			const TWeakObjectPtr<UTestHolder> WeakHolder(Held.Holder.Get());
			Case.Hold(*Held.Holder.Get(), Held.Target);
			CollectGarbage();
			EXPECT_TRUE(Held.Weak.IsValid()) << Case.Name << ": reached, so kept";

			Held.Holder.Reset();
			CollectGarbage();
			EXPECT_FALSE(WeakHolder.IsValid()) << Case.Name;
			EXPECT_FALSE(Held.Weak.IsValid()) << Case.Name << ": only the dropped holder reached it";
			EXPECT_EQ(Held.Weak.Get(true), nullptr) << Case.Name << ": freed, not just marked";
		}
	}

	TEST(GarbageCollection, GarbageGoesEvenWhenReachedAndEveryReferenceToItIsCleared)
	{
		for (const FHoldCase& Case : HoldCases())
		{
			FHeld Held;
			Case.Hold(*Held.Holder.Get(), Held.Target);
			Held.Target->MarkAsGarbage();
			EXPECT_TRUE(HasPendingGarbage());
			CollectGarbage();
			EXPECT_EQ(Held.Weak.Get(true), nullptr) << Case.Name;
			EXPECT_TRUE(Case.Cleared(*Held.Holder.Get())) << Case.Name;
			EXPECT_FALSE(HasPendingGarbage());
		}
	}

	TEST(GarbageCollection, AWeakPointerDoesNotKeepItsObject)
	{
		FHeld Held;
		Held.Holder->Weak = Held.Target;
		CollectGarbage();
		EXPECT_EQ(Held.Weak.Get(true), nullptr);
		EXPECT_FALSE(Held.Holder->Weak.IsValid());
	}

	TEST(GarbageCollection, OutersStayWithWhatIsReachedAndInnersGoWithTheirOuter)
	{
		TStrongObjectPtr<UTestHolder> Root(NewObject<UTestHolder>());
		// Reached: the inner object keeps its outer, which nothing else holds.
		UTestObject* Outer = NewObject<UTestObject>();
		UTestObject* Inner = NewObject<UTestObject>(Outer);
		Root->Ref = Inner;
		// Not reached: a cycle of two, and an object with objects inside it.
		UTestHolder* A = NewObject<UTestHolder>();
		UTestHolder* B = NewObject<UTestHolder>();
		A->Ref = B;
		B->Ref = A;
		UTestObject* Box = NewObject<UTestObject>();
		UTestObject* InBox = NewObject<UTestObject>(Box);
		Box->Ref = InBox;
		const TArray<TWeakObjectPtr<UObject>> Gone = {A, B, Box, InBox};

		CollectGarbage();
		EXPECT_TRUE(IsValid(Inner));
		EXPECT_TRUE(IsValid(Outer));
		EXPECT_EQ(Inner->GetOuter(), Outer);
		for (const TWeakObjectPtr<UObject>& W : Gone)
		{
			EXPECT_EQ(W.Get(true), nullptr);
		}

		// An outer marked as garbage takes what is inside it along, reached or not.
		const TWeakObjectPtr<UTestObject> WeakInner(Inner);
		Outer->MarkAsGarbage();
		CollectGarbage();
		EXPECT_EQ(WeakInner.Get(true), nullptr);
		EXPECT_EQ(Root->Ref, nullptr);
	}

	TEST(GarbageCollection, AHolderOutsideTheObjectSystemKeepsWhatItReports)
	{
		struct FHolder : FGCObject
		{
			UObject* Kept = nullptr;
			void AddReferencedObjects(FReferenceCollector& Collector) override { Collector.AddReferencedObject(Kept); }
		};
		TWeakObjectPtr<UTestObject> Weak;
		{
			FHolder Holder;
			Holder.Kept = NewObject<UTestObject>();
			Weak = static_cast<UTestObject*>(Holder.Kept);
			CollectGarbage();
			EXPECT_TRUE(Weak.IsValid());
			// Garbage goes all the same, and the holder hears of it.
			Holder.Kept->MarkAsGarbage();
			CollectGarbage();
			EXPECT_EQ(Holder.Kept, nullptr);

			Holder.Kept = NewObject<UTestObject>();
			Weak = static_cast<UTestObject*>(Holder.Kept);
		}
		CollectGarbage();
		EXPECT_EQ(Weak.Get(true), nullptr) << "the holder is gone";
	}

	TEST(GarbageCollection, ClassDefaultsAssetsAndTheWorldAreRoots)
	{
		FTestWorld World;
		World.StartPlay();
		UPackage* Assets = CreatePackage(TEXT("/Temp/CollectorAssets"));
		UTestObject* Asset = NewObject<UTestObject>(Assets);
		ATestActor* Actor = World.Spawn<ATestActor>();
		AActor* Default = ATestActor::StaticClass()->GetDefaultObject<ATestActor>();
		TArray<TWeakObjectPtr<UObject>> Kept;
		auto Keep = [&Kept](UObject* O) { Kept.Add(O); };
		Keep(Asset);
		Keep(Actor);
		Keep(Actor->GetRootComponent());
		Keep(Default);
		Keep(Default->GetRootComponent());
		Keep(World.GetPlayerController());
		Keep(GEngine->GetGameInstance());
		Keep(World->GetCurrentLevel());

		CollectGarbage();
		for (int32 I = 0; I < Kept.Num(); ++I)
		{
			EXPECT_TRUE(Kept[I].IsValid()) << I;
		}
		EXPECT_EQ(World.Get(), GEngine->GetCurrentWorld());
		Asset->MarkAsGarbage();
	}

	TEST(GarbageCollection, TheWorldCollectsOnItsScheduleAndAtALevelChange)
	{
		const float Interval = GEngine ? GEngine->TimeBetweenGarbageCollections : 60.0f;
		FTestWorld World;
		World.StartPlay();
		GEngine->TimeBetweenGarbageCollections = 1.0f;

		// Nothing dies in these frames: only the schedule frees the dropped object.
		World.Tick(70);
		TWeakObjectPtr<UTestObject> Dropped(NewObject<UTestObject>());
		World.AdvanceSeconds(0.5);
		EXPECT_TRUE(Dropped.IsValid()) << "not yet time";
		World.AdvanceSeconds(0.6);
		EXPECT_FALSE(Dropped.IsValid());

		GEngine->TimeBetweenGarbageCollections = 1000.0f;
		Dropped = NewObject<UTestObject>();
		World.Tick(2);
		EXPECT_TRUE(Dropped.IsValid());
		World.GetPlayerController()->ConsoleCommand(TEXT("open /Game/Maps/LaunchBasic"), false);
		EXPECT_FALSE(Dropped.IsValid()) << "a level change collects";
		GEngine->TimeBetweenGarbageCollections = Interval;
	}
}
