/*
 * Damage and healing both clamp health to the range from 0 to MaxHp and broadcast the new
 * fraction; damage that brings it to 0 goes on to raise Death through the interface. An attack
 * works as a window: StartAttackEvent empties HitActors and rearms the sound, HitDetect may then
 * run repeatedly while that set keeps a target from being hurt twice, and EndAttack empties it
 * again.
 */
#include "Gameplay/CharacterBase.h"
#include "Gameplay/Enemy.h"
#include "Engine/World.h"
#include "Kismet/GameplayStatics.h"
#include "Kismet/KismetSystemLibrary.h"

ACharacterBase::ACharacterBase()
{
	PrimaryActorTick.bCanEverTick = true;
}

void ACharacterBase::SetInvulnerability(bool InvulActivated)
{
	bmIsInvulnerable = InvulActivated;
}

void ACharacterBase::Death_Implementation()
{
	OnDeathDelegate.Broadcast(this);
}

bool ACharacterBase::IsInvulnerable_Implementation() const
{
	return bmIsInvulnerable;
}

bool ACharacterBase::GetIsAlive_Implementation() const
{
	return CurrentHp > 0;
}

void ACharacterBase::DamageMe_Implementation(const int32 toHurt)
{
	// Refusing a character already at 0 keeps further hits on a dead one from raising Death again.
	if (toHurt < 1 || bmIsInvulnerable || CurrentHp <= 0)
	{
		return;
	}
	// With 30 health, a hit of 1000 gives -970, which the clamp turns into 0.
	CurrentHp = int32(FMath::Clamp(int64(CurrentHp) - int64(toHurt), int64(0), int64(MaxHp)));
	OnHpUpdateDelegate.Broadcast(IDamageable::Execute_GetHPNormalized(this), MaxHp);
	OnHpDrawDamageDelegate.Broadcast(toHurt);
	if (CurrentHp <= 0)
	{
		// Comes after the two broadcasts, so health listeners have seen the 0 before Death runs.
		IDamageable::Execute_Death(this);
	}
}

void ACharacterBase::HealMe_Implementation(const int32 toAdd)
{
	if (toAdd < 1 || CurrentHp >= MaxHp)
	{
		return;
	}
	// The sum is made in 64 bits: 50 plus 2147483647 would overflow an int32, but here it clamps
	// to MaxHp.
	CurrentHp = int32(FMath::Clamp(int64(CurrentHp) + int64(toAdd), int64(0), int64(MaxHp)));
	OnHpUpdateDelegate.Broadcast(IDamageable::Execute_GetHPNormalized(this), MaxHp);
}

float ACharacterBase::GetHPNormalized_Implementation() const
{
	// A character without health to speak of is at none, not at a division by zero.
	return MaxHp < 1 ? 0.0f : float(CurrentHp) / float(MaxHp);
}

int32 ACharacterBase::GetHPMax_Implementation() const
{
	return MaxHp;
}

void ACharacterBase::EndAttack_Implementation()
{
	HitActors.Empty();
}

void ACharacterBase::Attack_Implementation()
{
	HitActors.Empty();
}

void ACharacterBase::StartAttackEvent_Implementation()
{
	HitActors.Empty();
	bHitSoundPlayed = false;
}

UClass* ACharacterBase::GetEnemyClass()
{
	return AEnemy::StaticClass();
}

void ACharacterBase::HitDetect_Implementation(FName socketSource, float radius, bool bDrawHitZone)
{
	USkeletalMeshComponent* CharacterMesh = GetMesh();
	if (CharacterMesh == nullptr)
	{
		return;
	}
	const FVector Centre = CharacterMesh->GetSocketLocation(socketSource);
	TArray<TEnumAsByte<EObjectTypeQuery>> ObjectTypes;
	ObjectTypes.Add(ObjectTypeQuery3);
	TArray<AActor*> Ignore;
	Ignore.Add(this);
	TArray<AActor*> Actors;
	UClass* EnemyClass = GetEnemyClass();
	if (EnemyClass == nullptr || !UKismetSystemLibrary::SphereOverlapActors(GetWorld(), Centre, radius, ObjectTypes, EnemyClass, Ignore, Actors))
	{
		return;
	}
	// Decided before the loop filters its targets, so an overlapped enemy that was already hurt
	// can still set off the sound.
	if (!bHitSoundPlayed && hitSound)
	{
		UGameplayStatics::PlaySoundAtLocation(GetWorld(), hitSound, Centre, FRotator::ZeroRotator, 1.0f, 1.0f, 0.0f, nullptr, nullptr, nullptr, nullptr);
		bHitSoundPlayed = true;
	}
	for (AActor* Actor : Actors)
	{
		if (Actor == nullptr)
		{
			continue;
		}
		const TWeakObjectPtr<AActor> Target(Actor);
		if (Actor->GetInterfaceAddress(UDamageable::StaticClass()) == nullptr || HitActors.Contains(Target))
		{
			continue;
		}
		// Recorded before the damage, so a handler that runs HitDetect again from inside DamageMe
		// finds this target already listed.
		HitActors.Add(Target);
		IDamageable::Execute_DamageMe(Actor, powerAttack);
	}
}
