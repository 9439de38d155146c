// Particle effects: components that run a system, effect actors, and spawning through the
// function library (recorded).

#include <gtest/gtest.h>

#include "TestWorld.h"
#include "NiagaraActor.h"
#include "NiagaraFunctionLibrary.h"

namespace
{
	// A playing world and one effect system for each test. The system has no duration set here;
	// the test that needs an end sets it.
	class NiagaraTest : public ::testing::Test
	{
	protected:
		void SetUp() override
		{
			// The recorded spawns are kept statically by the library and outlive a test's world,
			// so each test has to start by clearing them.
			UNiagaraFunctionLibrary::ClearRecordedSpawns();
			World.StartPlay(nullptr, nullptr, false);
			System = NewObject<UNiagaraSystem>(World.Get());
		}

		FTestWorld World;
		UNiagaraSystem* System = nullptr;
	};

	TEST_F(NiagaraTest, SpawnAtLocationMakesARunningEffectActorAndRecordsIt)
	{
		// The first two flags ask for auto-destroy and auto-activation. They are passed in full
		// because the test checks both: the effect is active and the record says auto-destroy.
		UNiagaraComponent* Effect = UNiagaraFunctionLibrary::SpawnSystemAtLocation(World.Get(), System, FVector(10.0, 20.0, 30.0),
			FRotator(0.0, 90.0, 0.0), FVector(1.0, 1.0, 1.0), true, true, ENCPoolMethod::None, true);
		ASSERT_NE(Effect, nullptr);
		EXPECT_EQ(Effect->GetAsset(), System);
		EXPECT_TRUE(Effect->IsActive());
		EXPECT_TRUE(Effect->GetOwner()->IsA(ANiagaraActor::StaticClass()));
		EXPECT_EQ(Effect->GetComponentLocation(), FVector(10.0, 20.0, 30.0));

		// This is a copy, so the count after the refused spawns below has to be asked for again.
		const TArray<FRecordedNiagaraSpawn> Spawns = UNiagaraFunctionLibrary::GetRecordedSpawns(World.Get());
		ASSERT_EQ(Spawns.Num(), 1);
		EXPECT_EQ(Spawns[0].System.Get(), System);
		EXPECT_EQ(Spawns[0].Component.Get(), Effect);
		EXPECT_FALSE(Spawns[0].bAttached);
		EXPECT_TRUE(Spawns[0].bAutoDestroy);

		// A none system or no world spawns nothing.
		EXPECT_EQ(UNiagaraFunctionLibrary::SpawnSystemAtLocation(World.Get(), nullptr, FVector::ZeroVector), nullptr);
		EXPECT_EQ(UNiagaraFunctionLibrary::SpawnSystemAtLocation(nullptr, System, FVector::ZeroVector), nullptr);
		// Refused calls leave no record either.
		EXPECT_EQ(UNiagaraFunctionLibrary::GetRecordedSpawns(World.Get()).Num(), 1);
	}

	TEST_F(NiagaraTest, EffectWithADurationEndsAndAnAutoDestroyedOneGoes)
	{
		// Set before either spawn, so both effects run with the same half second.
		System->Duration = 0.5f;
		// The final false turns auto-destroy off; the second spawn leaves the argument at its
		// default, which destroys the actor.
		UNiagaraComponent* Kept = UNiagaraFunctionLibrary::SpawnSystemAtLocation(World.Get(), System, FVector::ZeroVector,
			FRotator::ZeroRotator, FVector(1.0, 1.0, 1.0), false);
		UNiagaraComponent* Gone = UNiagaraFunctionLibrary::SpawnSystemAtLocation(World.Get(), System, FVector::ZeroVector);
		// Held weakly, because this actor is expected to be destroyed during the second advance.
		// Gone itself is not touched after that.
		TWeakObjectPtr<AActor> GoneActor(Gone->GetOwner());
		// The two checks fall at 0.4 and 0.6 seconds, one on each side of the 0.5 duration, with
		// room for the length of a frame.
		World.AdvanceSeconds(0.4);
		EXPECT_TRUE(Kept->IsActive());
		World.AdvanceSeconds(0.2);
		EXPECT_FALSE(Kept->IsActive());
		// Ending only deactivates this effect; its actor stays.
		EXPECT_TRUE(IsValid(Kept->GetOwner()));
		EXPECT_FALSE(GoneActor.IsValid());
	}

