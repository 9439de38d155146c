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

	UFUNCTION(BlueprintCallable)
	void ActivateCollision();
	UFUNCTION(BlueprintCallable)
	void DeactivateCollision();
	UFUNCTION(BlueprintCallable)
	bool IsCollisionEnabled();

	UFUNCTION(BlueprintImplementableEvent, BlueprintCallable)
	void HideWeaponBlade(const bool Hide);
	UFUNCTION(BlueprintImplementableEvent, BlueprintCallable)
	void PaintSplashEffect(AActor* OtherActor);
	UFUNCTION(BlueprintImplementableEvent, BlueprintCallable)
	void SetWeaponTraceVisibility(const bool TraceOn);

protected:
	UPROPERTY(EditAnywhere, BlueprintReadWrite)
	UStaticMeshComponent* WeaponMesh = nullptr;

	UPROPERTY(EditAnywhere, BlueprintReadOnly)
	UBoxComponent* CollisionBox = nullptr;
};
