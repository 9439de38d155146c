// World bounds: a static mesh component's are its mesh's box placed by its transform (a point
// without a mesh), kept up to date as it or its parent moves; an actor's hold its primitives'.

#include "Components/BoxComponent.h"
#include "Components/StaticMeshComponent.h"
#include "Engine/StaticMesh.h"
#include "TestWorld.h"

#include <gtest/gtest.h>

namespace
{
	// Extent is half the size of the box along each axis, measured from Origin. The mesh lives in
	// the transient package and so belongs to no actor.
	UStaticMesh* MakeMesh(const FVector& Origin, const FVector& Extent)
	{
		UStaticMesh* Mesh = NewObject<UStaticMesh>(GetTransientPackage());
		Mesh->BoundsOrigin = Origin;
		Mesh->BoundsExtent = Extent;
		return Mesh;
	}
}

TEST(BoundsTest, AStaticMeshComponentsBoundsAreItsMeshPlacedByItsTransform)
{
	FTestWorld World;
	AActor* Actor = World.Spawn<AActor>();
	USceneComponent* Root = NewObject<USceneComponent>(Actor);
	Actor->SetRootComponent(Root);
	UStaticMeshComponent* Mesh = NewObject<UStaticMeshComponent>(Actor);
	Mesh->SetupAttachment(Root);
	Mesh->SetRelativeLocation(FVector(10.0, 0.0, 0.0));
	EXPECT_TRUE(Mesh->Bounds.Origin.Equals(FVector(10.0, 0.0, 0.0), 1e-9));
	EXPECT_TRUE(Mesh->Bounds.BoxExtent.IsZero()) << "no mesh: a point";

	EXPECT_TRUE(Mesh->SetStaticMesh(MakeMesh(FVector(0.0, 0.0, 5.0), FVector(40.0, 20.0, 5.0))));
	// The mesh's own centre is added to the component's location: (10, 0, 0) + (0, 0, 5). Setting
	// the mesh is enough to refresh the bounds, without a tick.
	EXPECT_TRUE(Mesh->Bounds.Origin.Equals(FVector(10.0, 0.0, 5.0), 1e-9));
	EXPECT_TRUE(Mesh->Bounds.BoxExtent.Equals(FVector(40.0, 20.0, 5.0), 1e-9));

	// The parent's quarter turn and the component's scale carry over.
	Mesh->SetRelativeScale3D(FVector(2.0, 1.0, 1.0));
	// Only the parent moves here. The component's offset (10, 0, 0) turns to (0, 10, 0), and
	// adding the parent's 100 in X and the mesh's 5 in Z gives (100, 10, 5). Scale makes the
	// extent (80, 20, 5) before the quarter turn swaps X and Y into (20, 80, 5).
	Actor->SetActorLocationAndRotation(FVector(100.0, 0.0, 0.0), FRotator(0.0, 90.0, 0.0));
	EXPECT_TRUE(Mesh->Bounds.Origin.Equals(FVector(100.0, 10.0, 5.0), 1e-9));
	EXPECT_TRUE(Mesh->Bounds.BoxExtent.Equals(FVector(20.0, 80.0, 5.0), 1e-9));
}

TEST(BoundsTest, AnActorsBoundsHoldItsPrimitivesCollidingOrAll)
{
	FTestWorld World;
	AActor* Actor = World.Spawn<AActor>();
	UBoxComponent* Box = NewObject<UBoxComponent>(Actor);
	Actor->SetRootComponent(Box);
	Box->InitBoxExtent(FVector(10.0));
	UStaticMeshComponent* Mesh = NewObject<UStaticMeshComponent>(Actor);
	Mesh->SetupAttachment(Box);
	// This profile is what keeps the mesh out of the colliding-only query further down, while the
	// box stays in it.
	Mesh->SetCollisionProfileName(FName(TEXT("NoCollision")));
	Mesh->SetStaticMesh(MakeMesh(FVector::ZeroVector, FVector(5.0)));
	Mesh->SetRelativeLocation(FVector(50.0, 0.0, 0.0));

	FVector Origin, Extent;
	Actor->GetActorBounds(false, Origin, Extent);
	// In X the box spans -10 to 10 and the mesh 45 to 55, so together they span -10 to 55: centre
	// 22.5, half size 32.5. In Y and Z the box is the larger, which leaves 10.
	EXPECT_TRUE(Origin.Equals(FVector(22.5, 0.0, 0.0), 1e-9));
	EXPECT_TRUE(Extent.Equals(FVector(32.5, 10.0, 10.0), 1e-9));
	Actor->GetActorBounds(true, Origin, Extent);
	EXPECT_TRUE(Origin.IsZero());
	EXPECT_TRUE(Extent.Equals(FVector(10.0), 1e-9));

	AActor* Empty = World.Spawn<AActor>();
	// Extent still holds 10 from the query above, so the zeros show that both outputs are written
	// even for an actor without primitives.
	Empty->GetActorBounds(false, Origin, Extent);
	EXPECT_TRUE(Origin.IsZero() && Extent.IsZero());
}
