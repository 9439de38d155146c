#pragma once

#include "CoreMinimal.h"
#include "GameFramework/Character.h"
#include "Sound/SoundBase.h"
#include "Gameplay/Damageable.h"
#include "Gameplay/Attacker.h"
#include "CharacterBase.generated.h"

DECLARE_DYNAMIC_MULTICAST_DELEGATE_OneParam(FOnDeathSignature, const AActor*, DeadActor);
DECLARE_DYNAMIC_MULTICAST_DELEGATE_TwoParams(FOnHpUpdateSignature, const float, Percentage, const int32, MaxHp);
DECLARE_DYNAMIC_MULTICAST_DELEGATE_OneParam(FOnHpDrawDamageSignature, const int32, damage);

// The character under the player and the enemies: health and its events, invulnerability, and
// the attack window whose sphere hurts each enemy once.
UCLASS()
class ACharacterBase : public ACharacter, public IDamageable, public IAttacker
{
	GENERATED_BODY()

public:
	ACharacterBase();

	UFUNCTION(BlueprintCallable)
	void SetInvulnerability(bool InvulActivated);

	// IDamageable
	void Death_Implementation() override;
	bool IsInvulnerable_Implementation() const override;
	bool GetIsAlive_Implementation() const override;
	void DamageMe_Implementation(const int32 toHurt) override;
	void HealMe_Implementation(const int32 toAdd) override;
	float GetHPNormalized_Implementation() const override;
	int32 GetHPMax_Implementation() const override;

	// IAttacker
	void EndAttack_Implementation() override;
	void HitDetect_Implementation(FName socketSource, float radius, bool bDrawHitZone) override;
	void StartAttackEvent_Implementation() override;
	void Attack_Implementation() override;

	// The class the attack sphere hurts (the enemy), or null when the game has none.
	static UClass* GetEnemyClass();

protected:
	// Played once per attack window, when the attack first touches something.
	UPROPERTY(EditAnywhere, BlueprintReadOnly)
	USoundBase* hitSound = nullptr;

	bool bHitSoundPlayed = false;

	UPROPERTY(EditAnywhere, BlueprintReadWrite)
	int32 powerAttack = 10;

	// The damageable actors already hurt in this attack window, held weakly: an actor freed
	// during the window drops out, and a new object at its address is not taken for it.
	TSet<TWeakObjectPtr<AActor>> HitActors;

public:
	UPROPERTY(BlueprintAssignable)
	FOnDeathSignature OnDeathDelegate;

	UPROPERTY(BlueprintAssignable)
	FOnHpUpdateSignature OnHpUpdateDelegate;

	UPROPERTY(BlueprintAssignable)
	FOnHpDrawDamageSignature OnHpDrawDamageDelegate;

protected:
	UPROPERTY(EditAnywhere, BlueprintReadOnly)
	bool bmIsInvulnerable = false;

	// Expected to be at least 1.
	UPROPERTY(EditAnywhere, BlueprintReadWrite)
	int32 MaxHp = 100;

	// Alive while above 0.
	UPROPERTY(EditAnywhere, BlueprintReadWrite)
	int32 CurrentHp = 100;
};
