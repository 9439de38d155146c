#include "Gameplay/VarnockCharacter.h"
#include "Gameplay/VarnockGameMode.h"
#include "Gameplay/WaveManager.h"
#include "Animation/AnimInstance.h"
#include "Engine/World.h"
#include "Gameplay/ActorConsoleCommand.h"
#include "HAL/IConsoleManager.h"
#include "Kismet/GameplayStatics.h"

#include <limits>

namespace
{
	const TCHAR* const AddMoneyCommandName = TEXT("AddMoney");
	constexpr int32 AddMoneyCommandAmount = 500;
	// Air control without the glider effect; the glider effect raises it to 1.
	constexpr float DefaultAirControl = 0.35f;
	// Air control from which the glider lifts the character.
	constexpr float GliderAirControl = 0.5f;
	constexpr float PlannerSoundFadeOut = 0.1f;
	constexpr float InAirMontageBlendOut = 0.3f;
}

AVarnockCharacter::AVarnockCharacter()
{
	PrimaryActorTick.bCanEverTick = true;

	GetCapsuleComponent()->InitCapsuleSize(42.0f, 96.0f);

	bUseControllerRotationPitch = false;
	bUseControllerRotationYaw = false;
	bUseControllerRotationRoll = false;

	UCharacterMovementComponent* Movement = GetCharacterMovement();
	Movement->bOrientRotationToMovement = true;
	Movement->RotationRate = FRotator(0.0f, 500.0f, 0.0f);
	Movement->JumpZVelocity = 700.0f;
	Movement->AirControl = DefaultAirControl;
	Movement->MaxWalkSpeed = 500.0f;
	Movement->MinAnalogWalkSpeed = 20.0f;
	Movement->BrakingDecelerationWalking = 2000.0f;

	CameraBoom = CreateDefaultSubobject<USpringArmComponent>(TEXT("CameraBoom"));
	CameraBoom->SetupAttachment(RootComponent);
	CameraBoom->TargetArmLength = 400.0f;
	CameraBoom->bUsePawnControlRotation = true;

	FollowCamera = CreateDefaultSubobject<UCameraComponent>(TEXT("FollowCamera"));
	FollowCamera->SetupAttachment(CameraBoom, USpringArmComponent::SocketName);
	FollowCamera->bUsePawnControlRotation = false;

	ConstructionComponent = CreateDefaultSubobject<UConstructionComponent>(TEXT("ConstructionComponent"));
	CameraTransitionComponent = CreateDefaultSubobject<UCameraTransitionComponent>(TEXT("CameraTransitionComponent"));
	// Attached to a hand socket when the weapon is spawned.
	PaintSprayMesh = CreateDefaultSubobject<UStaticMeshComponent>(TEXT("PaintSprayMesh"));

	LandedDelegate.AddUniqueDynamic(this, &AVarnockCharacter::OnLandedEvent);
	MovementModeChangedDelegate.AddUniqueDynamic(this, &AVarnockCharacter::OnMovementModeModification);

	PlannerAudioCPP = CreateDefaultSubobject<UAudioComponent>(TEXT("AudioPlannerCPP"));
}

void AVarnockCharacter::BeginPlay()
{
	Super::BeginPlay();

	UWorld* World = GetWorld();
	if (AVarnockGameMode* GameMode = World ? Cast<AVarnockGameMode>(World->GetAuthGameMode()) : nullptr)
	{
		GameMode->OnRespawnPlayer.AddUniqueDynamic(this, &AVarnockCharacter::RespawnPlayer);
	}

	// The command holds this character weakly and goes with it at EndPlay. A name already
	// taken (another living character's) gives no command, and then nothing is unregistered.
	AddMoneyCommand = RegisterActorConsoleCommand(this, AddMoneyCommandName, TEXT("Add money to the player"),
		[](AVarnockCharacter& Character) { Character.AddMoney(AddMoneyCommandAmount); });

	CharacterState = ECharacterState::Default;
	OnCharacterStateChanged.AddUniqueDynamic(this, &AVarnockCharacter::OnChangingState);

	if (AWaveManager* WaveManager = Cast<AWaveManager>(UGameplayStatics::GetActorOfClass(this, AWaveManager::StaticClass())))
	{
		WaveManager->OnWaveEnded.AddUniqueDynamic(this, &AVarnockCharacter::OnEndWaveDelegate);
	}
}

