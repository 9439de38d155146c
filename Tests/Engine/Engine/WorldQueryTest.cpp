// What a world query answers whatever the world has been through: the order of equal hits,
// start-inside hits, and shapes that moved, grew, were attached, added or taken away since the
// last query. The world keeps its primitives indexed by place; none of that may show.

#include "TestWorld.h"
#include "TestShapes.h"
#include "Components/BoxComponent.h"
#include "Components/SphereComponent.h"
#include "Engine/CollisionQueryParams.h"

#include <gtest/gtest.h>

namespace
{
	// A new actor whose root is a blocking box of the half extent at the centre.
	UBoxComponent* AddBox(FTestWorld& World, const FVector& Centre, const FVector& Extent)
	{
		return Cast<UBoxComponent>(AddBlockingBox(World, Centre, Extent)->GetRootComponent());
	}

	// A blocking box added to an actor that already stands in the world, attached to its root.
	UBoxComponent* AddBoxTo(AActor* Actor, const FVector& Centre, const FVector& Extent)
	{
		UBoxComponent* Box = NewObject<UBoxComponent>(Actor);
		Box->InitBoxExtent(Extent);
		Box->SetCollisionProfileName(FName(TEXT("BlockAll")));
		Box->SetupAttachment(Actor->GetRootComponent());
		Box->SetWorldLocation(Centre);
		return Box;
	}

	// The same with a sphere.
	USphereComponent* AddSphere(AActor* Actor, const FVector& Location, float Radius)
	{
		USphereComponent* Sphere = NewObject<USphereComponent>(Actor);
		Sphere->InitSphereRadius(Radius);
		Sphere->SetCollisionProfileName(FName(TEXT("BlockAll")));
		Sphere->SetupAttachment(Actor->GetRootComponent());
		Sphere->SetWorldLocation(Location);
		return Sphere;
	}

	TArray<const UPrimitiveComponent*> Components(const TArray<FHitResult>& Hits)
	{
		TArray<const UPrimitiveComponent*> Out;
		for (const FHitResult& Hit : Hits)
		{
			Out.Add(Hit.GetComponent());
		}
		return Out;
	}

	TArray<const UPrimitiveComponent*> Components(const TArray<FOverlapResult>& Overlaps)
	{
		TArray<const UPrimitiveComponent*> Out;
		for (const FOverlapResult& Overlap : Overlaps)
		{
			Out.Add(Overlap.GetComponent());
		}
		return Out;
	}

	const UPrimitiveComponent* TraceDown(FTestWorld& World, double X, double Y, FHitResult* OutHit = nullptr)
	{
		FHitResult Hit;
		const bool bHit = World->LineTraceSingleByChannel(Hit, FVector(X, Y, 1000.0), FVector(X, Y, -1000.0), ECC_Visibility);
		if (OutHit)
		{
			*OutHit = Hit;
		}
		return bHit ? Hit.GetComponent() : nullptr;
	}
}

TEST(WorldQuery, EqualHitsComeByActorSpawnOrderThenComponentCreationOrder)
{
	FTestWorld World;
	// Three faces in the plane X = 100, met at the same time by a trace along X. The first
	// actor's second shape is added last, yet it comes before the later actor's shape.
	UBoxComponent* First = AddBox(World, FVector(150, 0, 0), FVector(50));
	UBoxComponent* Second = AddBox(World, FVector(150, 0, 0), FVector(50));
	UBoxComponent* FirstsExtra = AddBoxTo(First->GetOwner(), FVector(200, 0, 0), FVector(100));
	for (UPrimitiveComponent* P : {static_cast<UPrimitiveComponent*>(First), static_cast<UPrimitiveComponent*>(Second), static_cast<UPrimitiveComponent*>(FirstsExtra)})
	{
		P->SetCollisionResponseToChannel(ECC_Visibility, ECR_Overlap);
	}
	UBoxComponent* Wall = AddBox(World, FVector(500, 0, 0), FVector(50));

	TArray<FHitResult> Hits;
	ASSERT_TRUE(World->LineTraceMultiByChannel(Hits, FVector::ZeroVector, FVector(1000, 0, 0), ECC_Visibility));
	const TArray<const UPrimitiveComponent*> Expected = {First, FirstsExtra, Second, Wall};
	EXPECT_EQ(Components(Hits), Expected);

	// Blocking ties: the single trace keeps the first in that order.
	for (UPrimitiveComponent* P : {static_cast<UPrimitiveComponent*>(First), static_cast<UPrimitiveComponent*>(Second), static_cast<UPrimitiveComponent*>(FirstsExtra)})
	{
		P->SetCollisionResponseToChannel(ECC_Visibility, ECR_Block);
	}
	FHitResult Hit;
	ASSERT_TRUE(World->LineTraceSingleByChannel(Hit, FVector::ZeroVector, FVector(1000, 0, 0), ECC_Visibility));
	EXPECT_EQ(Hit.GetComponent(), First);
	FCollisionQueryParams SkipFirst;
	SkipFirst.AddIgnoredComponent(First);
	ASSERT_TRUE(World->LineTraceSingleByChannel(Hit, FVector::ZeroVector, FVector(1000, 0, 0), ECC_Visibility, SkipFirst));
	EXPECT_EQ(Hit.GetComponent(), FirstsExtra);

	// Overlap queries list what they meet in the same order, whatever the distance.
	TArray<FOverlapResult> Overlaps;
	ASSERT_TRUE(World->OverlapMultiByChannel(Overlaps, FVector(300, 0, 0), FQuat::Identity, ECC_Visibility, FCollisionShape::MakeSphere(200.0f)));
	EXPECT_EQ(Components(Overlaps), Expected);
}

