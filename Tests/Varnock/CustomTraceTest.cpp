/*
 * Checks a sphere sweep helper and a pair of functions that switch an actor off and on. The sweep
 * tests place balls that block a single trace channel, start play and then read the hit result,
 * which is reused between calls and so must be rewritten by each one. The switching test calls its
 * functions through reflection, by name.
 */
#include "Components/SphereComponent.h"
#include "Gameplay/CustomLib.h"
#include "Gameplay/CustomTrace.h"
#include "TestWorld.h"

#include <gtest/gtest.h>

namespace
{
	// The sphere becomes the root before it is moved, so its location is the actor's. Everything
	// is ignored first and one channel then set to block; the reverse order would wipe out the
	// block.
	USphereComponent* PlaceBall(FTestWorld& World, const FVector& Location, float Radius)
	{
		AActor* Actor = World.Place<AActor>(AActor::StaticClass(), Location);
		USphereComponent* Ball = NewObject<USphereComponent>(Actor, USphereComponent::StaticClass());
		Actor->SetRootComponent(Ball);
		Ball->SetWorldLocation(Location);
		Ball->InitSphereRadius(Radius);
		Ball->SetCollisionResponseToAllChannels(ECR_Ignore);
		Ball->SetCollisionResponseToChannel(ECC_GameTraceChannel7, ECR_Block);
		return Ball;
	}

	TEST(CustomTrace, SweepsASphereOnTheChannelPastIgnoredActors)
	{
		FTestWorld World;
		USphereComponent* Near = PlaceBall(World, FVector(300.0, 0.0, 0.0), 50.0f);
		USphereComponent* Far = PlaceBall(World, FVector(600.0, 0.0, 0.0), 50.0f);
		AActor* Player = World.Place<AActor>();
		World.StartPlay();

		FHitResult Hit;
		FCollisionQueryParams Params;
		UCustomTrace::SphereTrace(Player, FVector::ZeroVector, FVector(1000.0, 0.0, 0.0), 25.0f, Hit, Params, ECC_GameTraceChannel7, true);
		ASSERT_TRUE(Hit.bBlockingHit);
		EXPECT_EQ(Hit.GetActor(), Near->GetOwner());
		// The ball's near side is at 300 - 50 = 250, and the swept sphere's centre stops its own
		// radius short of that: 250 - 25 = 225.
		EXPECT_NEAR(Hit.Location.X, 225.0, 1e-3) << "where the sphere's centre stops";

		Params.AddIgnoredActor(Near->GetOwner());
		UCustomTrace::SphereTrace(Player, FVector::ZeroVector, FVector(1000.0, 0.0, 0.0), 25.0f, Hit, Params, ECC_GameTraceChannel7, false);
		ASSERT_TRUE(Hit.bBlockingHit);
		EXPECT_EQ(Hit.GetActor(), Far->GetOwner());

		// Near is still in the ignore list and Far does not block this channel, so the previous
		// call's hit must be cleared.
		UCustomTrace::SphereTrace(Player, FVector::ZeroVector, FVector(1000.0, 0.0, 0.0), 25.0f, Hit, Params, ECC_Visibility, false);
		EXPECT_FALSE(Hit.bBlockingHit) << "the balls ignore other channels";
	}

	TEST(CustomTrace, WithoutAnActorOrAWorldThereIsNoHit)
	{
		FHitResult Hit;
		// Set beforehand so that the check fails if the call returns without resetting the result.
		Hit.bBlockingHit = true;
		UCustomTrace::SphereTrace(nullptr, FVector::ZeroVector, FVector(100.0, 0.0, 0.0), 10.0f, Hit, FCollisionQueryParams(), ECC_GameTraceChannel7, false);
		EXPECT_FALSE(Hit.bBlockingHit);
		EXPECT_EQ(Hit.GetActor(), nullptr);

		// A class default object belongs to no world, which covers the case of an actor that has
		// nothing to sweep in.
		AActor* Default = AActor::StaticClass()->GetDefaultObject<AActor>();
		Hit.bBlockingHit = true;
		UCustomTrace::SphereTrace(Default, FVector::ZeroVector, FVector(100.0, 0.0, 0.0), 10.0f, Hit, FCollisionQueryParams(), ECC_GameTraceChannel7, false);
		EXPECT_FALSE(Hit.bBlockingHit);
	}

	TEST(CustomLib, SwitchesAnActorOffAndOnAsAWhole)
	{
		FTestWorld World;
		AActor* Target = World.Place<AActor>();
		// Ticking is off by default for a plain actor, so without this the tick check after
		// activation could not succeed.
		Target->PrimaryActorTick.bCanEverTick = true;
		World.StartPlay();
		UFunction* Deactivate = UCustomLib::StaticClass()->FindFunctionByName(TEXT("DeactivateActor"));
		UFunction* Activate = UCustomLib::StaticClass()->FindFunctionByName(TEXT("ActivateActor"));
		ASSERT_NE(Deactivate, nullptr);
		ASSERT_NE(Activate, nullptr);
		UObject* Library = UCustomLib::StaticClass()->GetDefaultObject();

		// ProcessEvent takes the address of the parameter block; with one actor pointer as the
		// parameter, the address of that variable serves as the block.
		Library->ProcessEvent(Deactivate, &Target);
		EXPECT_TRUE(Target->IsHidden());
		EXPECT_FALSE(Target->IsActorTickEnabled());
		EXPECT_FALSE(Target->GetActorEnableCollision());

		Library->ProcessEvent(Activate, &Target);
		EXPECT_FALSE(Target->IsHidden());
		EXPECT_TRUE(Target->IsActorTickEnabled());
		EXPECT_TRUE(Target->GetActorEnableCollision());

		AActor* None = nullptr;
		Library->ProcessEvent(Deactivate, &None); // nothing to switch, nothing happens
	}
}
