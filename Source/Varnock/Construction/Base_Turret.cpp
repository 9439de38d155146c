/*
 * Creates the turret's area mesh and toggles only its visibility, so hiding it leaves its
 * collision unchanged.
 */
#include "Construction/Base_Turret.h"
#include "Construction/TurretSlot.h"

ABase_Turret::ABase_Turret()
{
	PrimaryActorTick.bCanEverTick = false;
	TurretSlot = nullptr;

	Area = CreateDefaultSubobject<UStaticMeshComponent>(TEXT("Area"));
	Area->SetCollisionProfileName(FName(TEXT("DetectionZone")));
	Area->SetupAttachment(GetRootComponent());
}

void ABase_Turret::ShowArea()
{
	Area->SetVisibility(true, false);
}

void ABase_Turret::HideArea()
{
	// The second false leaves components attached to the area as they are.
	Area->SetVisibility(false, false);
}
