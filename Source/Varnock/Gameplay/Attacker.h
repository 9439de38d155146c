#pragma once

#include "CoreMinimal.h"
#include "UObject/Interface.h"
#include "Attacker.generated.h"

UINTERFACE(MinimalAPI)
class UAttacker : public UInterface
{
	GENERATED_BODY()
};

// Melee of characters: the attack request raises Attack; an attack montage's hit-detection
// window raises StartAttackEvent, then HitDetect on every animation tick, then EndAttack.
class IAttacker
{
	GENERATED_BODY()

protected:
	UFUNCTION(BlueprintNativeEvent, BlueprintCallable)
	void EndAttack();
	virtual void EndAttack_Implementation() {}

	UFUNCTION(BlueprintNativeEvent, BlueprintCallable)
	void HitDetect(FName socketSource, float radius, bool bDrawHitZone);
	virtual void HitDetect_Implementation(FName socketSource, float radius, bool bDrawHitZone) {}

	UFUNCTION(BlueprintNativeEvent, BlueprintCallable)
	void StartAttackEvent();
	virtual void StartAttackEvent_Implementation() {}

public:
	UFUNCTION(BlueprintNativeEvent, BlueprintCallable)
	void Attack();
	virtual void Attack_Implementation() {}
};
