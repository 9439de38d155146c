/*
 * Places box, sphere and capsule components in small worlds and compares the answers of collision
 * queries with distances worked out by hand. The queries are overlaps, line traces, sphere sweeps,
 * a search for overlapping actors and the check made before a spawn. Each test has its own
 * FTestWorld, and PlaceShape fills most of them with actors whose root is the shape to be met.
 * Within a test the steps share those shapes and often one result variable, so a response,
 * collision setting or destroyed actor from an earlier step still holds in the later ones, and
 * their order matters.
 */
#include "TestWorld.h"
#include "Components/BoxComponent.h"
#include "Components/CapsuleComponent.h"
#include "Components/SphereComponent.h"
#include "Engine/CollisionQueryParams.h"
#include "GameFramework/Character.h"
#include "Kismet/KismetSystemLibrary.h"
#include "PhysicalMaterials/PhysicalMaterial.h"
#include "UObject/BlueprintClass.h"

#include <gtest/gtest.h>

namespace
{
	// An actor whose root is a new shape component of the class, at the location.
	template <typename T>
	T* PlaceShape(FTestWorld& World, const FVector& Location, ECollisionChannel ObjectType = ECC_WorldStatic, UClass* ActorClass = AActor::StaticClass())
	{
		AActor* Actor = World.Place<AActor>(ActorClass, Location);
		T* Shape = NewObject<T>(Actor, T::StaticClass());
		Actor->SetRootComponent(Shape);
		// The shape is made after the actor was placed, so it is given the location itself rather
		// than relied on to take it over from the actor.
		Shape->SetWorldLocation(Location);
		// Set on the shape itself, so that filters by object type do not depend on the defaults of
		// the component class.
		Shape->SetCollisionObjectType(ObjectType);
		return Shape;
	}
}

TEST(Collision, ShapesOverlapASphereExactlyUpToTheirSurface)
{
	FTestWorld World;
	USphereComponent* Sphere = PlaceShape<USphereComponent>(World, FVector::ZeroVector);
	Sphere->InitSphereRadius(50.0f);
	UCapsuleComponent* Capsule = PlaceShape<UCapsuleComponent>(World, FVector(1000, 0, 0));
	// The half height of 100 includes the caps: with a radius of 20 the straight part ends 80 from
	// the centre and the tip lies at Z = 100.
	Capsule->InitCapsuleSize(20.0f, 100.0f);
	UBoxComponent* Box = PlaceShape<UBoxComponent>(World, FVector(2000, 0, 0));
	Box->InitBoxExtent(FVector(100, 10, 10));
	// Turned a quarter round: its long side now lies along Y.
	Box->SetWorldRotation(FRotator(0, 90, 0));
	UBoxComponent* Scaled = PlaceShape<UBoxComponent>(World, FVector(3000, 0, 0));
	Scaled->InitBoxExtent(FVector(10, 10, 10));
	// The half height of 10 becomes 30 in the world, so a sphere of radius 10 above it touches up
	// to Z = 40.
	Scaled->SetWorldScale3D(FVector(1, 1, 3));

	struct FCase
	{
		const UPrimitiveComponent* Shape;
		FVector Point;
		float Radius;
		bool bOverlaps;
	};
	// Points sit 0.1 to either side of contact where the exact surface matters. Beside the
	// cylinder contact is at 20 + 10 = 30 from the axis, hence X = 1029.9 and 1030.1. Near the box
	// corner (2010, 100) the point (2017, 107) is 7 off on both axes, and sqrt(98) is about 9.9,
	// just under the radius.
	const FCase Cases[] = {
		{Sphere, FVector(59.9, 0, 0), 10.0f, true},
		{Sphere, FVector(60.1, 0, 0), 10.0f, false},
		{Capsule, FVector(1000, 0, 109.9), 10.0f, true},   // above the top cap
		{Capsule, FVector(1000, 0, 110.1), 10.0f, false},
		{Capsule, FVector(1029.9, 0, 70), 10.0f, true},    // beside the cylinder
		{Capsule, FVector(1030.1, 0, 70), 10.0f, false},
		{Box, FVector(2000, 109.9, 0), 10.0f, true},       // along the turned long side
		{Box, FVector(2090, 0, 0), 10.0f, false},
		{Box, FVector(2017, 107, 0), 10.0f, true},         // near the corner, inside the rounding
		{Box, FVector(2018, 118, 0), 10.0f, false},        // in the box grown by the radius, outside the rounding
		{Scaled, FVector(3000, 0, 39.9), 10.0f, true},
		{Scaled, FVector(3000, 0, 40.1), 10.0f, false},
	};
	for (const FCase& C : Cases)
	{
		EXPECT_EQ(C.Shape->OverlapComponent(C.Point, FQuat::Identity, FCollisionShape::MakeSphere(C.Radius)), C.bOverlaps)
			<< C.Shape->GetName() << " at " << TCHAR_TO_UTF8(*C.Point.ToString());
	}
	// Box against box and capsule against box.
	EXPECT_TRUE(Box->OverlapComponent(FVector(2000, 110, 0), FQuat::Identity, FCollisionShape::MakeBox(FVector(5, 15, 5))));
	// The query box reaches 15 along Y, so from 116 it starts at 101, one past the face at 100;
	// from 110 it started at 95, inside.
	EXPECT_FALSE(Box->OverlapComponent(FVector(2000, 116, 0), FQuat::Identity, FCollisionShape::MakeBox(FVector(5, 15, 5))));
	EXPECT_TRUE(Box->OverlapComponent(FVector(2000, 0, 50), FQuat::Identity, FCollisionShape::MakeCapsule(5, 45.1f)));
	// The query capsule hangs 50 above the centre and the box's top is at 10: a half height of
	// 45.1 reaches down to 4.9, 39.9 only to 10.1.
	EXPECT_FALSE(Box->OverlapComponent(FVector(2000, 0, 50), FQuat::Identity, FCollisionShape::MakeCapsule(5, 39.9f)));
}