TEST(WorldQuery, ATraceThatStartsInsideShapesMeetsThemAtOnceInWorldOrder)
{
	FTestWorld World;
	UBoxComponent* Big = AddBox(World, FVector(0, 0, 0), FVector(200));
	UBoxComponent* Small = AddBox(World, FVector(0, 0, 0), FVector(20));
	Big->SetCollisionResponseToChannel(ECC_Visibility, ECR_Overlap);
	UBoxComponent* Beyond = AddBox(World, FVector(600, 0, 0), FVector(50));

	TArray<FHitResult> Hits;
	ASSERT_TRUE(World->LineTraceMultiByChannel(Hits, FVector::ZeroVector, FVector(1000, 0, 0), ECC_Visibility));
	ASSERT_EQ(Hits.Num(), 2) << "the block inside stops the trace before what lies beyond";
	EXPECT_EQ(Hits[0].GetComponent(), Big);
	EXPECT_EQ(Hits[1].GetComponent(), Small);
	for (const FHitResult& Hit : Hits)
	{
		EXPECT_TRUE(Hit.bStartPenetrating);
		EXPECT_EQ(Hit.Time, 0.0f);
	}
	EXPECT_FALSE(Hits[0].bBlockingHit);
	EXPECT_TRUE(Hits[1].bBlockingHit);

	FCollisionQueryParams IgnoreSmall(FName(TEXT("Test")), false, Small->GetOwner());
	ASSERT_TRUE(World->LineTraceMultiByChannel(Hits, FVector::ZeroVector, FVector(1000, 0, 0), ECC_Visibility, IgnoreSmall));
	const TArray<const UPrimitiveComponent*> Expected = {Big, Beyond};
	EXPECT_EQ(Components(Hits), Expected);
	EXPECT_FALSE(Hits[1].bStartPenetrating);
}

