#pragma once

#include "CoreMinimal.h"
#include "GameFramework/Actor.h"
#include "Components/StaticMeshComponent.h"
#include "Components/BoxComponent.h"
#include "MeleeWeapon.generated.h"

// The weapon in the player's hand: a mesh and the box that hurts what it touches while an
// attack window is open. Its looks (blade, trace, paint splash) are the blueprint's events.
UCLASS()
class AMeleeWeapon : public AActor
{
	GENERATED_BODY()

public:
	AMeleeWeapon();

	// The hit volume's collision: queries only while an attack window is open, none otherwise.
	UFUNCTION(BlueprintCallable)
	void ActivateCollision();
	UFUNCTION(BlueprintCallable)
	void DeactivateCollision();
	UFUNCTION(BlueprintCallable)
	bool IsCollisionEnabled();

	// The blueprint's looks: the blade hidden in the air and while building, the splash on a
	// hurt actor, the trail shown while the attack window is open.
	UFUNCTION(BlueprintImplementableEvent, BlueprintCallable)
	void HideWeaponBlade(const bool Hide);
	UFUNCTION(BlueprintImplementableEvent, BlueprintCallable)
	void PaintSplashEffect(AActor* OtherActor);
	UFUNCTION(BlueprintImplementableEvent, BlueprintCallable)
	void SetWeaponTraceVisibility(const bool TraceOn);

	UStaticMeshComponent* GetWeaponMesh() const { return WeaponMesh; }
	// The box whose begin-overlaps the holder listens to during an attack window.
	UBoxComponent* GetCollisionBox() const { return CollisionBox; }

protected:
	UPROPERTY(EditAnywhere, BlueprintReadWrite)
	UStaticMeshComponent* WeaponMesh = nullptr;

	UPROPERTY(EditAnywhere, BlueprintReadOnly)
	UBoxComponent* CollisionBox = nullptr;
};
