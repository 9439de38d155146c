/*
 * Checks which overlap events a world raises, in what order and at which tick. Actors of a logging
 * class and a listener object bound to the shapes' and actors' delegates write one text line for
 * each event into a shared log. Tests place shapes, start play, tick once to settle, then change
 * something, tick again and compare the lines taken from the log. The world finds changes during
 * its tick, so a move or a setting has no event before the next one. A new overlap between two
 * actors gives six lines: two for the components, then a notification and a delegate for each
 * actor.
 */
#include "TestWorld.h"
#include "Components/BoxComponent.h"
#include "Components/SphereComponent.h"
#include "UObject/BlueprintClass.h"
#include "UObject/GeneratedCppIncludes.h"

#include <gtest/gtest.h>

namespace
{
	// One log shared by all tests in the process, returned by reference so that handlers append to
	// it and the fixture empties it. It is a function because the native handlers carry no state
	// of their own.
	TArray<FString>& Log()
	{
		static TArray<FString> Lines;
		return Lines;
	}

	// Null gives "none", so an event with a missing object still leaves a readable line.
	FString NameOf(const UObject* Object)
	{
		return Object ? Object->GetName() : FString(TEXT("none"));
	}

	// An actor that logs its native overlap notifications; the delegates are logged by the listener.
	class AOverlapLogActor : public AActor
	{
	public:
		// The base version is not called, yet the tests expect an ActorBegin line after this one,
		// so the delegate must be raised outside the base notification.
		void NotifyActorBeginOverlap(AActor* OtherActor) override { Log().Add(TEXT("NotifyBegin ") + GetName() + TEXT(" ") + NameOf(OtherActor)); }
		void NotifyActorEndOverlap(AActor* OtherActor) override { Log().Add(TEXT("NotifyEnd ") + GetName() + TEXT(" ") + NameOf(OtherActor)); }
	};

	// Built and finished on the first call, then reused, so the class is registered once however
	// many tests spawn actors of it.
	UClass* LogActorClass()
	{
		static UClass* Class = [] {
			UClass* C = NewNativeClass<AOverlapLogActor>("OverlapLogActor", "/Script/EngineTests", AActor::StaticClass(), CLASS_Native, "");
			FinishNativeClass(C);
			return C;
		}();
		return Class;
	}

	// A handler receives its parameters as a raw block and casts it to this struct. The order and
	// types of the fields therefore have to agree with the delegate's parameters and with the
	// properties added in ListenerClass.
	struct FCompBeginParms { UPrimitiveComponent* OverlappedComponent; AActor* OtherActor; UPrimitiveComponent* OtherComp; int32 OtherBodyIndex; bool bFromSweep; FHitResult SweepResult; };
	struct FCompEndParms { UPrimitiveComponent* OverlappedComponent; AActor* OtherActor; UPrimitiveComponent* OtherComp; int32 OtherBodyIndex; };
	struct FActorParms { AActor* OverlappedActor; AActor* OtherActor; };

	// Logs every overlap delegate it is bound to. A destroy target, when set, is destroyed by the
	// first component begin event it sees.
	UObject* DestroyOnBegin = nullptr;

