// The glider rope actor: its parts and that it does not tick.

#include <gtest/gtest.h>

#include "TestWorld.h"
#include "Gameplay/ElectricArc.h"

namespace
{
	// Finds a component by its exact name. Null means either that no component has the name or
	// that the one found is not a T, as the search ends at the first match.
	template <typename T>
	T* Component(AActor* Actor, const TCHAR* Name)
	{
		for (UActorComponent* C : Actor->GetComponentsList())
		{
			if (C->GetName() == Name)
			{
				return Cast<T>(C);
			}
		}
		return nullptr;
	}

	TEST(ElectricArc, HasTwoEndsAndAnEffectAtTheStartAndDoesNotTick)
	{
		FTestWorld World;
		World.StartPlay(nullptr, nullptr, false);
		AElectricArc* Arc = World.Spawn<AElectricArc>();
		ASSERT_NE(Arc, nullptr);
		USceneComponent* Start = Component<USceneComponent>(Arc, TEXT("Starting Position"));
		USceneComponent* End = Component<USceneComponent>(Arc, TEXT("Ending Position"));
		UNiagaraComponent* Effect = Component<UNiagaraComponent>(Arc, TEXT("NiagaraSystem"));
		ASSERT_NE(Start, nullptr);
		ASSERT_NE(End, nullptr);
		ASSERT_NE(Effect, nullptr);
		EXPECT_EQ(Arc->GetRootComponent(), Start) << "the first scene component is the root";
		EXPECT_EQ(End->GetAttachParent(), Arc->GetRootComponent());
		EXPECT_EQ(Effect->GetAttachParent(), Start);
		// The first check covers the setting that permits ticking, the second the state of the
		// spawned actor.
		EXPECT_FALSE(Arc->PrimaryActorTick.bCanEverTick);
		EXPECT_FALSE(Arc->IsActorTickEnabled());

		// Reflected for content under its own names.
		for (const TCHAR* Name : {TEXT("VectorParameterName"), TEXT("startPos"), TEXT("endPos"), TEXT("niagaraComponent")})
		{
			// The lookup sees reflected properties only, so renaming a member or dropping its
			// reflection makes this fail even though the C++ still compiles.
			EXPECT_NE(AElectricArc::StaticClass()->FindPropertyByName(FName(Name)), nullptr) << Name;
		}
	}
}
