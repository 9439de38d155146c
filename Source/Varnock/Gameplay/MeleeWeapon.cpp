/*
 * Builds the weapon as a chain of root, mesh and hit box, and switches the box's collision for
 * attack windows. The box hangs from the mesh, so it follows however the mesh is moved.
 */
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

void AMeleeWeapon::ActivateCollision()
{
	if (CollisionBox != nullptr)
	{
		// Query-only collision gives overlaps and traces without taking part in the physics
		// simulation.
		CollisionBox->SetCollisionEnabled(ECollisionEnabled::QueryOnly);
	}
}

void AMeleeWeapon::DeactivateCollision()
{
	if (CollisionBox != nullptr)
	{
		CollisionBox->SetCollisionEnabled(ECollisionEnabled::NoCollision);
	}
}

bool AMeleeWeapon::IsCollisionEnabled()
{
	// A weapon without a box counts as disabled.
	return CollisionBox != nullptr && CollisionBox->GetCollisionEnabled() != ECollisionEnabled::NoCollision;
}