	// Makes the class whose four functions the delegates call by name. Each function gets a native
	// handler, the size and alignment of its parameter block, a constructor and a destructor for
	// that block, and one property for each field. A field added to a parameter struct needs a
	// property here as well.
	UClass* ListenerClass()
	{
		static UClass* Class = [] {
			UClass* C = Blueprint::CreateClass(UObject::StaticClass(), TEXT("/Temp/BP_OverlapListener"));
			// The handlers capture nothing, since they are passed as plain native functions; they
			// reach the log and the destroy target through the namespace.
			UFunction* Begin = NewNativeFunction(C, "OnCompBegin", FUNC_Native, [](UObject*, void* P) {
				const FCompBeginParms& Parms = *static_cast<FCompBeginParms*>(P);
				// Gives for example "CompBegin SphereA B SphereB": the shape told, the other
				// actor, the other shape. A trailing " sweep" would show in the comparisons, so
				// the expected lines also state that the event did not come from a sweep.
				Log().Add(TEXT("CompBegin ") + NameOf(Parms.OverlappedComponent) + TEXT(" ") + NameOf(Parms.OtherActor) + TEXT(" ") + NameOf(Parms.OtherComp)
					+ (Parms.bFromSweep ? TEXT(" sweep") : TEXT("")));
				if (AActor* Target = Cast<AActor>(DestroyOnBegin))
				{
					// Cleared before the call, so an event raised from inside Destroy cannot
					// destroy the target a second time.
					DestroyOnBegin = nullptr;
					Target->Destroy();
				}
			}, sizeof(FCompBeginParms), alignof(FCompBeginParms), [](void* P) { new (P) FCompBeginParms{}; }, [](void* P) { static_cast<FCompBeginParms*>(P)->~FCompBeginParms(); });
			// Each accessor turns the address of a block into the address of one field, which is
			// how the property reaches its value.
			Begin->AddProperty(MakeProperty<UPrimitiveComponent*>("OverlappedComponent", CPF_Parm, [](void* P) -> void* { return &static_cast<FCompBeginParms*>(P)->OverlappedComponent; }));
			Begin->AddProperty(MakeProperty<AActor*>("OtherActor", CPF_Parm, [](void* P) -> void* { return &static_cast<FCompBeginParms*>(P)->OtherActor; }));
			Begin->AddProperty(MakeProperty<UPrimitiveComponent*>("OtherComp", CPF_Parm, [](void* P) -> void* { return &static_cast<FCompBeginParms*>(P)->OtherComp; }));
			Begin->AddProperty(MakeProperty<int32>("OtherBodyIndex", CPF_Parm, [](void* P) -> void* { return &static_cast<FCompBeginParms*>(P)->OtherBodyIndex; }));
			Begin->AddProperty(MakeProperty<bool>("bFromSweep", CPF_Parm, [](void* P) -> void* { return &static_cast<FCompBeginParms*>(P)->bFromSweep; }));
			Begin->AddProperty(MakeProperty<FHitResult>("SweepResult", CPF_Parm, [](void* P) -> void* { return &static_cast<FCompBeginParms*>(P)->SweepResult; }));

			UFunction* End = NewNativeFunction(C, "OnCompEnd", FUNC_Native, [](UObject*, void* P) {
				const FCompEndParms& Parms = *static_cast<FCompEndParms*>(P);
				Log().Add(TEXT("CompEnd ") + NameOf(Parms.OverlappedComponent) + TEXT(" ") + NameOf(Parms.OtherActor) + TEXT(" ") + NameOf(Parms.OtherComp));
			}, sizeof(FCompEndParms), alignof(FCompEndParms), [](void* P) { new (P) FCompEndParms{}; }, [](void*) {});
			End->AddProperty(MakeProperty<UPrimitiveComponent*>("OverlappedComponent", CPF_Parm, [](void* P) -> void* { return &static_cast<FCompEndParms*>(P)->OverlappedComponent; }));
			End->AddProperty(MakeProperty<AActor*>("OtherActor", CPF_Parm, [](void* P) -> void* { return &static_cast<FCompEndParms*>(P)->OtherActor; }));
			End->AddProperty(MakeProperty<UPrimitiveComponent*>("OtherComp", CPF_Parm, [](void* P) -> void* { return &static_cast<FCompEndParms*>(P)->OtherComp; }));
			End->AddProperty(MakeProperty<int32>("OtherBodyIndex", CPF_Parm, [](void* P) -> void* { return &static_cast<FCompEndParms*>(P)->OtherBodyIndex; }));

			// The begin and end events of an actor have the same parameters, so one helper
			// registers both and only the name and the handler differ.
			auto AddActorEvent = [C](const char* Name, UFunction::FNativeFuncPtr Func) {
				UFunction* F = NewNativeFunction(C, Name, FUNC_Native, Func, sizeof(FActorParms), alignof(FActorParms), [](void* P) { new (P) FActorParms{}; }, [](void*) {});
				F->AddProperty(MakeProperty<AActor*>("OverlappedActor", CPF_Parm, [](void* P) -> void* { return &static_cast<FActorParms*>(P)->OverlappedActor; }));
				F->AddProperty(MakeProperty<AActor*>("OtherActor", CPF_Parm, [](void* P) -> void* { return &static_cast<FActorParms*>(P)->OtherActor; }));
			};
			AddActorEvent("OnActorBegin", [](UObject*, void* P) {
				Log().Add(TEXT("ActorBegin ") + NameOf(static_cast<FActorParms*>(P)->OverlappedActor) + TEXT(" ") + NameOf(static_cast<FActorParms*>(P)->OtherActor));
			});
			AddActorEvent("OnActorEnd", [](UObject*, void* P) {
				Log().Add(TEXT("ActorEnd ") + NameOf(static_cast<FActorParms*>(P)->OverlappedActor) + TEXT(" ") + NameOf(static_cast<FActorParms*>(P)->OtherActor));
			});
			return C;
		}();
		return Class;
	}

