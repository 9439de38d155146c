#pragma once

#include "CoreMinimal.h"
#include "GameFramework/Actor.h"
#include "Gameplay/Damageable.h"
#include "Gameplay/CharacterBase.h"
#include "LittleDoor.generated.h"

// A small obstacle the enemies break through: health and a death event, no health event and
// no healing.
UCLASS()
class ALittleDoor : public AActor, public IDamageable
{
	GENERATED_BODY()

public:
	ALittleDoor();

	UPROPERTY(BlueprintAssignable)
	FOnDeathSignature OnDeathDelegate;

	// IDamageable
	void Death_Implementation() override;
	bool GetIsAlive_Implementation() const override;
	void DamageMe_Implementation(const int32 toHurt) override;
	float GetHPNormalized_Implementation() const override;
	int32 GetHPMax_Implementation() const override;

protected:
	UPROPERTY(EditAnywhere, BlueprintReadWrite)
	int32 MaxHp = 100;

	UPROPERTY(EditAnywhere, BlueprintReadWrite)
	int32 CurrentHp = 1;
};