TEST(WorldQuery, QueriesSeeShapesWhereTheyAreNow)
{
	FTestWorld World;
	World.StartPlay(nullptr, nullptr, false);
	UBoxComponent* Floor = AddBox(World, FVector(0, 0, -50), FVector(5000, 5000, 50));
	UBoxComponent* Crate = AddBox(World, FVector(0, 0, 50), FVector(50));
	FHitResult Hit;
	ASSERT_EQ(TraceDown(World, 0, 0, &Hit), Crate);
	EXPECT_NEAR(Hit.ImpactPoint.Z, 100.0, 1e-3);

	// Moved far away, also to negative places and across many cells.
	Crate->SetWorldLocation(FVector(-3210, -4321, 50));
	EXPECT_EQ(TraceDown(World, 0, 0), Floor);
	EXPECT_EQ(TraceDown(World, -3210, -4321), Crate);

	// Moved with its actor, as an attached child of another actor, and with that one's parent.
	USphereComponent* Ball = AddSphere(Crate->GetOwner(), FVector(-3210, -4021, 60), 40.0f);
	EXPECT_EQ(TraceDown(World, -3210, -4021), Ball);
	Crate->GetOwner()->SetActorLocation(FVector(2000, 2000, 50));
	EXPECT_EQ(TraceDown(World, 2000, 2300), Ball);
	EXPECT_EQ(TraceDown(World, -3210, -4021), Floor);
	UBoxComponent* Carrier = AddBox(World, FVector(-1000, 0, 500), FVector(10));
	Crate->AttachToComponent(Carrier, FAttachmentTransformRules::SnapToTargetNotIncludingScale);
	EXPECT_EQ(TraceDown(World, -1000, 0), Crate) << "the bigger box round the carrier is met first";
	EXPECT_EQ(TraceDown(World, -1000, 300), Ball);
	Carrier->SetWorldLocation(FVector(1000, -1000, 500));
	EXPECT_EQ(TraceDown(World, 1000, -700), Ball);
	EXPECT_EQ(TraceDown(World, -1000, 300), Floor);

	// Grown, turned, and attached before anything moved it.
	Crate->DetachFromComponent(FDetachmentTransformRules::KeepWorldTransform);
	Crate->InitBoxExtent(FVector(400, 50, 50));
	EXPECT_EQ(TraceDown(World, 1350, -1000), Crate);
	Crate->SetWorldRotation(FRotator(0, 90, 0));
	EXPECT_EQ(TraceDown(World, 1000, -650), Crate);
	EXPECT_EQ(TraceDown(World, 700, -1000), Ball);
	EXPECT_EQ(TraceDown(World, 1350, -1000), Floor);
	AActor* Holder = AddBlockingBox(World, FVector(3000, 3000, 300), FVector(5));
	USphereComponent* Late = NewObject<USphereComponent>(Holder);
	Late->InitSphereRadius(30.0f);
	Late->SetCollisionProfileName(FName(TEXT("BlockAll")));
	Late->SetRelativeLocation(FVector(0, 200, 0));
	Late->SetupAttachment(Holder->GetRootComponent());
	EXPECT_EQ(TraceDown(World, 3000, 3200), Late) << "a shape attached by its constructor's call, never moved since";

	// Taken away: a destroyed component, a destroyed actor, collision turned off.
	Late->DestroyComponent();
	EXPECT_EQ(TraceDown(World, 3000, 3200), Floor);
	Holder->Destroy();
	EXPECT_EQ(TraceDown(World, 3000, 3000), Floor);
	Crate->GetOwner()->SetActorEnableCollision(false);
	EXPECT_EQ(TraceDown(World, 1000, -650), Floor);
	EXPECT_EQ(TraceDown(World, 700, -1000), Floor) << "the ball turned with the crate, and goes with its actor";
	Crate->GetOwner()->SetActorEnableCollision(true);
	EXPECT_EQ(TraceDown(World, 1000, -650), Crate);
}

TEST(WorldQuery, LongTracesAndHugeShapesAreMetLikeSmallOnes)
{
	FTestWorld World;
	// A shape far bigger than any cell, and small ones spread over a wide field.
	UBoxComponent* Plain = AddBox(World, FVector(0, 0, -100), FVector(200000, 200000, 10));
	TArray<UBoxComponent*> Posts;
	for (int32 I = 0; I < 20; ++I)
	{
		Posts.Add(AddBox(World, FVector(-95000.0 + 10000.0 * I, 0.5 * I, 0), FVector(20)));
	}
	// Along the whole row: every post but the last only overlaps the channel, so the trace
	// meets them all, nearest first, and stops at the last.
	for (int32 I = 0; I < Posts.Num() - 1; ++I)
	{
		Posts[I]->SetCollisionResponseToChannel(ECC_Visibility, ECR_Overlap);
	}
	TArray<FHitResult> Hits;
	ASSERT_TRUE(World->LineTraceMultiByChannel(Hits, FVector(-100000, 5, 0), FVector(100000, 5, 0), ECC_Visibility));
	ASSERT_EQ(Hits.Num(), Posts.Num());
	for (int32 I = 0; I < Posts.Num(); ++I)
	{
		EXPECT_EQ(Hits[I].GetComponent(), Posts[I]) << I;
	}
	// Diagonally across the plain, from far above to far below.
	FHitResult Hit;
	ASSERT_TRUE(World->LineTraceSingleByChannel(Hit, FVector(-150000, -150000, 5000), FVector(150000, 150000, -5000), ECC_Visibility));
	EXPECT_EQ(Hit.GetComponent(), Plain);
	EXPECT_NEAR(Hit.ImpactPoint.Z, -90.0, 1e-2);
	// A sphere sweep across the row meets the blocking post from the side, and passes the
	// others, which only overlap.
	ASSERT_TRUE(World->SweepSingleByChannel(Hit, FVector(95000, -500, 0), FVector(95000, 500, 0), FQuat::Identity, ECC_Visibility, FCollisionShape::MakeSphere(25.0f)));
	EXPECT_EQ(Hit.GetComponent(), Posts.Last());
	EXPECT_NEAR(Hit.Location.Y, 9.5 - 20.0 - 25.0, 1e-3);
	EXPECT_FALSE(World->SweepSingleByChannel(Hit, FVector(5000, -500, 0), FVector(5000, 500, 0), FQuat::Identity, ECC_Visibility, FCollisionShape::MakeSphere(25.0f)));
}