	// A template because component and actor delegates are of different types. AddUnique keeps a
	// repeated binding from logging an event twice.
	template <typename DelegateType>
	void Listen(DelegateType& Delegate, UObject* Listener, const TCHAR* Function)
	{
		FScriptDelegate D;
		D.BindUFunction(Listener, FName(Function));
		Delegate.AddUnique(D);
	}

	// A world whose overlap events are all logged.
	class OverlapTest : public ::testing::Test
	{
	protected:
		void SetUp() override
		{
			// The log and the destroy target outlive a test, so leftovers of an earlier one must
			// go before anything is spawned.
			Log().Reset();
			DestroyOnBegin = nullptr;
			Listener = NewObject<UObject>(GetTransientPackage(), ListenerClass());
		}
		void TearDown() override { DestroyOnBegin = nullptr; }

		// A primitive of the class on a new (or the given) actor, listened to, at the location.
		// By default it overlaps everything.
		template <typename T>
		T* AddShape(AActor* Actor, const TCHAR* Name, const FVector& Location, float Size = 50.0f)
		{
			T* Shape = NewObject<T>(Actor, T::StaticClass(), FName(Name));
			// The first shape becomes the root and later ones hang from it. Moving the actor
			// therefore moves all its shapes, and so does moving the first shape.
			if (Actor->GetRootComponent() == nullptr)
			{
				Actor->SetRootComponent(Shape);
			}
			else
			{
				Shape->SetupAttachment(Actor->GetRootComponent());
			}
			// Placed after attaching and in world space, so a second shape's location is not an
			// offset from the root.
			Shape->SetWorldLocation(Location);
			// Decided at compile time, as each shape type has only its own Init call. Size is a
			// sphere's radius or half a box's edge; any type other than a sphere is treated as a
			// box.
			if constexpr (std::is_same_v<T, USphereComponent>)
			{
				Shape->InitSphereRadius(Size);
			}
			else
			{
				Shape->InitBoxExtent(FVector(Size, Size, Size));
			}
			// Applied here so that a test can override single responses or switch collision off
			// after the call.
			Shape->SetCollisionProfileName(FName(TEXT("OverlapAllDynamic")));
			Listen(Shape->OnComponentBeginOverlap, Listener, TEXT("OnCompBegin"));
			Listen(Shape->OnComponentEndOverlap, Listener, TEXT("OnCompEnd"));
			return Shape;
		}

		// Spawns the logging class, so an actor gives both a Notify line and a delegate line for
		// the same event. The name ends up in the log, and the expected texts rely on it.
		AActor* NewActor(const TCHAR* Name)
		{
			FActorSpawnParameters Params;
			Params.Name = FName(Name);
			AActor* Actor = World->SpawnActor(LogActorClass(), nullptr, nullptr, Params);
			Listen(Actor->OnActorBeginOverlap, Listener, TEXT("OnActorBegin"));
			Listen(Actor->OnActorEndOverlap, Listener, TEXT("OnActorEnd"));
			return Actor;
		}

		TArray<FString> TakeLog()
		{
			// Copied before the reset, so each check sees only the events since the last one.
			TArray<FString> Lines = Log();
			Log().Reset();
			return Lines;
		}

		FTestWorld World;
		UObject* Listener = nullptr;
	};
}

TEST_F(OverlapTest, MovingIntoAndOutOfAShapeRaisesComponentThenActorEventsOnEachSide)
{
	AActor* A = NewActor(TEXT("A"));
	AActor* B = NewActor(TEXT("B"));
	AddShape<USphereComponent>(A, TEXT("SphereA"), FVector::ZeroVector);
	AddShape<USphereComponent>(B, TEXT("SphereB"), FVector(500, 0, 0));
	World.StartPlay();
	// The first tick settles the starting positions: 500 apart with radii of 50 is no overlap.
	World.Tick();
	EXPECT_TRUE(TakeLog().IsEmpty());

	// 100 apart with radii 50 each: touching counts.
	B->SetActorLocation(FVector(100, 0, 0));
	World.Tick();
	EXPECT_EQ(TakeLog(), TArray<FString>({
		TEXT("CompBegin SphereA B SphereB"), TEXT("CompBegin SphereB A SphereA"),
		TEXT("NotifyBegin A B"), TEXT("ActorBegin A B"), TEXT("NotifyBegin B A"), TEXT("ActorBegin B A")}));

	// Staying inside raises nothing.
	B->SetActorLocation(FVector(60, 0, 0));
	World.Tick(3);
	EXPECT_TRUE(TakeLog().IsEmpty());

	// Half a unit more than the radii's sum of 100 is enough to end the overlap.
	B->SetActorLocation(FVector(100.5, 0, 0));
	World.Tick();
	EXPECT_EQ(TakeLog(), TArray<FString>({
		TEXT("CompEnd SphereA B SphereB"), TEXT("CompEnd SphereB A SphereA"),
		TEXT("NotifyEnd A B"), TEXT("ActorEnd A B"), TEXT("NotifyEnd B A"), TEXT("ActorEnd B A")}));
}

