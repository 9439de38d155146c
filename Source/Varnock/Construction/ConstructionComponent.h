#pragma once

#include "CoreMinimal.h"
#include "Components/ActorComponent.h"
#include "Camera/CameraComponent.h"
#include "Animation/AnimMontage.h"
#include "NiagaraSystem.h"
#include "Delegates/Delegate.h"
#include "ConstructionComponent.generated.h"

class ABase_Trap;

// The construction tool the place input uses.
UENUM(BlueprintType)
enum class EConstructionMode
{
	Construction = 0,
	Demolition = 1,
	Upgrade = 2,
};

DECLARE_DYNAMIC_MULTICAST_DELEGATE(FOnConstructionModeActivationDelegate);
// +1 when the selection stepped back, -1 when it stepped forward.
DECLARE_MULTICAST_DELEGATE_OneParam(FOnTrapCycledSignature, int8);

// The player's trap-construction tool: construction mode on or off, its three modes, the
// selected trap and the preview's rotation. Placing, upgrading and demolishing come later.
UCLASS()
class UConstructionComponent : public UActorComponent
{
	GENERATED_BODY()

public:
	UConstructionComponent();

	UPROPERTY(EditAnywhere, BlueprintReadWrite)
	int64 CurrentTrapIndex = 0;

	bool bIsConstructionModeActive = false;

	// Kept in 32 bits: the construction menus use it as their page index.
	EConstructionMode CurrentMode = EConstructionMode::Construction;

	UPROPERTY(EditAnywhere, BlueprintReadWrite)
	UNiagaraSystem* TrapPlacementEffect = nullptr;

	UPROPERTY(EditAnywhere, BlueprintReadWrite)
	UAnimMontage* TrapPlacementMontage = nullptr;

	UPROPERTY(BlueprintAssignable)
	FOnConstructionModeActivationDelegate OnConstructionModeEnable;

	UPROPERTY(BlueprintAssignable)
	FOnConstructionModeActivationDelegate OnConstructionModeDisable;

	FOnConstructionModeActivationDelegate OnDemolitionModeEnable;
	FOnConstructionModeActivationDelegate OnDemolitionModeDisable;
	FOnConstructionModeActivationDelegate OnUpgradeModeEnable;
	FOnConstructionModeActivationDelegate OnUpgradeModeDisable;

	FOnTrapCycledSignature OnTrapCycledDelegate;

	UFUNCTION(BlueprintCallable, Exec)
	void ActivateConstructionMode();

	UFUNCTION(BlueprintCallable)
	void DeactivateConstructionMode();

	// Makes a placed or upgraded trap show its construction visuals while construction mode is
	// on and hide them while it is off. A plain add: a trap registered twice is bound twice.
	void RegisterTrap(ABase_Trap* Trap);

private:
	// The owner's camera, found at BeginPlay.
	UPROPERTY()
	UCameraComponent* CameraComponent = nullptr;

public:
	// The latest camera trace.
	FHitResult CurrentHitResult;

	// Extra yaw of the preview: 0, 90, 180 or 270.
	float TrapRotation = 0.0f;

protected:
	// Grid spacing of the placement snap; 0 switches snapping off.
	UPROPERTY(EditAnywhere, BlueprintReadWrite)
	float GridSize = 50.0f;

	UFUNCTION()
	void BuildMontageBlendedOutDelegate(UAnimMontage* animMontage, bool bInterrupted);
};
