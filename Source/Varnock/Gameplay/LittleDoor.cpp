/*
 * Tracks the door's health: a hit lowers CurrentHp within 0 to MaxHp, and the one that reaches 0
 * calls Death through the interface, which broadcasts OnDeathDelegate.
 */
#include "Gameplay/LittleDoor.h"

ALittleDoor::ALittleDoor()
{
	PrimaryActorTick.bCanEverTick = false;
}

void ALittleDoor::Death_Implementation()
{
	OnDeathDelegate.Broadcast(this);
}

bool ALittleDoor::GetIsAlive_Implementation() const
{
	return CurrentHp > 0;
}

void ALittleDoor::DamageMe_Implementation(const int32 toHurt)
{
	// Hits after the health is gone stop here, so they do not raise the death event again.
	if (toHurt < 1 || CurrentHp <= 0)
	{
		return;
	}
	CurrentHp = int32(FMath::Clamp(int64(CurrentHp) - int64(toHurt), int64(0), int64(MaxHp)));
	if (CurrentHp <= 0)
	{
		IDamageable::Execute_Death(this);
	}
}

float ALittleDoor::GetHPNormalized_Implementation() const
{
	return MaxHp < 1 ? 0.0f : float(CurrentHp) / float(MaxHp);
}

int32 ALittleDoor::GetHPMax_Implementation() const
{
	return MaxHp;
}