TEST(Collision, ALineTraceStopsAtTheNearestPrimitiveThatBlocksBothWays)
{
	FTestWorld World;
	// The farther box is created first, so a trace that took the first primitive it found instead
	// of the nearest would fail.
	UBoxComponent* Far = PlaceShape<UBoxComponent>(World, FVector(500, 0, 0));
	Far->InitBoxExtent(FVector(50));
	// The different object type lets a later query ignore this box by type while it still meets
	// the other one.
	UBoxComponent* Near = PlaceShape<UBoxComponent>(World, FVector(200, 0, 0), ECC_WorldDynamic);
	Near->InitBoxExtent(FVector(50));
	UPhysicalMaterial* Metal = NewObject<UPhysicalMaterial>();
	Metal->SurfaceType = SurfaceType4;
	Far->SetPhysMaterialOverride(Metal);

	FHitResult Hit;
	ASSERT_TRUE(World->LineTraceSingleByChannel(Hit, FVector::ZeroVector, FVector(1000, 0, 0), ECC_Visibility));
	EXPECT_EQ(Hit.GetActor(), Near->GetOwner());
	EXPECT_TRUE(Hit.Location.Equals(FVector(150, 0, 0), 1e-3));
	EXPECT_TRUE(Hit.ImpactNormal.Equals(FVector(-1, 0, 0), 1e-3));
	// The near face is at 200 - 50 = 150 on a trace 1000 long, so Time, the fraction of the way,
	// is 0.15.
	EXPECT_NEAR(Hit.Time, 0.15f, 1e-4);
	EXPECT_NEAR(Hit.Distance, 150.0f, 1e-2);
	EXPECT_TRUE(Hit.bBlockingHit);
	EXPECT_FALSE(Hit.bStartPenetrating);

	// An overlapping primitive does not stop a single trace; the query's own response to the
	// primitive's object type counts as much as the primitive's response to the channel.
	Near->SetCollisionResponseToChannel(ECC_Visibility, ECR_Overlap);
	FCollisionQueryParams Params;
	Params.bReturnPhysicalMaterial = true;
	ASSERT_TRUE(World->LineTraceSingleByChannel(Hit, FVector::ZeroVector, FVector(1000, 0, 0), ECC_Visibility, Params));
	EXPECT_EQ(Hit.GetActor(), Far->GetOwner());
	EXPECT_EQ(Hit.PhysMaterial.Get(), Metal);
	TArray<FHitResult> Hits;
	EXPECT_TRUE(World->LineTraceMultiByChannel(Hits, FVector::ZeroVector, FVector(1000, 0, 0), ECC_Visibility));
	// The multi trace also reports the overlap it passes through, ordered along the trace, and
	// ends with the hit that blocks it.
	ASSERT_EQ(Hits.Num(), 2);
	EXPECT_FALSE(Hits[0].bBlockingHit);
	EXPECT_TRUE(Hits[1].bBlockingHit);

	// The box blocks the channel again, so only the query's own response to ECC_WorldDynamic can
	// let the next trace through.
	Near->SetCollisionResponseToChannel(ECC_Visibility, ECR_Block);
	FCollisionResponseParams IgnoreDynamic;
	IgnoreDynamic.CollisionResponse.SetResponse(ECC_WorldDynamic, ECR_Ignore);
	ASSERT_TRUE(World->LineTraceSingleByChannel(Hit, FVector::ZeroVector, FVector(1000, 0, 0), ECC_Visibility, FCollisionQueryParams(), IgnoreDynamic));
	EXPECT_EQ(Hit.GetActor(), Far->GetOwner());
	EXPECT_EQ(Hit.PhysMaterial.Get(), nullptr) << "the material comes only when asked";

	// Ignored actors, disabled collision and a miss.
	FCollisionQueryParams IgnoreBoth(FName(TEXT("Test")), false, Near->GetOwner());
	// A null actor in the ignore list has to be harmless: the trace below still passes the near
	// box.
	IgnoreBoth.AddIgnoredActor(nullptr);
	// The far box is not in the ignore list; it drops out because PhysicsOnly leaves it out of
	// queries.
	Far->SetCollisionEnabled(ECollisionEnabled::PhysicsOnly);
	EXPECT_FALSE(World->LineTraceSingleByChannel(Hit, FVector::ZeroVector, FVector(1000, 0, 0), ECC_Visibility, IgnoreBoth));
	// Hit still held the far box from the trace before, so a miss has to clear it and yet fill in
	// the end of the trace.
	EXPECT_EQ(Hit.GetActor(), nullptr);
	EXPECT_FALSE(Hit.bBlockingHit);
	EXPECT_EQ(Hit.TraceEnd, FVector(1000, 0, 0));

	// A trace that starts inside a shape meets it at once.
	ASSERT_TRUE(World->LineTraceSingleByChannel(Hit, FVector(200, 0, 0), FVector(1000, 0, 0), ECC_Visibility));
	// The start is the centre of the near box, which is met again because this trace has no ignore
	// list.
	EXPECT_TRUE(Hit.bStartPenetrating);
	EXPECT_EQ(Hit.Time, 0.0f);
}

