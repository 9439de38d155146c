/*
 * Shows the preview as a skeletal mesh; the corners are set after the base BeginPlay, which
 * measures the footprint they need.
 */
#include "Construction/Construction_Visual_Skeletal.h"

AConstruction_Visual_Skeletal::AConstruction_Visual_Skeletal()
{
	PrimaryActorTick.bCanEverTick = true;
	Mesh = CreatePreviewMesh<USkeletalMeshComponent>();
}

void AConstruction_Visual_Skeletal::BeginPlay()
{
	Super::BeginPlay();
	UpdateCorners();
}

void AConstruction_Visual_Skeletal::Tick(float DeltaSeconds)
{
	Super::Tick(DeltaSeconds);
	UpdateValidity(Mesh);
}