void AVarnockCharacter::EndPlay(const EEndPlayReason::Type EndPlayReason)
{
	if (AddMoneyCommand != nullptr)
	{
		IConsoleManager::Get().UnregisterConsoleObject(AddMoneyCommand);
		AddMoneyCommand = nullptr;
	}
	if (UWorld* World = GetWorld(); World != nullptr && GliderStepId != 0)
	{
		World->RemoveMovementStep(GliderStepId);
	}
	GliderStepId = 0;
	Super::EndPlay(EndPlayReason);
}

void AVarnockCharacter::SetupPlayerInputComponent(UInputComponent* PlayerInputComponent)
{
	// The player controller binds the input.
}

// ---------------------------------------------------------------------------------------------
// Money

void AVarnockCharacter::AddMoney(int32 Amount)
{
	const int64 Sum = int64(Money) + int64(Amount);
	Money = int32(FMath::Clamp(Sum, int64(std::numeric_limits<int32>::min()), int64(std::numeric_limits<int32>::max())));
	OnMoneyChanged.Broadcast(uint32(Money));
}

void AVarnockCharacter::SetMoney(int32 Amount)
{
	Money = Amount;
	OnMoneyChanged.Broadcast(uint32(Money));
}

bool AVarnockCharacter::CanBuy(int32 Amount) const
{
	return Money >= Amount;
}

int32 AVarnockCharacter::GetMoney() const
{
	return Money;
}

UHudWidget* AVarnockCharacter::GetHUDWidget() const
{
	UWorld* World = GetWorld();
	AVarnockGameMode* GameMode = World ? Cast<AVarnockGameMode>(World->GetAuthGameMode()) : nullptr;
	return GameMode ? GameMode->GetHUD() : nullptr;
}

// ---------------------------------------------------------------------------------------------
// Movement states and glider

void AVarnockCharacter::ChangeCharacterState(const ECharacterState DesiredState)
{
	if (DesiredState == CharacterState)
	{
		return;
	}
	const ECharacterState OldState = CharacterState;
	CharacterState = DesiredState;
	OnCharacterStateChanged.Broadcast(OldState, DesiredState);
}

void AVarnockCharacter::OnMovementModeModification(ACharacter* Character, EMovementMode PrevMovementMode, uint8 PreviousCustomMode)
{
	const UCharacterMovementComponent* Movement = GetCharacterMovement();
	if (Movement != nullptr && Movement->IsFalling() && CharacterState != ECharacterState::InAir)
	{
		ChangeCharacterState(ECharacterState::InAir);
	}
}

void AVarnockCharacter::OnLandedEvent(const FHitResult& hit)
{
	if (PaintSprayMesh != nullptr)
	{
		PaintSprayMesh->SetVisibility(false, false);
	}
	ChangeCharacterState(ECharacterState::Default);
}

void AVarnockCharacter::TogglePlanner()
{
	switch (CharacterState)
	{
	case ECharacterState::InAir:
		ChangeCharacterState(ECharacterState::Planner);
		break;
	case ECharacterState::Planner:
		ChangeCharacterState(ECharacterState::InAir);
		break;
	case ECharacterState::Default:
		break;
	default:
		ChangeCharacterState(ECharacterState::Default);
		break;
	}
}

