#pragma once

#include "CoreMinimal.h"
#include "Components/ActorComponent.h"
#include "Camera/CameraComponent.h"
#include "Animation/AnimMontage.h"
#include "NiagaraSystem.h"
#include "InputMappingContext.h"
#include "InputAction.h"
#include "InputActionValue.h"
#include "Delegates/Delegate.h"
#include "Templates/SubclassOf.h"
#include "Construction/Base_Trap.h"
#include "Construction/Construction_Visual.h"
#include "ConstructionComponent.generated.h"

class AVarnockCharacter;
class UEnhancedInputLocalPlayerSubsystem;
class UInputComponent;


// The construction tool the place input uses; the construction menus show the page of this value.
UENUM(BlueprintType)
enum class EConstructionMode
{
	// Buys and places the selected trap at the preview.
	Construction = 0,
	// Demolishes the trap under the camera, refunding half its price.
	Demolition = 1,
	// Upgrades the trap under the camera.
	Upgrade = 2,
};

DECLARE_DYNAMIC_MULTICAST_DELEGATE(FOnConstructionModeActivationDelegate);
// +1 when the selection stepped back, -1 when it stepped forward.
DECLARE_MULTICAST_DELEGATE_OneParam(FOnTrapCycledSignature, int8);

// The player's trap-construction tool. Construction mode is switched on and off; while it is on
// the player cycles the tools (construction, upgrade, demolition), the equipped traps and the
// preview's rotation. Every period of construction mode starts with the construction tool and
// the first equipped trap.
UCLASS()
class UConstructionComponent : public UActorComponent
{
	GENERATED_BODY()

public:
	UConstructionComponent();

	// The traps the player can build, in the build menu's order.
	UPROPERTY(EditAnywhere, BlueprintReadWrite)
	TArray<TSubclassOf<ABase_Trap>> EquippedTrapList;

	// The selected trap's index in EquippedTrapList; outside the list means no selection.
	UPROPERTY(EditAnywhere, BlueprintReadWrite)
	int64 CurrentTrapIndex = 0;

	// Construction mode is on; the reticle hides while it is off. Reflected for the console only:
	// blueprints do not see it.
	UPROPERTY()
	bool bIsConstructionModeActive = false;

	// Kept in 32 bits: the construction menus use it as their page index. Reflected for the
	// console only, as above.
	UPROPERTY()
	EConstructionMode CurrentMode = EConstructionMode::Construction;

	// Spawned where a trap is placed, upgraded or demolished.
	UPROPERTY(EditAnywhere, BlueprintReadWrite)
	UNiagaraSystem* TrapPlacementEffect = nullptr;

	// The build animation.
	UPROPERTY(EditAnywhere, BlueprintReadWrite)
	UAnimMontage* TrapPlacementMontage = nullptr;

	// Added, above the game's own input, while construction mode is on: it gives the place, cycle,
	// rotate and tool inputs their keys.
	UPROPERTY(EditAnywhere, BlueprintReadWrite)
	UInputMappingContext* ConstructionMappingContext = nullptr;

	// The five inputs, bound when play begins whether construction mode is on or not: the mapping
	// contexts decide which keys reach them.
	UPROPERTY(EditAnywhere, BlueprintReadWrite)
	UInputAction* ActivateConstructionModeAction = nullptr;

	UPROPERTY(EditAnywhere, BlueprintReadWrite)
	UInputAction* PlaceTrapAction = nullptr;

	UPROPERTY(EditAnywhere, BlueprintReadWrite)
	UInputAction* CycleTrapAction = nullptr;

	UPROPERTY(EditAnywhere, BlueprintReadWrite)
	UInputAction* RotateTrapAction = nullptr;

	UPROPERTY(EditAnywhere, BlueprintReadWrite)
	UInputAction* ChangeModeAction = nullptr;

	UPROPERTY(BlueprintAssignable)
	FOnConstructionModeActivationDelegate OnConstructionModeEnable;

	UPROPERTY(BlueprintAssignable)
	FOnConstructionModeActivationDelegate OnConstructionModeDisable;

	// The tool changes (the construction menus bind these by name).
	FOnConstructionModeActivationDelegate OnDemolitionModeEnable;
	FOnConstructionModeActivationDelegate OnDemolitionModeDisable;
	FOnConstructionModeActivationDelegate OnUpgradeModeEnable;
	FOnConstructionModeActivationDelegate OnUpgradeModeDisable;

	// The selection changed; the build menu's carousel follows.
	FOnTrapCycledSignature OnTrapCycledDelegate;