TEST_F(OverlapTest, ASpawnInsideAShapeBeginsAtTheNextMovementStep)
{
	AActor* A = NewActor(TEXT("A"));
	AddShape<UBoxComponent>(A, TEXT("BoxA"), FVector::ZeroVector);
	World.StartPlay();
	World.Tick();

	AActor* B = NewActor(TEXT("B"));
	// A sphere of radius 10 at (20, 20, 20) lies wholly inside the box, which reaches 50 each way,
	// so no surfaces touch: being contained counts.
	AddShape<USphereComponent>(B, TEXT("SphereB"), FVector(20, 20, 20), 10.0f);
	EXPECT_TRUE(Log().IsEmpty()) << "nothing is raised inside the spawn";
	// The world's own list is also still empty: pairs are found by the tick, not by the spawn.
	EXPECT_TRUE(World->GetOverlappingComponents(B->FindComponentByClass<USphereComponent>()).IsEmpty());
	World.Tick();
	EXPECT_EQ(TakeLog().Num(), 6);
	EXPECT_EQ(World->GetOverlappingComponents(B->FindComponentByClass<USphereComponent>()),
		TArray<UPrimitiveComponent*>({ A->FindComponentByClass<UBoxComponent>() }));
}

TEST_F(OverlapTest, TurningCollisionOrOverlapEventsOnWhileInsideBeginsAndOffEnds)
{
	AActor* A = NewActor(TEXT("A"));
	AActor* B = NewActor(TEXT("B"));
	AddShape<USphereComponent>(A, TEXT("SphereA"), FVector::ZeroVector);
	USphereComponent* SphereB = AddShape<USphereComponent>(B, TEXT("SphereB"), FVector(30, 0, 0));
	// The spheres are 30 apart and overlap by position, so from here on only the settings decide.
	SphereB->SetCollisionEnabled(ECollisionEnabled::NoCollision);
	World.StartPlay();
	World.Tick();
	EXPECT_TRUE(TakeLog().IsEmpty());

	const TArray<FString> Begins = {
		TEXT("CompBegin SphereA B SphereB"), TEXT("CompBegin SphereB A SphereA"),
		TEXT("NotifyBegin A B"), TEXT("ActorBegin A B"), TEXT("NotifyBegin B A"), TEXT("ActorBegin B A")};
	const TArray<FString> Ends = {
		TEXT("CompEnd SphereA B SphereB"), TEXT("CompEnd SphereB A SphereA"),
		TEXT("NotifyEnd A B"), TEXT("ActorEnd A B"), TEXT("NotifyEnd B A"), TEXT("ActorEnd B A")};

	// Physics only has no queries: still nothing.
	SphereB->SetCollisionEnabled(ECollisionEnabled::PhysicsOnly);
	World.Tick();
	EXPECT_TRUE(TakeLog().IsEmpty());
	SphereB->SetCollisionEnabled(ECollisionEnabled::QueryOnly);
	World.Tick();
	EXPECT_EQ(TakeLog(), Begins);

	// The switch on the actor ends the pair although the sphere itself is still set to QueryOnly,
	// and turning it back on begins the pair anew.
	B->SetActorEnableCollision(false);
	World.Tick();
	EXPECT_EQ(TakeLog(), Ends);
	B->SetActorEnableCollision(true);
	World.Tick();
	EXPECT_EQ(TakeLog(), Begins);

	// SphereA still generates events; one side turning them off ends the pair for both, with the
	// full set of end lines.
	SphereB->SetGenerateOverlapEvents(false);
	World.Tick();
	EXPECT_EQ(TakeLog(), Ends);
}

