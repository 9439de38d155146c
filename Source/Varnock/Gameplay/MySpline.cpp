#include "Gameplay/MySpline.h"

AMySpline::AMySpline()
{
	PrimaryActorTick.bCanEverTick = true;
}

void AMySpline::BeginPlay()
{
	Super::BeginPlay();
	// The actor's own static meshes in the order it lists them; attached actors' are not points.
	GetComponents<UStaticMeshComponent>(ListPoint, false);
}

void AMySpline::Tick(float DeltaSeconds)
{
	Super::Tick(DeltaSeconds);
}
