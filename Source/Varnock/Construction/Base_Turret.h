#pragma once

#include "CoreMinimal.h"
#include "Construction/Base_Trap.h"
#include "Components/StaticMeshComponent.h"
#include "Base_Turret.generated.h"

class ATurretSlot;

// A trap that stands on a turret slot and has a detection area, shown in construction mode.
// While it stands on a slot, its TurretSlot and the slot's PlacedTrap name each other.
UCLASS()
class ABase_Turret : public ABase_Trap
{
	GENERATED_BODY()

public:
	ABase_Turret();

	// The area in which the turret's content logic looks for enemies.
	UPROPERTY(EditAnywhere, BlueprintReadOnly)
	UStaticMeshComponent* Area = nullptr;

	// The slot the turret stands on; none for a turret not built on one.
	UPROPERTY()
	ATurretSlot* TurretSlot = nullptr;

	UFUNCTION()
	void ShowArea();

	UFUNCTION()
	void HideArea();
};
