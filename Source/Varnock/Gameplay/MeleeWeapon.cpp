#include "Gameplay/MeleeWeapon.h"

AMeleeWeapon::AMeleeWeapon()
{
	PrimaryActorTick.bCanEverTick = false;
	PrimaryActorTick.bStartWithTickEnabled = false;
	RootComponent = CreateDefaultSubobject<USceneComponent>(TEXT("Root"));
	WeaponMesh = CreateDefaultSubobject<UStaticMeshComponent>(TEXT("WeaponMesh"));
	WeaponMesh->SetupAttachment(RootComponent);
	CollisionBox = CreateDefaultSubobject<UBoxComponent>(TEXT("AttackCollision"));
	CollisionBox->SetupAttachment(WeaponMesh);
}

// The collision switches come with the weapon's combat.
void AMeleeWeapon::ActivateCollision()
{
}

void AMeleeWeapon::DeactivateCollision()
{
}

bool AMeleeWeapon::IsCollisionEnabled()
{
	return false;
}