void AVarnockCharacter::OnChangingState(ECharacterState OldState, ECharacterState NewState)
{
	switch (NewState)
	{
	case ECharacterState::Default:
		if (IsValid(MeleeWeapon))
		{
			MeleeWeapon->HideWeaponBlade(false);
		}
		if (IsValid(PlannerAudioCPP))
		{
			PlannerAudioCPP->FadeOut(PlannerSoundFadeOut, 0.0f, EAudioFaderCurve::Linear);
		}
		break;
	case ECharacterState::InAir:
		if (IsValid(MeleeWeapon))
		{
			MeleeWeapon->HideWeaponBlade(true);
		}
		if (UAnimInstance* AnimInstance = GetMesh() ? GetMesh()->GetAnimInstance() : nullptr)
		{
			AnimInstance->StopAllMontages(InAirMontageBlendOut);
		}
		// Entering the air resets the combo.
		bIsAttacking = false;
		mAttackNumber = 0;
		if (IsValid(PlannerAudioCPP))
		{
			PlannerAudioCPP->FadeOut(PlannerSoundFadeOut, 0.0f, EAudioFaderCurve::Linear);
		}
		break;
	case ECharacterState::Planner:
		// The glider sound is started by content.
		if (IsValid(MeleeWeapon))
		{
			MeleeWeapon->HideWeaponBlade(true);
		}
		break;
	case ECharacterState::NONE:
		break;
	}
}

void AVarnockCharacter::PlannerEffect(const bool activateEffect)
{
	if (UCharacterMovementComponent* Movement = GetCharacterMovement())
	{
		Movement->AirControl = activateEffect ? 1.0f : DefaultAirControl;
	}
	OnGliderActivationChanged.Broadcast(activateEffect);
}

void AVarnockCharacter::Tick(float DeltaSeconds)
{
	Super::Tick(DeltaSeconds);

	ApplyGliderLift();
	UWorld* World = GetWorld();
	if (GliderStepId == 0 && World != nullptr)
	{
		TWeakObjectPtr<AVarnockCharacter> WeakThis(this);
		GliderStepId = World->AddMovementStep([WeakThis](float) {
			AVarnockCharacter* Self = WeakThis.Get();
			if (Self == nullptr)
			{
				return false;
			}
			Self->ApplyGliderLift();
			return true;
		});
	}

	if (bIsTurningToTarget)
	{
		RotateToTarget(DeltaSeconds);
	}
}

void AVarnockCharacter::ApplyGliderLift()
{
	// With the glider effect on (air control at 0.5 or more) the character sinks no faster than
	// gliderZSpeed.
	UCharacterMovementComponent* Movement = GetCharacterMovement();
	if (CharacterState == ECharacterState::Planner && Movement != nullptr && !(GliderAirControl > Movement->AirControl))
	{
		Movement->Velocity.Z = double(FMath::Max(gliderZSpeed, float(Movement->Velocity.Z)));
	}
}

void AVarnockCharacter::Jump()
{
	Super::Jump();
	OnJumpingEvent.Broadcast();
}

void AVarnockCharacter::FellOutOfWorld(const UDamageType& dmgType)
{
	// The character is not destroyed: its death event lets content respawn it.
	IDamageable::Execute_Death(this);
}

// ---------------------------------------------------------------------------------------------
// Combat, weapon and respawn: they come with the melee combat.

void AVarnockCharacter::RequestAttack()
{
}

void AVarnockCharacter::ContinueCombo()
{
}

void AVarnockCharacter::ResetCombo()
{
}

void AVarnockCharacter::SpawnWeapon()
{
}

void AVarnockCharacter::HideWeapon(const bool SetHiden)
{
}

void AVarnockCharacter::PlayRespawnAnim()
{
}

void AVarnockCharacter::RespawnPlayer()
{
}

void AVarnockCharacter::HitSomething(UPrimitiveComponent* OverlappedComponent, AActor* OtherActor, UPrimitiveComponent* OtherComp,
	int32 OtherBodyIndex, bool bFromSweep, const FHitResult& SweepResult)
{
}

void AVarnockCharacter::OnEndWaveDelegate()
{
}

void AVarnockCharacter::FindTarget()
{
}

void AVarnockCharacter::RotateToTarget(float DeltaSeconds)
{
}

void AVarnockCharacter::Attack_Implementation()
{
}

void AVarnockCharacter::StartAttackEvent_Implementation()
{
}

void AVarnockCharacter::EndAttack_Implementation()
{
}

// The player's hits come from the weapon's box, not from the notify's sphere.
void AVarnockCharacter::HitDetect_Implementation(FName socketSource, float radius, bool bDrawHitZone)
{
}
