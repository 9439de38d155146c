// An enemy path collects its own static meshes as its points when it begins play.

#include <gtest/gtest.h>

#include "TestWorld.h"
#include "Components/StaticMeshComponent.h"
#include "Gameplay/MySpline.h"
#include "Gameplay/VisualSpline.h"

TEST(MySpline, PointsAreItsOwnStaticMeshesInListingOrder)
{
	FTestWorld W;
	AMySpline* Path = W.Place<AMySpline>();
	USceneComponent* Root = NewObject<USceneComponent>(Path);
	Path->SetRootComponent(Root);
	UStaticMeshComponent* A = NewObject<UStaticMeshComponent>(Path);
	UStaticMeshComponent* B = NewObject<UStaticMeshComponent>(Path);
	NewObject<USceneComponent>(Path);
	UStaticMeshComponent* C = NewObject<UStaticMeshComponent>(Path);
	for (UStaticMeshComponent* Point : { A, B, C })
	{
		Point->SetupAttachment(Root);
	}

	// An actor riding on the path brings no points of its own.
	AActor* Rider = W.Place<AActor>();
	UStaticMeshComponent* RiderMesh = NewObject<UStaticMeshComponent>(Rider);
	Rider->SetRootComponent(RiderMesh);
	Rider->AttachToComponent(Root, FAttachmentTransformRules::KeepWorldTransform);

	// Whatever content left in the list is replaced.
	Path->ListPoint = { RiderMesh };
	W.StartPlay(nullptr, nullptr, false);
	EXPECT_EQ(Path->ListPoint, TArray<UStaticMeshComponent*>({ A, B, C }));
}

TEST(MySpline, PathsTickAndAPathWithoutMeshesHasNoPoints)
{
	FTestWorld W;
	AMySpline* Path = W.Place<AMySpline>();
	AVisualSpline* Visual = W.Place<AVisualSpline>();
	W.StartPlay(nullptr, nullptr, false);
	EXPECT_TRUE(Path->ListPoint.IsEmpty());
	EXPECT_TRUE(Path->PrimaryActorTick.bCanEverTick);
	EXPECT_TRUE(Visual->PrimaryActorTick.bCanEverTick);
}