TEST_F(OverlapTest, ResponsesDecideWhetherAPairOverlaps)
{
	// The weaker response of the two decides: Overlap against Block overlaps, Block against Block
	// does not, and Ignore on either side rules the pair out.
	struct FCase
	{
		ECollisionResponse AToB;   // A's response to B's object type
		ECollisionResponse BToA;
		bool bOverlaps;
	};
	const FCase Cases[] = {
		{ECR_Overlap, ECR_Overlap, true},
		{ECR_Overlap, ECR_Block, true},
		{ECR_Block, ECR_Overlap, true},
		{ECR_Block, ECR_Block, false},
		{ECR_Ignore, ECR_Overlap, false},
		{ECR_Block, ECR_Ignore, false},
	};
	// Each case far from the others, all in one world.
	TArray<USphereComponent*> Firsts;
	double X = 0.0;
	for (const FCase& Case : Cases)
	{
		// The two spheres of a case are 10 apart and so well inside each other, while the next
		// case starts 1000 further on, out of reach.
		USphereComponent* SA = AddShape<USphereComponent>(NewActor(TEXT("")), TEXT("SA"), FVector(X, 0, 0));
		USphereComponent* SB = AddShape<USphereComponent>(NewActor(TEXT("")), TEXT("SB"), FVector(X + 10, 0, 0));
		X += 1000.0;
		// Different object types let each response below address only the partner, so AToB and
		// BToA can be set apart.
		SA->SetCollisionObjectType(ECC_WorldDynamic);
		SB->SetCollisionObjectType(ECC_Pawn);
		// Each side's response to its own type stays apart from the other's, to catch a swap.
		SA->SetCollisionResponseToAllChannels(ECR_Ignore);
		SB->SetCollisionResponseToAllChannels(ECR_Ignore);
		SA->SetCollisionResponseToChannel(ECC_Pawn, Case.AToB);
		SB->SetCollisionResponseToChannel(ECC_WorldDynamic, Case.BToA);
		Firsts.Add(SA);
	}
	World.StartPlay(nullptr, nullptr, false);
	World.Tick();
	// Firsts was filled in the order of Cases, so one index serves both. Only the first sphere's
	// list is asked, which holds its partner or nothing.
	for (int32 I = 0; I < Firsts.Num(); ++I)
	{
		EXPECT_EQ(World->GetOverlappingComponents(Firsts[I]).Num(), Cases[I].bOverlaps ? 1 : 0) << int32(Cases[I].AToB) << " " << int32(Cases[I].BToA);
	}
}

TEST_F(OverlapTest, ActorEventsComeOncePerActorPairAndShapesOfOneActorNeverPair)
{
	AActor* A = NewActor(TEXT("A"));
	AActor* B = NewActor(TEXT("B"));
	AddShape<USphereComponent>(A, TEXT("A1"), FVector::ZeroVector);
	AddShape<USphereComponent>(A, TEXT("A2"), FVector(10, 0, 0));
	USphereComponent* B1 = AddShape<USphereComponent>(B, TEXT("B1"), FVector(1000, 0, 0));
	World.StartPlay();
	World.Tick();
	EXPECT_TRUE(TakeLog().IsEmpty()) << "A1 and A2 overlap but belong to one actor";

	// At 5, B1 is 5 away from both A1 and A2, so two component pairs begin in one tick. The actor
	// lines follow the first pair; the second pair adds only its component lines.
	B1->SetWorldLocation(FVector(5, 0, 0));
	World.Tick();
	EXPECT_EQ(TakeLog(), TArray<FString>({
		TEXT("CompBegin A1 B B1"), TEXT("CompBegin B1 A A1"),
		TEXT("NotifyBegin A B"), TEXT("ActorBegin A B"), TEXT("NotifyBegin B A"), TEXT("ActorBegin B A"),
		TEXT("CompBegin A2 B B1"), TEXT("CompBegin B1 A A2")}));

	// Leaving A1 only: A2 still holds the actors together.
	B1->SetWorldLocation(FVector(105, 0, 0));
	// B1 at 105 is 105 from A1, beyond 100, but 95 from A2 at 10.
	World.Tick();
	EXPECT_EQ(TakeLog(), TArray<FString>({ TEXT("CompEnd A1 B B1"), TEXT("CompEnd B1 A A1") }));

	// The last shared pair ends here, and only now do the actors' end events come.
	B1->SetWorldLocation(FVector(1000, 0, 0));
	World.Tick();
	EXPECT_EQ(TakeLog(), TArray<FString>({
		TEXT("CompEnd A2 B B1"), TEXT("CompEnd B1 A A2"),
		TEXT("NotifyEnd A B"), TEXT("ActorEnd A B"), TEXT("NotifyEnd B A"), TEXT("ActorEnd B A")}));
}

