#pragma once

#include "CoreMinimal.h"
#include "UObject/Interface.h"
#include "Damageable.generated.h"

UINTERFACE(MinimalAPI)
class UDamageable : public UInterface
{
	GENERATED_BODY()
};

// Health of everything that can be hurt: the player, the enemies, the objective base and the
// door. Callers raise the events through the Execute_ functions, so a blueprint override comes
// first; the defaults below answer for an implementer that overrides nothing.
class IDamageable
{
	GENERATED_BODY()

protected:
	UFUNCTION(BlueprintNativeEvent, BlueprintCallable)
	void Death();
	virtual void Death_Implementation() {}

public:
	UFUNCTION(BlueprintNativeEvent, BlueprintCallable, BlueprintPure)
	bool IsInvulnerable() const;
	virtual bool IsInvulnerable_Implementation() const { return false; }

	UFUNCTION(BlueprintNativeEvent, BlueprintCallable, BlueprintPure)
	bool GetIsAlive() const;
	virtual bool GetIsAlive_Implementation() const { return false; }

	UFUNCTION(BlueprintNativeEvent, BlueprintCallable)
	void DamageMe(const int32 toHurt);
	virtual void DamageMe_Implementation(const int32 toHurt) {}

	UFUNCTION(BlueprintNativeEvent, BlueprintCallable)
	void HealMe(const int32 toAdd);
	virtual void HealMe_Implementation(const int32 toAdd) {}

	UFUNCTION(BlueprintNativeEvent, BlueprintCallable, BlueprintPure)
	float GetHPNormalized() const;
	virtual float GetHPNormalized_Implementation() const { return 0.0f; }

	UFUNCTION(BlueprintNativeEvent, BlueprintCallable, BlueprintPure)
	int32 GetHPMax() const;
	virtual int32 GetHPMax_Implementation() const { return 0; }
};
