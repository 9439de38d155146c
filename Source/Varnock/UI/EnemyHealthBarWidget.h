#pragma once

#include "CoreMinimal.h"
#include "UI/HealthBarWidget.h"
#include "EnemyHealthBarWidget.generated.h"

// The bar over an enemy, bound by the enemy itself; it can hide while health is full or gone.
UCLASS()
class UEnemyHealthBarWidget : public UHealthBarWidget
{
	GENERATED_BODY()

protected:
	void UpdateHealthBar(float HpPercent, int32 HpMax) override;

private:
	UPROPERTY(EditAnywhere)
	bool bHideIfFull = true;

	UPROPERTY(EditAnywhere)
	bool bHideIfEmpty = false;
};
