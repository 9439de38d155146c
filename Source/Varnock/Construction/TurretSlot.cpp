/*
 * Assembles a slot whose visible mesh and turret position both hang from a plain root, so either
 * can be shifted without moving the other.
 */
#include "Construction/TurretSlot.h"

ATurretSlot::ATurretSlot()
{
	PrimaryActorTick.bCanEverTick = false;
	PlacedTrap = nullptr;

	USceneComponent* Root = CreateDefaultSubobject<USceneComponent>(TEXT("Root"));
	SetRootComponent(Root);

	VisualMesh = CreateDefaultSubobject<UStaticMeshComponent>(TEXT("VisualMesh"));
	VisualMesh->SetupAttachment(Root);

	TurretLocation = CreateDefaultSubobject<USceneComponent>(TEXT("TurretLocation"));
	TurretLocation->SetupAttachment(Root);
}
