/*
 * Shows the preview as a static mesh; the corners are set after the base BeginPlay, which measures
 * the footprint they need.
 */
#include "Construction/Construction_Visual_Static.h"

AConstruction_Visual_Static::AConstruction_Visual_Static()
{
	PrimaryActorTick.bCanEverTick = true;
	Mesh = CreatePreviewMesh<UStaticMeshComponent>();
}

void AConstruction_Visual_Static::BeginPlay()
{
	Super::BeginPlay();
	UpdateCorners();
}

void AConstruction_Visual_Static::Tick(float DeltaSeconds)
{
	Super::Tick(DeltaSeconds);
	UpdateValidity(Mesh);
}
