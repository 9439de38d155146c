/*
 * Keeps the objective's health and announces its changes. Damage and healing arrive through the
 * interface's Execute_ calls, move CurrentHp within 0 to MaxHp and broadcast the normalized
 * health; the hit that brings it to 0 then calls Death, which raises the death event. The console
 * commands registered at BeginPlay feed the same path and are taken back at EndPlay.
 */
#include "Gameplay/KrobbleBase.h"
#include "Gameplay/ActorConsoleCommand.h"
#include "HAL/IConsoleManager.h"

AKrobbleBase::AKrobbleBase()
{
	PrimaryActorTick.bCanEverTick = true;
}

void AKrobbleBase::BeginPlay()
{
	Super::BeginPlay();
	HealObjectiveCommand = RegisterActorConsoleCommand(this, TEXT("HealObjective"), TEXT(""),
		[](AKrobbleBase& Base) { IDamageable::Execute_HealMe(&Base, 100); });
	DamageObjectiveCommand = RegisterActorConsoleCommand(this, TEXT("DamageObjective"), TEXT(""),
		[](AKrobbleBase& Base) { IDamageable::Execute_DamageMe(&Base, 100); });
}

void AKrobbleBase::EndPlay(const EEndPlayReason::Type EndPlayReason)
{
	// Only what this base registered: a second base must not take the first one's commands away.
	if (HealObjectiveCommand)
	{
		IConsoleManager::Get().UnregisterConsoleObject(HealObjectiveCommand);
		HealObjectiveCommand = nullptr;
	}
	if (DamageObjectiveCommand)
	{
		IConsoleManager::Get().UnregisterConsoleObject(DamageObjectiveCommand);
		DamageObjectiveCommand = nullptr;
	}
	Super::EndPlay(EndPlayReason);
}

void AKrobbleBase::Death_Implementation()
{
	OnDeathDelegate.Broadcast(this);
}

bool AKrobbleBase::GetIsAlive_Implementation() const
{
	return CurrentHp > 0;
}

void AKrobbleBase::DamageMe_Implementation(const int32 toHurt)
{
	// A base already at 0 takes no further hits, so one fall to 0 raises one death event from
	// here.
	if (toHurt < 1 || CurrentHp < 1)
	{
		return;
	}
	// The subtraction is done in 64 bits so extreme values cannot wrap before the clamp: 30 health
	// and a hit of 100 give -70, stored as 0.
	CurrentHp = int32(FMath::Clamp(int64(CurrentHp) - int64(toHurt), int64(0), int64(MaxHp)));
	OnHpUpdateDelegate.Broadcast(IDamageable::Execute_GetHPNormalized(this), MaxHp);
	if (CurrentHp <= 0)
	{
		IDamageable::Execute_Death(this);
	}
}

void AKrobbleBase::HealMe_Implementation(const int32 toAdd)
{
	if (toAdd < 1 || CurrentHp >= MaxHp)
	{
		return;
	}
	CurrentHp = int32(FMath::Clamp(int64(CurrentHp) + int64(toAdd), int64(0), int64(MaxHp)));
	OnHpUpdateDelegate.Broadcast(IDamageable::Execute_GetHPNormalized(this), MaxHp);
}

float AKrobbleBase::GetHPNormalized_Implementation() const
{
	// Without the casts the integer division would turn 30 of 100 into 0 instead of 0.3.
	return MaxHp < 1 ? 0.0f : float(CurrentHp) / float(MaxHp);
}

int32 AKrobbleBase::GetHPMax_Implementation() const
{
	return MaxHp;
}