TEST(Collision, ASphereSweepMeetsShapesWhereItsSurfaceFirstTouches)
{
	FTestWorld World;
	UBoxComponent* Box = PlaceShape<UBoxComponent>(World, FVector(300, 0, 0));
	Box->InitBoxExtent(FVector(50));
	UCapsuleComponent* Capsule = PlaceShape<UCapsuleComponent>(World, FVector(0, 300, 0));
	// Centred at (0, 300, 0), the capsule has its tip at Z = 60 and its side at X = -20 and 20.
	Capsule->InitCapsuleSize(20.0f, 60.0f);

	FHitResult Hit;
	// Face on: the sphere's centre stops a radius short of the face.
	ASSERT_TRUE(World->SweepSingleByChannel(Hit, FVector::ZeroVector, FVector(600, 0, 0), FQuat::Identity, ECC_Visibility, FCollisionShape::MakeSphere(10)));
	// Location is the sphere's centre, 10 short of the face at X = 250, while ImpactPoint lies on
	// the face itself.
	EXPECT_TRUE(Hit.Location.Equals(FVector(240, 0, 0), 1e-3));
	EXPECT_TRUE(Hit.ImpactPoint.Equals(FVector(250, 0, 0), 1e-3));
	EXPECT_TRUE(Hit.ImpactNormal.Equals(FVector(-1, 0, 0), 1e-3));
	// Past the edge, the sphere grazes the rounded corner: at Y = 57 it touches the edge line
	// X = 250, Y = 50 when its centre is sqrt(100 - 49) short of it.
	ASSERT_TRUE(World->SweepSingleByChannel(Hit, FVector(0, 57, 0), FVector(600, 57, 0), FQuat::Identity, ECC_Visibility, FCollisionShape::MakeSphere(10)));
	EXPECT_NEAR(Hit.Location.X, 250.0 - FMath::Sqrt(51.0), 1e-3);
	EXPECT_TRUE(Hit.ImpactPoint.Equals(FVector(250, 50, 0), 1e-3));
	// At Y = 61 the centre passes 11 from the edge at Y = 50, more than the radius of 10.
	EXPECT_FALSE(World->SweepSingleByChannel(Hit, FVector(0, 61, 0), FVector(600, 61, 0), FQuat::Identity, ECC_Visibility, FCollisionShape::MakeSphere(10)));
	// Down onto the capsule's cap.
	ASSERT_TRUE(World->SweepSingleByChannel(Hit, FVector(0, 300, 200), FVector(0, 300, -200), FQuat::Identity, ECC_Visibility, FCollisionShape::MakeSphere(5)));
	// The tip at 60 plus the sphere's radius of 5.
	EXPECT_TRUE(Hit.Location.Equals(FVector(0, 300, 65), 1e-3));
	EXPECT_TRUE(Hit.ImpactNormal.Equals(FVector(0, 0, 1), 1e-3));
	EXPECT_EQ(Hit.GetComponent(), Capsule);
	// Into the capsule's side, and away from it: a sweep that leaves a shape behind never meets it.
	ASSERT_TRUE(World->SweepSingleByChannel(Hit, FVector(-200, 300, 0), FVector(0, 300, 0), FQuat::Identity, ECC_Visibility, FCollisionShape::MakeSphere(5)));
	// The side at -20 less the radius of 5. The sweep's end lies inside the capsule, but the first
	// touch is what counts.
	EXPECT_TRUE(Hit.Location.Equals(FVector(-25, 300, 0), 1e-3));
	EXPECT_FALSE(World->SweepSingleByChannel(Hit, FVector(100, 300, 0), FVector(250, 300, 0), FQuat::Identity, ECC_Visibility, FCollisionShape::MakeSphere(5)));
	EXPECT_FALSE(World->SweepSingleByChannel(Hit, FVector(0, 300, 200), FVector(0, 300, 400), FQuat::Identity, ECC_Visibility, FCollisionShape::MakeSphere(5)));
}

