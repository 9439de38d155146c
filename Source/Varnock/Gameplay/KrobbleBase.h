#pragma once

#include "CoreMinimal.h"
#include "GameFramework/Actor.h"
#include "Gameplay/Damageable.h"
#include "Gameplay/CharacterBase.h"
#include "KrobbleBase.generated.h"

class IConsoleObject;

// The objective the enemies march on: its health, shown by the objective health bar, and the
// "HealObjective" and "DamageObjective" console commands while it plays.
UCLASS()
class AKrobbleBase : public AActor, public IDamageable
{
	GENERATED_BODY()

public:
	AKrobbleBase();

	UPROPERTY(BlueprintAssignable)
	FOnDeathSignature OnDeathDelegate;

	UPROPERTY(BlueprintAssignable)
	FOnHpUpdateSignature OnHpUpdateDelegate;

	void BeginPlay() override;
	void EndPlay(const EEndPlayReason::Type EndPlayReason) override;

	// IDamageable
	void Death_Implementation() override;
	bool GetIsAlive_Implementation() const override;
	void DamageMe_Implementation(const int32 toHurt) override;
	void HealMe_Implementation(const int32 toAdd) override;
	float GetHPNormalized_Implementation() const override;
	int32 GetHPMax_Implementation() const override;

protected:
	UPROPERTY(EditAnywhere, BlueprintReadWrite)
	int32 MaxHp = 100;

	// Content sets the starting health.
	UPROPERTY(EditAnywhere, BlueprintReadWrite)
	int32 CurrentHp = 1;

private:
	// The commands this base registered (none when another base holds the names).
	IConsoleObject* HealObjectiveCommand = nullptr;
	IConsoleObject* DamageObjectiveCommand = nullptr;
};