	// Toggles construction mode; nothing happens while the character's mesh is hidden. Also the
	// console command "ActivateConstructionMode".
	UFUNCTION(BlueprintCallable, Exec)
	void ActivateConstructionMode();

	// Switches construction mode off (again, if it already is).
	UFUNCTION(BlueprintCallable)
	void DeactivateConstructionMode();

	// Makes a placed or upgraded trap show its construction visuals while construction mode is
	// on and hide them while it is off. A plain add: a trap registered twice is bound twice.
	void RegisterTrap(ABase_Trap* Trap);

	// One step of the tools' cycle: construction, upgrade, demolition, construction.
	void ChangeMode();

	// Binds the five inputs on an enhanced input component; nothing on another kind or none.
	void SetupInputComponent(UInputComponent* PlayerInputComponent);

	// Steps the selection back (a positive value) or forward, round the list, dropping the preview
	// so that the next one is of the new trap.
	void CycleTrap(const FInputActionValue& Value);

	// Turns the preview a quarter turn further.
	void RotateTrap();

	// Turns the preview: about the up axis for ground traps and turrets; for wall traps out of the
	// wall under the camera, then about the wall's normal.
	void UpdatePreviewRotation();

	// The place input: what it does depends on the tool.
	void ConstructAction();

	// Every frame of construction mode: the camera trace, then the preview of the selected trap
	// placed by its rule (construction tool) or the trap under the camera highlighted (upgrade
	// and demolition tools).
	void TickComponent(float DeltaTime, ELevelTick TickType, FActorComponentTickFunction* ThisTickFunction) override;

	// Puts the preview where the selected trap's rule allows it on what the camera sees, or
	// removes it.
	void PlacePreview();

	// Spawns the selected trap's preview at the camera's hit when there is none.
	void SpawnTrapVisual();

	// Buys the selected trap and builds it where the preview stands, if the preview allows it and
	// the character can pay.
	void PlaceTrap(AVarnockCharacter* Character);

	// Demolishes the trap under the camera, refunding half of its level's price.
	void DemolishTrap(AVarnockCharacter* Character);

	// Upgrades the trap under the camera to its next level, if the character can pay for it.
	void UpgradeHoveredTrap(AVarnockCharacter* Character);

	// The build animation; the weapon's blade hides until it blends out.
	void PlayBuildMontage(AVarnockCharacter* Character);

	// The placement preview shown, or none.
	AConstruction_Visual* GetCurrentDisplayTrap() const { return CurrentDisplayTrap; }

protected:
	void BeginPlay() override;

private:
	// The preview shown, or none.
	UPROPERTY()
	AConstruction_Visual* CurrentDisplayTrap = nullptr;

	// The owner's camera, found at BeginPlay.
	UPROPERTY()
	UCameraComponent* CameraComponent = nullptr;

	// The trap last highlighted by the demolition or upgrade tool.
	UPROPERTY()
	ABase_Trap* LastHitTrap = nullptr;

	// The last trap RegisterTrap was given: how the upgrade finds the trap that replaced the
	// one under the camera.
	TWeakObjectPtr<ABase_Trap> LastRegisteredTrap;

	// Switching off from the mode reset on: what DeactivateConstructionMode and the toggle share.
	void EndConstructionMode();
	void DestroyPreview();
	// Player 0's Enhanced Input, or none when a link is missing.
	UEnhancedInputLocalPlayerSubsystem* GetInputSubsystem() const;
	// The selected trap class's default object, or none when nothing usable is selected.
	ABase_Trap* GetSelectedTrap() const;
	// The rules of the three kinds of trap.
	void PlaceWallPreview(AActor* Hit);
	void PlaceGroundPreview(AActor* Hit);
	void PlaceTurretPreview(AActor* Hit);
	// Moves the preview to the hit location on the grid.
	void SnapPreviewToGrid();
	// Gives a trap's footprint its normal colour and hides its upgrade widget.
	static void RestoreHighlight(ABase_Trap* Trap);
	// The placement effect on a trap.
	void SpawnEffectOn(ABase_Trap* Trap) const;

public:
	// The latest camera trace.
	FHitResult CurrentHitResult;

	// Extra yaw of the preview: 0, 90, 180 or 270; never reset.
	float TrapRotation = 0.0f;

protected:
	// Grid spacing of the placement snap; 0 switches snapping off.
	UPROPERTY(EditAnywhere, BlueprintReadWrite)
	float GridSize = 50.0f;

	UFUNCTION()
	void BuildMontageBlendedOutDelegate(UAnimMontage* animMontage, bool bInterrupted);
};