TEST(Collision, SphereOverlapActorsFiltersByObjectTypeClassAndIgnoreListInSpawnOrder)
{
	FTestWorld World;
	AActor* Self = PlaceShape<USphereComponent>(World, FVector(0, 0, 0), ECC_Pawn)->GetOwner();
	UClass* Special = Blueprint::CreateClass(AActor::StaticClass(), TEXT("/Temp/BP_OverlapSpecial"));
	AActor* First = PlaceShape<USphereComponent>(World, FVector(40, 0, 0), ECC_Pawn, Special)->GetOwner();
	AActor* Static = PlaceShape<UBoxComponent>(World, FVector(0, 40, 0), ECC_WorldStatic, Special)->GetOwner();
	AActor* Second = PlaceShape<UCapsuleComponent>(World, FVector(-40, 0, 0), ECC_Pawn)->GetOwner();
	AActor* Outside = PlaceShape<USphereComponent>(World, FVector(500, 0, 0), ECC_Pawn)->GetOwner();
	// A second shape on the same actor: the actor still comes once.
	USphereComponent* Extra = NewObject<USphereComponent>(Second, USphereComponent::StaticClass());
	Extra->SetupAttachment(Second->GetRootComponent());
	Extra->SetCollisionObjectType(ECC_Pawn);
	Extra->SetWorldLocation(FVector(-40, 10, 0));
	ASSERT_NE(Outside, nullptr);

	TArray<TEnumAsByte<EObjectTypeQuery>> Pawns;
	Pawns.Add(UEngineTypes::ConvertToObjectType(ECC_Pawn));
	// Object type queries count from one in channel order: WorldStatic is 1, WorldDynamic 2 and
	// Pawn 3.
	EXPECT_EQ(Pawns[0].GetValue(), ObjectTypeQuery3);
	TArray<AActor*> Ignore;
	Ignore.Add(Self);
	TArray<AActor*> Out;
	// Put in beforehand to show that the call empties the array: Outside is out of reach and must
	// be gone afterwards.
	Out.Add(Outside);
	// With no class filter, Self falls to the ignore list, Static to its object type and Outside
	// to the distance.
	ASSERT_TRUE(UKismetSystemLibrary::SphereOverlapActors(Self, FVector::ZeroVector, 50.0f, Pawns, nullptr, Ignore, Out));
	ASSERT_EQ(Out.Num(), 2);
	EXPECT_EQ(Out[0], First);
	EXPECT_EQ(Out[1], Second);

	ASSERT_TRUE(UKismetSystemLibrary::SphereOverlapActors(Self, FVector::ZeroVector, 50.0f, Pawns, Special, Ignore, Out));
	ASSERT_EQ(Out.Num(), 1);
	EXPECT_EQ(Out[0], First);

	TArray<TEnumAsByte<EObjectTypeQuery>> StaticAndPawn = Pawns;
	StaticAndPawn.Add(ObjectTypeQuery1);
	// Nothing is ignored here, yet Self stays out, because it is a plain AActor and not of the
	// Special class.
	ASSERT_TRUE(UKismetSystemLibrary::SphereOverlapActors(Self, FVector::ZeroVector, 50.0f, StaticAndPawn, Special, TArray<AActor*>(), Out));
	ASSERT_EQ(Out.Num(), 2);
	EXPECT_EQ(Out[0], First);
	EXPECT_EQ(Out[1], Static);

	// The two actors found by the first search are taken away in different ways, one by switching
	// its collision off and one by destroying it, so the same search now finds none.
	First->SetActorEnableCollision(false);
	Second->Destroy();
	EXPECT_FALSE(UKismetSystemLibrary::SphereOverlapActors(Self, FVector::ZeroVector, 50.0f, Pawns, nullptr, Ignore, Out));
	EXPECT_TRUE(Out.IsEmpty());
	// Without a context object there is no world to search, and the call answers false.
	EXPECT_FALSE(UKismetSystemLibrary::SphereOverlapActors(nullptr, FVector::ZeroVector, 50.0f, Pawns, nullptr, Ignore, Out));
}

