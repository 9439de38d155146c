#pragma once

#include "CoreMinimal.h"
#include "GameFramework/Actor.h"
#include "Components/SceneComponent.h"
#include "Components/StaticMeshComponent.h"
#include "TurretSlot.generated.h"

class ABase_Trap;

// A place in the level on which one turret can be built, at TurretLocation. While a turret stands
// on it, its PlacedTrap and the turret's TurretSlot name each other.
UCLASS()
class ATurretSlot : public AActor
{
	GENERATED_BODY()

public:
	ATurretSlot();

	UPROPERTY(VisibleAnywhere, BlueprintReadOnly)
	UStaticMeshComponent* VisualMesh = nullptr;

	// The turret on the slot; none while it is free.
	UPROPERTY()
	ABase_Trap* PlacedTrap = nullptr;

	// Where a turret on this slot stands.
	UPROPERTY(EditAnywhere, BlueprintReadOnly)
	USceneComponent* TurretLocation = nullptr;
};