TEST_F(OverlapTest, EventsComeInSpawnOrderWhateverThePositions)
{
	// C is spawned last but lies first along X.
	AActor* A = NewActor(TEXT("A"));
	AActor* B = NewActor(TEXT("B"));
	AActor* C = NewActor(TEXT("C"));
	AddShape<USphereComponent>(A, TEXT("SA"), FVector(0, 0, 0));
	AddShape<USphereComponent>(B, TEXT("SB"), FVector(60, 0, 0));
	AddShape<USphereComponent>(C, TEXT("SC"), FVector(-60, 0, 0));
	// A overlaps both neighbours at a distance of 60; B and C are 120 apart and do not meet.
	// Sorting by X would report C first, so B's lines coming first shows that spawn order wins.
	World.StartPlay();
	World.Tick();
	TArray<FString> Components;
	// Only the component lines are kept, since the actor lines in between do not matter to the
	// order tested.
	for (const FString& Line : TakeLog())
	{
		if (Line.StartsWith(TEXT("CompBegin")))
		{
			Components.Add(Line);
		}
	}
	EXPECT_EQ(Components, TArray<FString>({
		TEXT("CompBegin SA B SB"), TEXT("CompBegin SB A SA"),
		TEXT("CompBegin SA C SC"), TEXT("CompBegin SC A SA")}));
	(void)C;
}

TEST_F(OverlapTest, ADestroyedActorsPairsEndSilently)
{
	AActor* A = NewActor(TEXT("A"));
	AActor* B = NewActor(TEXT("B"));
	AddShape<USphereComponent>(A, TEXT("SphereA"), FVector::ZeroVector);
	AddShape<USphereComponent>(B, TEXT("SphereB"), FVector(30, 0, 0));
	World.StartPlay();
	World.Tick();
	// Proves that the pair had begun, as otherwise the silence below would mean nothing.
	EXPECT_EQ(TakeLog().Num(), 6);

	B->Destroy();
	// The surviving actor gets no end event either, but the destroyed sphere must be gone from its
	// list.
	World.Tick(2);
	EXPECT_TRUE(TakeLog().IsEmpty());
	EXPECT_TRUE(World->GetOverlappingComponents(A->FindComponentByClass<USphereComponent>()).IsEmpty());
}

TEST_F(OverlapTest, AnActorDestroyedByABeginHandlerGetsNoFurtherEventsNorDoesTheOther)
{
	AActor* A = NewActor(TEXT("A"));
	AActor* B = NewActor(TEXT("B"));
	AddShape<USphereComponent>(A, TEXT("SphereA"), FVector::ZeroVector);
	AddShape<USphereComponent>(B, TEXT("SphereB"), FVector(1000, 0, 0));
	World.StartPlay();
	World.Tick();
	// Set after the settling tick, so the first begin event of the coming move triggers it.
	DestroyOnBegin = A;
	B->SetActorLocation(FVector(30, 0, 0));
	World.Tick();
	// SphereA's event comes first and its handler destroys A. The matching event for SphereB and
	// all four actor lines are dropped, though B itself lives on.
	EXPECT_EQ(TakeLog(), TArray<FString>({ TEXT("CompBegin SphereA B SphereB") }));
	EXPECT_FALSE(B->IsActorBeingDestroyed());
}

TEST_F(OverlapTest, NothingChangesWhilePaused)
{
	AActor* A = NewActor(TEXT("A"));
	AActor* B = NewActor(TEXT("B"));
	AddShape<USphereComponent>(A, TEXT("SphereA"), FVector::ZeroVector);
	AddShape<USphereComponent>(B, TEXT("SphereB"), FVector(1000, 0, 0));
	World.StartPlay();
	World.Tick();
	World->SetPaused(true);
	// The move is made during the pause and kept; only the finding of overlaps waits.
	B->SetActorLocation(FVector(30, 0, 0));
	World.Tick(2);
	EXPECT_TRUE(TakeLog().IsEmpty());
	World->SetPaused(false);
	World.Tick();
	// The first tick after the pause compares the new positions and raises the full set of six
	// lines.
	EXPECT_EQ(TakeLog().Num(), 6);
}
