#include "Gameplay/VarnockCharacter.h"
#include "Gameplay/VarnockGameMode.h"
#include "Gameplay/WaveManager.h"
#include "Animation/AnimInstance.h"
#include "Engine/World.h"
#include "HAL/IConsoleManager.h"
#include "Kismet/GameplayStatics.h"
#include "Kismet/KismetSystemLibrary.h"
#include "Gameplay/CustomTrace.h"
#include "Gameplay/Enemy.h"
#include "Gameplay/KrobbleBase.h"
#include "Gameplay/LittleDoor.h"
#include "Math/RotationMatrix.h"
#include "TimerManager.h"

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
	constexpr float RespawnMontageBlendOut = 0.01f;
	// The target sweep starts this far ahead of the character.
	constexpr double TargetSearchStartOffset = 40.0;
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
	AddMoneyCommand = IConsoleManager::Get().RegisterConsoleCommand(AddMoneyCommandName, TEXT("Add money to the player"),
		FConsoleCommandDelegate::CreateWeakLambda(this, [this]() { AddMoney(AddMoneyCommandAmount); }), ECVF_Default);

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

	// The glider lift: with the glider effect on (air control at 0.5 or more) the character
	// sinks no faster than gliderZSpeed.
	UCharacterMovementComponent* Movement = GetCharacterMovement();
	if (CharacterState == ECharacterState::Planner && Movement != nullptr && !(GliderAirControl > Movement->AirControl))
	{
		Movement->Velocity.Z = double(FMath::Max(gliderZSpeed, float(Movement->Velocity.Z)));
	}

	if (bIsTurningToTarget)
	{
		RotateToTarget(DeltaSeconds);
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
// Combat: the combo, the target and the turn toward it

void AVarnockCharacter::RequestAttack()
{
	// A request during an attack is dropped, not queued; a spent combo waits for its reset.
	if (CharacterState != ECharacterState::Default || bIsAttacking || mAttackNumber >= mAllAttackMontage.Num())
	{
		return;
	}
	bIsAttacking = true;
	IAttacker::Execute_Attack(this);
}

void AVarnockCharacter::ContinueCombo()
{
	bIsAttacking = false;
}

void AVarnockCharacter::ResetCombo()
{
	bIsAttacking = false;
	mAttackNumber = 0;
}

void AVarnockCharacter::Attack_Implementation()
{
	// Content may raise the attack itself: past the end of the combo (or with no montages at
	// all) there is nothing to play, and nothing else happens either.
	const int32 Index = mAttackNumber;
	if (!mAllAttackMontage.IsValidIndex(Index))
	{
		return;
	}
	mAttackNumber = uint8(Index + 1);
	PlayAnimMontage(mAllAttackMontage[Index], 1.0f, NAME_None);
	OnAttackEvent.Broadcast();

	FindTarget();
	if (AActor* Target = AttackTarget.Get())
	{
		FVector ToTarget = Target->GetActorLocation() - GetActorLocation();
		ToTarget.Z = 0.0;
		TurnStartRotation = GetActorRotation();
		TurnTargetRotation = FRotationMatrix::MakeFromX(ToTarget).Rotator();
		TurnElapsedTime = 0.0f;
		bIsTurningToTarget = true;
	}
}

void AVarnockCharacter::FindTarget()
{
	const FVector Location = GetActorLocation();
	const FVector Forward = GetRootComponent() ? GetActorForwardVector() : FVector::ForwardVector;
	const FVector Start = Location + Forward * TargetSearchStartOffset;
	const FVector End = Start + Forward * double(mTargetFinderDistance);

	TArray<AActor*> Ignored;
	Ignored.Add(this);
	Ignored.Add(MeleeWeapon);
	FCollisionQueryParams Params(FName(TEXT("FindTarget")), true, this);
	Params.AddIgnoredActors(Ignored);

	// First the enemy straight ahead...
	FHitResult Hit;
	UCustomTrace::SphereTrace(this, Start, End, mFinderRadiusInFrontOfCharacter, Hit, Params, ECC_GameTraceChannel7, false);
	if (Hit.bBlockingHit && Cast<AEnemy>(Hit.GetActor()) != nullptr)
	{
		AttackTarget = Hit.GetActor();
		return;
	}

	// ...else the nearest one around; among equal distances the first found.
	TArray<TEnumAsByte<EObjectTypeQuery>> ObjectTypes;
	ObjectTypes.Add(UEngineTypes::ConvertToObjectType(ECC_Pawn));
	TArray<AActor*> Found;
	UKismetSystemLibrary::SphereOverlapActors(this, Location, mFinderRadiusAroundCharacter, ObjectTypes, AEnemy::StaticClass(), Ignored, Found);
	AActor* Nearest = nullptr;
	float NearestDistSquared = 0.0f;
	for (AActor* Candidate : Found)
	{
		if (Candidate == nullptr)
		{
			continue;
		}
		const float DistSquared = float(FVector::DistSquared(Candidate->GetActorLocation(), Location));
		if (Nearest == nullptr || DistSquared < NearestDistSquared)
		{
			Nearest = Candidate;
			NearestDistSquared = DistSquared;
		}
	}
	AttackTarget = Nearest;
}

void AVarnockCharacter::RotateToTarget(float DeltaSeconds)
{
	TurnElapsedTime += DeltaSeconds;
	float Alpha = TurnElapsedTime / TurnDuration;
	// A negative or undefined quotient (no duration) counts as the start of the turn.
	Alpha = FMath::IsNaN(Alpha) ? 0.0f : FMath::Clamp(Alpha, 0.0f, 1.0f);

	// Each axis blends along the shorter way round.
	auto ShortestDelta = [](double From, double To) {
		double Delta = FMath::Fmod(To - From, 360.0);
		if (Delta < 0.0)
		{
			Delta += 360.0;
		}
		if (Delta > 180.0)
		{
			Delta -= 360.0;
		}
		return Delta;
	};
	const FRotator& From = TurnStartRotation;
	const FRotator& To = TurnTargetRotation;
	SetActorRotation(FRotator(From.Pitch + ShortestDelta(From.Pitch, To.Pitch) * Alpha, From.Yaw + ShortestDelta(From.Yaw, To.Yaw) * Alpha,
						 From.Roll + ShortestDelta(From.Roll, To.Roll) * Alpha),
		ETeleportType::None);
	if (Alpha >= 1.0f)
	{
		bIsTurningToTarget = false;
	}
}

// ---------------------------------------------------------------------------------------------
// The attack window: the weapon's box hurts each damageable actor once

void AVarnockCharacter::StartAttackEvent_Implementation()
{
	Super::StartAttackEvent_Implementation();
	if (IsValid(MeleeWeapon))
	{
		if (UBoxComponent* Box = MeleeWeapon->GetCollisionBox())
		{
			Box->OnComponentBeginOverlap.AddUniqueDynamic(this, &AVarnockCharacter::HitSomething);
		}
		MeleeWeapon->ActivateCollision();
		MeleeWeapon->SetWeaponTraceVisibility(true);
	}
}

void AVarnockCharacter::EndAttack_Implementation()
{
	Super::EndAttack_Implementation();
	if (IsValid(MeleeWeapon))
	{
		if (UBoxComponent* Box = MeleeWeapon->GetCollisionBox())
		{
			Box->OnComponentBeginOverlap.RemoveDynamic(this, &AVarnockCharacter::HitSomething);
		}
		MeleeWeapon->DeactivateCollision();
		MeleeWeapon->SetWeaponTraceVisibility(false);
	}
}

void AVarnockCharacter::HitSomething(UPrimitiveComponent* OverlappedComponent, AActor* OtherActor, UPrimitiveComponent* OtherComp,
	int32 OtherBodyIndex, bool bFromSweep, const FHitResult& SweepResult)
{
	// The player's weapon never hurts the objective base or the door.
	if (OtherActor == nullptr || OtherActor == this || OtherActor->IsA<AKrobbleBase>() || OtherActor->IsA<ALittleDoor>())
	{
		return;
	}
	UWorld* World = GetWorld();
	IDamageable* Target = static_cast<IDamageable*>(OtherActor->GetInterfaceAddress(UDamageable::StaticClass()));
	if (World == nullptr || Target == nullptr)
	{
		return;
	}
	if (!bHitSoundPlayed && hitSound != nullptr)
	{
		UGameplayStatics::PlaySoundAtLocation(World, hitSound, OtherActor->GetActorLocation(), FRotator::ZeroRotator, 1.0f, 1.0f, 0.0f, nullptr,
			nullptr, nullptr, nullptr);
		bHitSoundPlayed = true;
	}
	// Several components of one actor, or the same one touched twice, hurt it once per window.
	if (HitActors.Contains(Target))
	{
		return;
	}
	HitActors.Add(Target);
	IDamageable::Execute_DamageMe(OtherActor, powerAttack);
	if (IsValid(MeleeWeapon))
	{
		MeleeWeapon->PaintSplashEffect(OtherActor);
	}
}

// The player's hits come from the weapon's box, not from the notify's sphere.
void AVarnockCharacter::HitDetect_Implementation(FName socketSource, float radius, bool bDrawHitZone)
{
}

// ---------------------------------------------------------------------------------------------
// The weapon

void AVarnockCharacter::SpawnWeapon()
{
	UWorld* World = GetWorld();
	USkeletalMeshComponent* CharacterMesh = GetMesh();
	if (World == nullptr || CharacterMesh == nullptr)
	{
		return;
	}
	// A second call gives a second weapon; the first one stays where it is.
	const FVector WeaponLocation = CharacterMesh->GetSocketLocation(SocketNameToAttachWeapon);
	const FRotator WeaponRotation = CharacterMesh->GetSocketRotation(SocketNameToAttachWeapon);
	UClass* WeaponClass = MeleeWeaponModel.Get();
	MeleeWeapon = WeaponClass && WeaponClass->IsChildOf(AMeleeWeapon::StaticClass())
		? Cast<AMeleeWeapon>(World->SpawnActor(WeaponClass, &WeaponLocation, &WeaponRotation))
		: nullptr;
	if (MeleeWeapon != nullptr)
	{
		MeleeWeapon->AttachToComponent(CharacterMesh, FAttachmentTransformRules::KeepWorldTransform, SocketNameToAttachWeapon);
	}

	if (PaintSprayMesh != nullptr)
	{
		PaintSprayMesh->SetWorldLocationAndRotation(CharacterMesh->GetSocketLocation(SocketNameToAttachPaintSprayMesh),
			CharacterMesh->GetSocketRotation(SocketNameToAttachPaintSprayMesh), false, nullptr, ETeleportType::None);
		PaintSprayMesh->AttachToComponent(CharacterMesh, FAttachmentTransformRules::KeepWorldTransform, SocketNameToAttachPaintSprayMesh);
	}
}

void AVarnockCharacter::HideWeapon(const bool SetHiden)
{
	if (IsValid(MeleeWeapon))
	{
		MeleeWeapon->HideWeaponBlade(SetHiden);
	}
}

// ---------------------------------------------------------------------------------------------
// Respawn and the wave-end heal

void AVarnockCharacter::RespawnPlayer()
{
	// The state goes back to the ground without a broadcast. The state handler does not run, so
	// what it would have done on the way back to the ground is done here: after a death in the
	// air the blade is shown again and the glider sound faded out.
	const bool bWasOnTheGround = CharacterState == ECharacterState::Default;
	CharacterState = ECharacterState::Default;
	if (!bWasOnTheGround)
	{
		if (IsValid(MeleeWeapon))
		{
			MeleeWeapon->HideWeaponBlade(false);
		}
		if (IsValid(PlannerAudioCPP))
		{
			PlannerAudioCPP->FadeOut(PlannerSoundFadeOut, 0.0f, EAudioFaderCurve::Linear);
		}
	}

	if (UCharacterMovementComponent* Movement = GetCharacterMovement())
	{
		Movement->Velocity = FVector::ZeroVector;
	}
	IDamageable::Execute_HealMe(this, IDamageable::Execute_GetHPMax(this));
	bIsAttacking = false;
	mAttackNumber = 0;

	// A second respawn within the delay starts the delay again.
	if (UWorld* World = GetWorld())
	{
		World->GetTimerManager().SetTimer(RespawnAnimTimerHandle, this, &AVarnockCharacter::PlayRespawnAnim, 1.0f, false, mTimerToStartRespawnAnimation);
	}
}

void AVarnockCharacter::PlayRespawnAnim()
{
	UAnimInstance* AnimInstance = GetMesh() ? GetMesh()->GetAnimInstance() : nullptr;
	if (AnimInstance == nullptr)
	{
		return;
	}
	AnimInstance->StopAllMontages(RespawnMontageBlendOut);
	for (UAnimMontage* Montage : mDeathMontages)
	{
		AnimInstance->Montage_Play(Montage, 1.0f, EMontagePlayReturnType::MontageLength, 0.0f, true);
	}
}

void AVarnockCharacter::OnEndWaveDelegate()
{
	IDamageable::Execute_HealMe(this, MaxHp);
}
