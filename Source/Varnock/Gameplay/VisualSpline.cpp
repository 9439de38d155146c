/*
 * Adds nothing to the engine's actor beyond having its tick enabled.
 */
#include "Gameplay/VisualSpline.h"

AVisualSpline::AVisualSpline()
{
	PrimaryActorTick.bCanEverTick = true;
}

void AVisualSpline::BeginPlay()
{
	Super::BeginPlay();
}

void AVisualSpline::Tick(float DeltaSeconds)
{
	Super::Tick(DeltaSeconds);
}
