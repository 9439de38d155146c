/*
 * Lets player 0 take over a turret, aim and fire it, and go back to the character. BeginPlay adds
 * the key mapping and binds the three actions on the turret's own input component, so one press
 * can reach several turrets; the handlers therefore look at the controller's pawn, or at the
 * reach, to decide whether the key is theirs. ToggleControl hands the player over through the
 * character's camera transition and keeps the character in TakenFrom for the way back. Aim feeds
 * the control rotation, along which Fire then picks its target.
 */
#include "TurretControlComponent.h"
#include "Behaviour.h"
#include "Construction/Base_Turret.h"
#include "Construction/ConstructionComponent.h"
#include "Gameplay/CameraTransitionComponent.h"
#include "Gameplay/Enemy.h"
#include "Gameplay/VarnockCharacter.h"
#include "Gameplay/VarnockGameMode.h"
#include "EngineUtils.h"
#include "EnhancedInputComponent.h"
#include "EnhancedInputSubsystems.h"
#include "Engine/World.h"
#include "GameFramework/PlayerController.h"
#include "Kismet/GameplayStatics.h"

#include <algorithm>
#include <cmath>

namespace
{
	// Shots come no faster than this, whatever the level's reload time.
	constexpr double ShortestReload = 0.05;

	// Hides or shows the mesh alone: the false leaves components attached to it with their own
	// visibility, and the character stays in the level.
	void ShowHero(AVarnockCharacter* Hero, bool bShow)
	{
		if (USceneComponent* Mesh = Hero->GetMesh())
		{
			Mesh->SetVisibility(bShow, false);
		}
	}
}

ABase_Turret* UTurretControlComponent::GetTurret() const
{
	return Cast<ABase_Turret>(GetOwner());
}

// Null while the controller's input is off, which makes ToggleControl, Aim and Fire ignore their
// keys then.
APlayerController* UTurretControlComponent::PlayerInControl() const
{
	APlayerController* Controller = UGameplayStatics::GetPlayerController(this, 0);
	return Controller != nullptr && Controller->InputEnabled() ? Controller : nullptr;
}

void UTurretControlComponent::BeginPlay()
{
	Super::BeginPlay();
	ABase_Turret* Turret = GetTurret();
	APlayerController* Controller = UGameplayStatics::GetPlayerController(this, 0);
	if (Turret == nullptr || Controller == nullptr)
	{
		return;
	}
	if (UEnhancedInputLocalPlayerSubsystem* Inputs = PlayerInputs(this))
	{
		Inputs->AddMappingContext(ControlMappingContext, ControlMappingPriority);
	}
	// Must come before the bindings: enabling input is what creates the turret's input component.
	Turret->EnableInput(Controller);
	UEnhancedInputComponent* Input = Cast<UEnhancedInputComponent>(Turret->InputComponent.Get());
	if (Input == nullptr)
	{
		return;
	}
	// The bindings belong to the turret's input component, not to this one, so they hold it weakly
	// and do nothing once it is gone.
	const TWeakObjectPtr<UTurretControlComponent> Weak(this);
	Input->BindActionValueLambda(ControlAction, ETriggerEvent::Triggered, [Weak](const FInputActionValue&) {
		if (UTurretControlComponent* Alive = Weak.Get())
		{
			Alive->ToggleControl();
		}
	});
	Input->BindActionValueLambda(AimAction, ETriggerEvent::Triggered, [Weak](const FInputActionValue& Value) {
		if (UTurretControlComponent* Alive = Weak.Get())
		{
			Alive->Aim(Value.Get<FVector2D>());
		}
	});
	Input->BindActionValueLambda(FireAction, ETriggerEvent::Triggered, [Weak](const FInputActionValue&) {
		if (UTurretControlComponent* Alive = Weak.Get())
		{
			Alive->Fire();
		}
	});
}

void UTurretControlComponent::EndPlay(const EEndPlayReason::Type EndPlayReason)
{
	// The keys are the level's and go with it. A turret demolished or upgraded leaves them to
	// the turrets still standing, and the last one takes them along.
	UEnhancedInputLocalPlayerSubsystem* Inputs = PlayerInputs(this);
	if (Inputs != nullptr && (EndPlayReason != EEndPlayReason::Destroyed || !AnotherTurretStands()))
	{
		Inputs->RemoveMappingContext(ControlMappingContext);
	}
	Super::EndPlay(EndPlayReason);
}

bool UTurretControlComponent::AnotherTurretStands() const
{
	for (TActorIterator<ABase_Turret> It(GetWorld()); It; ++It)
	{
		// The turret that is ending play must not count itself, nor others on their way out, or
		// the mapping would outlast the last turret.
		if (*It != GetOwner() && IsValid(*It) && !It->IsActorBeingDestroyed() && It->FindComponentByClass<UTurretControlComponent>() != nullptr)
		{
			return true;
		}
	}
	return false;
}

// Every turret asked runs the same search, so one press is taken up by a single turret. With
// turrets at 120 and 200 units, both with a reach of 300, only the one at 120 answers true. Height
// is ignored, and at equal distances the first one found wins.
bool UTurretControlComponent::IsInReachOf(AVarnockCharacter* Hero) const
{
	// This turret, when it is the nearest of those whose reach holds the character.
	const ABase_Turret* Nearest = nullptr;
	double NearestDistance = 0.0;
	for (TActorIterator<ABase_Turret> It(Hero->GetWorld()); It; ++It)
	{
		const UTurretControlComponent* Control = It->FindComponentByClass<UTurretControlComponent>();
		const double Distance = FVector::Dist2D(Hero->GetActorLocation(), It->GetActorLocation());
		if (IsValid(*It) && Control != nullptr && Distance <= double(Control->ControlReach) && (Nearest == nullptr || Distance < NearestDistance))
		{
			Nearest = *It;
			NearestDistance = Distance;
		}
	}
	return Nearest != nullptr && Nearest == GetTurret();
}