	TEST_F(NiagaraTest, SpawnAttachedFollowsItsParentAtTheSocket)
	{
		AActor* Owner = World.Spawn<AActor>();
		USceneComponent* Parent = NewObject<USceneComponent>(Owner);
		Owner->SetRootComponent(Parent);
		Parent->SetWorldLocation(FVector(100.0, 0.0, 0.0));

		// The location is an offset from the parent: (100, 0, 0) plus (0, 0, 5) gives the (100, 0,
		// 5) expected below.
		UNiagaraComponent* Effect = UNiagaraFunctionLibrary::SpawnSystemAttached(System, Parent, NAME_None, FVector(0.0, 0.0, 5.0),
			FRotator::ZeroRotator, EAttachLocation::KeepRelativeOffset, true, true, ENCPoolMethod::None, true);
		ASSERT_NE(Effect, nullptr);
		// An attached effect gets no actor of its own but belongs to the parent's, unlike a spawn
		// at a location.
		EXPECT_EQ(Effect->GetOwner(), Owner);
		EXPECT_EQ(Effect->GetAttachParent(), Parent);
		EXPECT_TRUE(Effect->IsActive());
		EXPECT_EQ(Effect->GetComponentLocation(), FVector(100.0, 0.0, 5.0));
		// No tick follows the move: the child's world location must be right as soon as the
		// parent's changes.
		Parent->SetWorldLocation(FVector(0.0, 50.0, 0.0));
		EXPECT_EQ(Effect->GetComponentLocation(), FVector(0.0, 50.0, 5.0));
		ASSERT_EQ(UNiagaraFunctionLibrary::GetRecordedSpawns(World.Get()).Num(), 1);
		EXPECT_TRUE(UNiagaraFunctionLibrary::GetRecordedSpawns(World.Get())[0].bAttached);

		// No parent, or a parent whose actor is gone: nothing.
		EXPECT_EQ(UNiagaraFunctionLibrary::SpawnSystemAttached(System, nullptr, NAME_None, FVector::ZeroVector, FRotator::ZeroRotator,
			EAttachLocation::KeepRelativeOffset, true), nullptr);
		// Destroy ends the actor but leaves its objects to garbage collection, so Parent can still
		// be passed as a parent whose actor is gone.
		Owner->Destroy();
		EXPECT_EQ(UNiagaraFunctionLibrary::SpawnSystemAttached(System, Parent, NAME_None, FVector::ZeroVector, FRotator::ZeroRotator,
			EAttachLocation::KeepRelativeOffset, true), nullptr);
	}

	TEST_F(NiagaraTest, ComponentActivationAndParameters)
	{
		ANiagaraActor* Actor = World.Spawn<ANiagaraActor>();
		UNiagaraComponent* Effect = Actor->GetNiagaraComponent();
		ASSERT_EQ(Actor->GetRootComponent(), Effect);
		EXPECT_TRUE(Effect->IsActive()) << "auto-activates when it begins play";
		Effect->Deactivate();
		EXPECT_FALSE(Effect->IsActive());
		// Counted after the automatic start, so the checks below are relative to it.
		const int32 Starts = Effect->GetActivationCount();
		Effect->Activate();
		Effect->Activate();
		EXPECT_EQ(Effect->GetActivationCount(), Starts + 1) << "activating a running effect changes nothing";
		// A reset restarts an effect that is already running, so it counts as a start where a
		// repeated Activate does not.
		Effect->ResetSystem();
		EXPECT_EQ(Effect->GetActivationCount(), Starts + 2);

		// The system declares neither name; the component keeps values by name, and a name never
		// set is found as null.
		Effect->SetVariableFloat(FName(TEXT("Size")), 2.0f);
		Effect->SetVariableVec3(FName(TEXT("End")), FVector(1.0, 2.0, 3.0));
		ASSERT_NE(Effect->FindParameter(FName(TEXT("Size"))), nullptr);
		EXPECT_FLOAT_EQ(Effect->FindParameter(FName(TEXT("Size")))->Float, 2.0f);
		EXPECT_EQ(Effect->FindParameter(FName(TEXT("End")))->Vector, FVector(1.0, 2.0, 3.0));
		EXPECT_EQ(Effect->FindParameter(FName(TEXT("Missing"))), nullptr);
	}
}
