#pragma once

#include "CoreMinimal.h"
#include "Gameplay/CharacterBase.h"
#include "Gameplay/ElectricArc.h"
#include "Gameplay/MeleeWeapon.h"
#include "Gameplay/CameraTransitionComponent.h"
#include "Construction/ConstructionComponent.h"
#include "UI/HudWidget.h"
#include "GameFramework/SpringArmComponent.h"
#include "GameFramework/CharacterMovementComponent.h"
#include "Camera/CameraComponent.h"
#include "Components/StaticMeshComponent.h"
#include "Components/AudioComponent.h"
#include "Animation/AnimMontage.h"
#include "Engine/TimerHandle.h"
#include "VarnockCharacter.generated.h"

class IConsoleCommand;
class UInputComponent;

// The player's movement state.
UENUM(BlueprintType)
enum class ECharacterState : uint8
{
	// On the ground: the only state an attack starts from.
	Default = 0,
	// Falling (jumping or dropping), glider closed.
	InAir = 1,
	// Gliding.
	Planner = 2,
	// No state; the game never enters it itself.
	NONE = 3,
};

DECLARE_DYNAMIC_MULTICAST_DELEGATE(FOnJumpingSignature);
DECLARE_DYNAMIC_MULTICAST_DELEGATE_TwoParams(FOnCharacterStateChanged, ECharacterState, OldState, ECharacterState, NewState);
DECLARE_DYNAMIC_MULTICAST_DELEGATE(FOnAttackSignature);
DECLARE_DYNAMIC_MULTICAST_DELEGATE_OneParam(FMoneyChangedDelegate, uint32, NewAmount);
DECLARE_DYNAMIC_MULTICAST_DELEGATE_OneParam(FOnGliderActivationChangedSignature, bool, IsActivated);

// The character the player steers: a spring-arm camera, the melee weapon, the paint-spray
// mesh, the trap-construction tool and a glider. It keeps the player's money and its movement
// state (ground, air, glider).
UCLASS()
class AVarnockCharacter : public ACharacterBase
{
	GENERATED_BODY()

public:
	AVarnockCharacter();

private:
	UPROPERTY(VisibleAnywhere, BlueprintReadOnly)
	USpringArmComponent* CameraBoom = nullptr;

	UPROPERTY(VisibleAnywhere, BlueprintReadOnly)
	UCameraComponent* FollowCamera = nullptr;

	UPROPERTY(EditAnywhere, BlueprintReadOnly)
	UConstructionComponent* ConstructionComponent = nullptr;

	UPROPERTY(EditAnywhere, BlueprintReadOnly)
	UCameraTransitionComponent* CameraTransitionComponent = nullptr;

public:
	UPROPERTY(EditAnywhere, BlueprintReadOnly)
	UStaticMeshComponent* PaintSprayMesh = nullptr;

protected:
	UPROPERTY(EditAnywhere, BlueprintReadOnly)
	FName SocketNameToAttachPaintSprayMesh;

public:
	// Raised after each jump request.
	UPROPERTY(BlueprintAssignable)
	FOnJumpingSignature OnJumpingEvent;

protected:
	// Lowest vertical speed while gliding; a negative value lets the character sink that fast.
	UPROPERTY(EditAnywhere, BlueprintReadOnly)
	float gliderZSpeed = 0.0f;

	UPROPERTY(EditAnywhere, BlueprintReadOnly)
	TSubclassOf<AElectricArc> GliderRopeModel;

	UPROPERTY(VisibleAnywhere, BlueprintReadOnly)
	AElectricArc* GliderRope = nullptr;

	UPROPERTY(EditAnywhere, BlueprintReadOnly)
	FName startSocket;

	UPROPERTY(EditAnywhere, BlueprintReadOnly)
	FName endSocket;

public:
	UPROPERTY(VisibleAnywhere, BlueprintReadWrite)
	ECharacterState CharacterState = ECharacterState::Default;

	// Raised on each change of CharacterState made by the state-change rule, with (old, new).
	UPROPERTY(BlueprintAssignable)
	FOnCharacterStateChanged OnCharacterStateChanged;

protected:
	UPROPERTY(EditAnywhere, BlueprintReadOnly)
	float mTimerToStartRespawnAnimation = 0.15f;

	UPROPERTY(EditAnywhere)
	TArray<UAnimMontage*> mDeathMontages;

public:
	UPROPERTY(BlueprintAssignable)
	FOnAttackSignature OnAttackEvent;

	UPROPERTY(VisibleAnywhere, BlueprintReadWrite)
	AMeleeWeapon* MeleeWeapon = nullptr;

protected:
	UPROPERTY(EditAnywhere, BlueprintReadOnly)
	FName SocketNameToAttachWeapon;

	UPROPERTY(EditAnywhere, BlueprintReadOnly)
	TSubclassOf<AMeleeWeapon> MeleeWeaponModel;

	// The combo's attack montages, in combo order.
	UPROPERTY(EditAnywhere, BlueprintReadOnly)
	TArray<UAnimMontage*> mAllAttackMontage;

	UPROPERTY(VisibleAnywhere, BlueprintReadWrite)
	bool bIsAttacking = false;

	// Index of the next combo montage.
	UPROPERTY(VisibleAnywhere, BlueprintReadWrite)
	uint8 mAttackNumber = 0;

	UPROPERTY(EditAnywhere, BlueprintReadOnly)
	float mTargetFinderDistance = 150.0f;