void UTurretControlComponent::ToggleControl()
{
	ABase_Turret* Turret = GetTurret();
	APlayerController* Controller = PlayerInControl();
	if (Turret == nullptr || Controller == nullptr)
	{
		return;
	}
	if (Controller->GetPawn() == Turret)
	{
		AVarnockCharacter* Hero = TakenFrom.Get();
		if (Hero == nullptr)
		{
			// Not taken through the key (or that character is gone): the level's player character.
			const AVarnockGameMode* GameMode = Cast<AVarnockGameMode>(GetWorld()->GetAuthGameMode());
			Hero = GameMode != nullptr ? Cast<AVarnockCharacter>(GameMode->playerCharacter) : nullptr;
		}
		UCameraTransitionComponent* Transition = Hero != nullptr ? Hero->GetCameraTransitionComponent() : nullptr;
		// The character is shown only if the transition is accepted; otherwise the player is still
		// in the turret and can press again.
		if (Transition != nullptr && Transition->DoTransitionToPawn(Hero, HandOverSeconds, true, false))
		{
			ShowHero(Hero, true);
		}
		return;
	}
	AVarnockCharacter* Hero = Cast<AVarnockCharacter>(Controller->GetPawn());
	UCameraTransitionComponent* Transition = Hero != nullptr ? Hero->GetCameraTransitionComponent() : nullptr;
	// The order matters: the transition is the last test because calling it starts the move. If it
	// is refused, construction mode, the mesh and TakenFrom stay untouched.
	if (Transition == nullptr || !IsInReachOf(Hero) || !Transition->DoTransitionToPawn(Turret, HandOverSeconds, true, false))
	{
		return;
	}
	if (UConstructionComponent* Construction = Hero->GetConstructionComponent(); Construction != nullptr && Construction->bIsConstructionModeActive)
	{
		Construction->DeactivateConstructionMode();
	}
	ShowHero(Hero, false);
	TakenFrom = Hero;
}

void UTurretControlComponent::Aim(const FVector2D& Axes)
{
	ABase_Turret* Turret = GetTurret();
	APlayerController* Controller = PlayerInControl();
	if (Turret == nullptr || Controller == nullptr || Controller->GetPawn() != Turret)
	{
		return;
	}
	Controller->AddYawInput(float(Axes.X));
	Controller->AddPitchInput(float(Axes.Y));
	// The look input reaches the control rotation at the end of this input step; the turret
	// turns with it now.
	const double Yaw = Controller->GetControlRotation().Yaw + Controller->RotationInput.Yaw;
	// Only the yaw turns the turret, which stays level; the pitch lives on in the control
	// rotation, where Fire reads it.
	Turret->SetActorRotation(FRotator(0.0, Yaw, 0.0));
}

void UTurretControlComponent::Fire()
{
	ABase_Turret* Turret = GetTurret();
	APlayerController* Controller = PlayerInControl();
	UWorld* World = GetWorld();
	if (Turret == nullptr || Controller == nullptr || Controller->GetPawn() != Turret || World == nullptr)
	{
		return;
	}
	const double Now = World->GetTimeSeconds();
	if (Now - LastShotTime < std::max(double(Turret->DamageOrTime), ShortestReload))
	{
		return;
	}
	// Set before a target is sought, so a shot that hits nobody costs the reload too. With a
	// DamageOrTime of 2, a shot at 10.0 seconds blocks the next until 12.0.
	LastShotTime = Now;

	const FVector Sight = Controller->GetControlRotation().Vector();
	const FBoxSphereBounds Area = Turret->Area != nullptr ? Turret->Area->Bounds : FBoxSphereBounds(Turret->GetActorLocation(), FVector::ZeroVector, 0.0);
	AEnemy* Target = nullptr;
	// A larger cosine is a smaller angle, so starting at the cone's edge rejects whatever lies
	// outside it. For a 15 degree cone the start is about 0.966; an enemy 10 degrees off (0.985)
	// is taken, then replaced by one 5 degrees off (0.996).
	double BestCosine = std::cos(double(AimCone) * 3.14159265358979323846 / 180.0);
	for (const TWeakObjectPtr<AEnemy>& Seen : ActorsThisFrame<AEnemy>(World))
	{
		AEnemy* Enemy = Seen.Get();
		if (!IsAlive(Enemy) || !IsInBox(Area, Enemy->GetActorLocation()))
		{
			continue;
		}
		// Unit length makes the dot product with Sight the cosine itself, so distance has no say
		// in the choice.
		const FVector ToEnemy = (Enemy->GetActorLocation() - Turret->GetActorLocation()).GetSafeNormal();
		const double Cosine = ToEnemy.X * Sight.X + ToEnemy.Y * Sight.Y + ToEnemy.Z * Sight.Z;
		if (Cosine >= BestCosine)
		{
			Target = Enemy;
			BestCosine = Cosine;
		}
	}
	if (Target != nullptr)
	{
		IDamageable::Execute_DamageMe(Target, ShotDamage);
	}
}