TEST(Collision, ACharacterStandsInItsCapsuleWhichBlocksSpawnsThatMustNotCollide)
{
	FTestWorld World;
	ACharacter* Character = World.Place<ACharacter>(ACharacter::StaticClass(), FVector(0, 0, 100));
	ASSERT_NE(Character, nullptr);
	EXPECT_EQ(Character->GetRootComponent(), Character->GetCapsuleComponent());
	EXPECT_EQ(Character->GetCapsuleComponent()->GetCollisionObjectType(), ECC_Pawn);
	EXPECT_EQ(Character->GetMesh()->GetAttachParent(), Character->GetCapsuleComponent());

	FActorSpawnParameters Careful;
	Careful.SpawnCollisionHandlingOverride = ESpawnActorCollisionHandlingMethod::DontSpawnIfColliding;
	// At 30 units aside the new capsule would overlap the first one, so the spawn is refused; at
	// 300 it has room.
	EXPECT_EQ(World->SpawnActor<ACharacter>(ACharacter::StaticClass(), FVector(30, 0, 100), FRotator::ZeroRotator, Careful), nullptr);
	EXPECT_NE(World->SpawnActor<ACharacter>(ACharacter::StaticClass(), FVector(300, 0, 100), FRotator::ZeroRotator, Careful), nullptr);
	EXPECT_NE(World->SpawnActor<ACharacter>(ACharacter::StaticClass(), FVector(30, 0, 100), FRotator::ZeroRotator), nullptr) << "the default handling always spawns";
}