	UPROPERTY(EditAnywhere, BlueprintReadOnly)
	float mFinderRadiusInFrontOfCharacter = 25.0f;

	UPROPERTY(EditAnywhere, BlueprintReadOnly)
	float mFinderRadiusAroundCharacter = 200.0f;

	// The turn toward the attack target.
	TWeakObjectPtr<AActor> AttackTarget;
	FTimerHandle RespawnAnimTimerHandle;
	bool bIsTurningToTarget = false;
	float TurnElapsedTime = 0.0f;
	float TurnDuration = 0.2f;
	FRotator TurnStartRotation = FRotator::ZeroRotator;
	FRotator TurnTargetRotation = FRotator::ZeroRotator;

	// The player's money; the starting amount comes from content. It may go below zero.
	UPROPERTY(EditAnywhere, BlueprintReadWrite)
	int32 Money = 0;

public:
	// Raised after every change of Money, with the new amount's 32 bits.
	UPROPERTY(BlueprintAssignable)
	FMoneyChangedDelegate OnMoneyChanged;

	// Raised by PlannerEffect.
	UPROPERTY(BlueprintAssignable)
	FOnGliderActivationChangedSignature OnGliderActivationChanged;

protected:
	// The glider sound.
	UPROPERTY(EditAnywhere, BlueprintReadWrite)
	UAudioComponent* PlannerAudioCPP = nullptr;

public:
	// Money. Sums saturate at the int32 limits.
	UFUNCTION(BlueprintCallable)
	void AddMoney(int32 Amount);
	UFUNCTION(BlueprintCallable, BlueprintPure)
	bool CanBuy(int32 Amount) const;
	UFUNCTION(BlueprintCallable, BlueprintPure)
	int32 GetMoney() const;
	// Also the console command "SetMoney" while this character is the player's pawn.
	UFUNCTION(BlueprintCallable, Exec)
	void SetMoney(int32 Amount);

	// The play level's HUD, or null.
	UFUNCTION(BlueprintCallable, BlueprintPure)
	UHudWidget* GetHUDWidget() const;

	// The player's planner input: opens or closes the glider in the air.
	void TogglePlanner();

	// The glider effect (content calls it around the Planner state): air control 1 when on,
	// back to 0.35 when off, then OnGliderActivationChanged.
	UFUNCTION(BlueprintCallable)
	void PlannerEffect(const bool activateEffect);

	// Combat and weapon.
	UFUNCTION(BlueprintCallable)
	void RequestAttack();
	UFUNCTION(BlueprintCallable)
	void ContinueCombo();
	UFUNCTION(BlueprintCallable)
	void ResetCombo();
	UFUNCTION(BlueprintCallable)
	void SpawnWeapon();
	UFUNCTION(BlueprintCallable)
	void HideWeapon(const bool SetHiden);

	// Components, for the widgets and tools that read them.
	USpringArmComponent* GetCameraBoom() const { return CameraBoom; }
	UCameraComponent* GetFollowCamera() const { return FollowCamera; }
	UConstructionComponent* GetConstructionComponent() const { return ConstructionComponent; }
	UCameraTransitionComponent* GetCameraTransitionComponent() const { return CameraTransitionComponent; }
	UAudioComponent* GetPlannerAudio() const { return PlannerAudioCPP; }

	// Engine overrides.
	void Tick(float DeltaSeconds) override;
	void Jump() override;
	void FellOutOfWorld(const UDamageType& dmgType) override;

	// IAttacker
	void Attack_Implementation() override;
	void StartAttackEvent_Implementation() override;
	void EndAttack_Implementation() override;
	void HitDetect_Implementation(FName socketSource, float radius, bool bDrawHitZone) override;

protected:
	void BeginPlay() override;
	void EndPlay(const EEndPlayReason::Type EndPlayReason) override;
	void SetupPlayerInputComponent(UInputComponent* PlayerInputComponent) override;

	// The state-change rule: a new state is stored, then OnCharacterStateChanged is raised.
	UFUNCTION(BlueprintCallable)
	void ChangeCharacterState(const ECharacterState DesiredState);

	UFUNCTION()
	void OnLandedEvent(const FHitResult& hit);
	UFUNCTION()
	void OnMovementModeModification(ACharacter* Character, EMovementMode PrevMovementMode, uint8 PreviousCustomMode);

	UFUNCTION(BlueprintCallable)
	void PlayRespawnAnim();
	UFUNCTION(BlueprintCallable)
	void RespawnPlayer();
	UFUNCTION()
	void HitSomething(UPrimitiveComponent* OverlappedComponent, AActor* OtherActor, UPrimitiveComponent* OtherComp, int32 OtherBodyIndex, bool bFromSweep, const FHitResult& SweepResult);
	UFUNCTION()
	void OnEndWaveDelegate();

	void FindTarget();
	void RotateToTarget(float DeltaSeconds);

private:
	UFUNCTION()
	void OnChangingState(ECharacterState OldState, ECharacterState NewState);

	// The "AddMoney" command this character registered, while it lives.
	IConsoleCommand* AddMoneyCommand = nullptr;

	// The glider lift: a gliding character sinks no faster than gliderZSpeed.
	void ApplyGliderLift();
	// The lift again after the frame's movement (which adds the frame's gravity), so that the
	// speed holds between frames too; set up at the first tick, after the movement's own step.
	int32 GliderStepId = 0;
};
