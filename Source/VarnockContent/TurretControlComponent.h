#pragma once

#include "CoreMinimal.h"
#include "Components/ActorComponent.h"
#include "InputAction.h"
#include "InputMappingContext.h"
#include "TurretControlComponent.generated.h"

class ABase_Turret;
class AVarnockCharacter;
class APlayerController;

// Lets the player take control of a turret (the turret blueprints add this component):
// - on foot, ControlAction hands the player to the nearest turret within ControlReach of the
//   character: the view moves to it through the character's camera transition, HandOverSeconds
//   long, and the player possesses the turret at the end; the character puts construction mode
//   away and stays behind, out of sight, until the player comes back;
// - in the turret, AimAction turns it with the view, and FireAction shoots the living enemy in
//   its detection area nearest to the line of sight (within AimCone degrees of it) for
//   ShotDamage, at most once per reload time (the level's DamageOrTime); meanwhile the turret
//   does not aim by itself;
// - ControlAction again hands the player back the same way to the character the turret was
//   taken from (the level's player character when it was not taken with the key).
// Nothing of it works while the player's input is off (a cutscene, the player's death, a lost
// level). The keys reach every turret
// through its own input component, so each turret checks whether the key is for it.
UCLASS()
class UTurretControlComponent : public UActorComponent
{
	GENERATED_BODY()

public:
	// Applied to player 0 while the level has a turret carrying this component: from the first
	// one built until the last is demolished or the level ends. Maps the control, aim and fire
	// keys.
	UPROPERTY(EditAnywhere)
	TObjectPtr<UInputMappingContext> ControlMappingContext;
	UPROPERTY(EditAnywhere)
	int32 ControlMappingPriority = 1;
	UPROPERTY(EditAnywhere)
	TObjectPtr<UInputAction> ControlAction;
	UPROPERTY(EditAnywhere)
	TObjectPtr<UInputAction> AimAction;
	UPROPERTY(EditAnywhere)
	TObjectPtr<UInputAction> FireAction;

	// How near, on the ground, the character must stand to take the turret.
	UPROPERTY(EditAnywhere)
	float ControlReach = 300.0f;
	// The camera's move to the turret and back, in seconds.
	UPROPERTY(EditAnywhere)
	float HandOverSeconds = 1.0f;
	// How far off the line of sight an enemy may stand and still be hit, in degrees.
	UPROPERTY(EditAnywhere)
	float AimCone = 15.0f;
	UPROPERTY(EditAnywhere)
	int32 ShotDamage = 35;

	void BeginPlay() override;
	void EndPlay(const EEndPlayReason::Type EndPlayReason) override;

	// The control key: take this turret (when it is the one in reach) or leave it.
	void ToggleControl();
	void Aim(const FVector2D& Axes);
	void Fire();

private:
	ABase_Turret* GetTurret() const;
	// Player 0's controller while the player has control (not during a cutscene), else none.
	APlayerController* PlayerInControl() const;
	bool IsInReachOf(AVarnockCharacter* Hero) const;
	// Some other turret of the level, not on its way out, carries this component.
	bool AnotherTurretStands() const;

	// Game time of the last shot under the player's hand.
	double LastShotTime = -1e30;
	// The character the player left for this turret, given back when the player leaves it.
	TWeakObjectPtr<AVarnockCharacter> TakenFrom;
};
