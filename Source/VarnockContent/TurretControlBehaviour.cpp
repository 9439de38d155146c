#include "Behaviour.h"
#include "Construction/Base_Turret.h"
#include "Construction/ConstructionComponent.h"
#include "Gameplay/CameraTransitionComponent.h"
#include "Gameplay/Damageable.h"
#include "Gameplay/Enemy.h"
#include "Gameplay/VarnockCharacter.h"
#include "EngineUtils.h"
#include "EnhancedInputComponent.h"
#include "EnhancedInputSubsystems.h"
#include "InputAction.h"
#include "InputMappingContext.h"
#include "Engine/LocalPlayer.h"
#include "Engine/World.h"
#include "GameFramework/PlayerController.h"
#include "Kismet/GameplayStatics.h"

#include <cmath>

// Taking control of a turret (the turret blueprints begin play with this):
// - on foot, the control key hands the player to the nearest of the turrets within reach: the
//   view moves to it through the character's camera transition and the player possesses it at
//   the end; the character puts construction mode away and stays behind, out of sight, until the
//   player comes back;
// - in the turret, looking turns it, the fire key shoots the living enemy in the detection area
//   nearest to the line of sight (within a narrow cone), at most once per reload time (the
//   level's DamageOrTime); the turret does not aim by itself meanwhile;
// - the control key again hands the player back to the character the same way.
// The keys reach every turret through its own input component, so each turret checks whether the
// key is for it.
namespace
{
	const TCHAR* const ControlContextPath = TEXT("/Game/Input/IMC_TurretControl");
	const TCHAR* const ControlActionPath = TEXT("/Game/Input/IA_ControlTurret");
	const TCHAR* const AimActionPath = TEXT("/Game/Input/IA_TurretAim");
	const TCHAR* const FireActionPath = TEXT("/Game/Input/IA_TurretFire");
	constexpr int32 ControlPriority = 1;

	// How near (on the ground) the character must stand to a turret to take it.
	constexpr double ControlReach = 300.0;
	// The camera's move to the turret and back.
	constexpr float HandOverSeconds = 1.0f;
	// How far off the line of sight an enemy may stand and still be hit, in degrees.
	constexpr double AimCone = 15.0;
	constexpr int32 ShotDamage = 35;
	constexpr double ShortestReload = 0.05;

	// When each turret last fired under the player's hand (game time of its world).
	TArray<TPair<TWeakObjectPtr<ABase_Turret>, double>> LastShots;

	double* LastShotOf(ABase_Turret* Turret)
	{
		LastShots.RemoveAll([](const TPair<TWeakObjectPtr<ABase_Turret>, double>& Entry) { return !Entry.Key.IsValid(); });
		for (TPair<TWeakObjectPtr<ABase_Turret>, double>& Entry : LastShots)
		{
			if (Entry.Key.Get() == Turret)
			{
				return &Entry.Value;
			}
		}
		return nullptr;
	}

	double GroundDistance(const AActor* A, const AActor* B)
	{
		const FVector D = B->GetActorLocation() - A->GetActorLocation();
		return std::sqrt(D.X * D.X + D.Y * D.Y);
	}

	AVarnockCharacter* FindHero(UWorld* World)
	{
		for (TActorIterator<AVarnockCharacter> It(World); It; ++It)
		{
			if (IsValid(*It))
			{
				return *It;
			}
		}
		return nullptr;
	}

	// The turret nearest to the character within reach, or none.
	ABase_Turret* TurretInReach(AVarnockCharacter* Hero)
	{
		ABase_Turret* Nearest = nullptr;
		double NearestDistance = ControlReach;
		for (TActorIterator<ABase_Turret> It(Hero->GetWorld()); It; ++It)
		{
			const double Distance = GroundDistance(Hero, *It);
			if (IsValid(*It) && Distance <= NearestDistance)
			{
				Nearest = *It;
				NearestDistance = Distance;
			}
		}
		return Nearest;
	}

	void ShowHero(AVarnockCharacter* Hero, bool bShow)
	{
		if (USceneComponent* Mesh = Hero->GetMesh())
		{
			Mesh->SetVisibility(bShow, false);
		}
	}

	// Player 0's controller while the player has control (not during a cutscene), else none.
	APlayerController* PlayerInControl(ABase_Turret* Turret)
	{
		APlayerController* Controller = UGameplayStatics::GetPlayerController(Turret, 0);
		return Controller != nullptr && Controller->InputEnabled() ? Controller : nullptr;
	}

	void ToggleControl(ABase_Turret* Turret)
	{
		APlayerController* Controller = PlayerInControl(Turret);
		if (Controller == nullptr)
		{
			return;
		}
		if (Controller->GetPawn() == Turret)
		{
			AVarnockCharacter* Hero = FindHero(Turret->GetWorld());
			UCameraTransitionComponent* Transition = Hero != nullptr ? Hero->GetCameraTransitionComponent() : nullptr;
			if (Transition != nullptr && Transition->DoTransitionToPawn(Hero, HandOverSeconds, true, false))
			{
				ShowHero(Hero, true);
			}
			return;
		}
		AVarnockCharacter* Hero = Cast<AVarnockCharacter>(Controller->GetPawn());
		UCameraTransitionComponent* Transition = Hero != nullptr ? Hero->GetCameraTransitionComponent() : nullptr;
		if (Transition == nullptr || TurretInReach(Hero) != Turret || !Transition->DoTransitionToPawn(Turret, HandOverSeconds, true, false))
		{
			return;
		}
		if (UConstructionComponent* Construction = Hero->GetConstructionComponent(); Construction != nullptr && Construction->bIsConstructionModeActive)
		{
			Construction->DeactivateConstructionMode();
		}
		ShowHero(Hero, false);
	}

	void Aim(ABase_Turret* Turret, const FVector2D& Axes)
	{
		APlayerController* Controller = PlayerInControl(Turret);
		if (Controller == nullptr || Controller->GetPawn() != Turret)
		{
			return;
		}
		Controller->AddYawInput(float(Axes.X));
		Controller->AddPitchInput(float(Axes.Y));
		// The look input reaches the control rotation at the end of this input step; the turret
		// turns with it now.
		const double Yaw = Controller->GetControlRotation().Yaw + Controller->RotationInput.Yaw;
		Turret->SetActorRotation(FRotator(0.0, Yaw, 0.0));
	}

	void Fire(ABase_Turret* Turret)
	{
		APlayerController* Controller = PlayerInControl(Turret);
		UWorld* World = Turret->GetWorld();
		if (Controller == nullptr || Controller->GetPawn() != Turret || World == nullptr)
		{
			return;
		}
		const double Now = World->GetTimeSeconds();
		const double Reload = std::max(double(Turret->DamageOrTime), ShortestReload);
		double* LastShot = LastShotOf(Turret);
		if (LastShot != nullptr && Now - *LastShot < Reload)
		{
			return;
		}
		if (LastShot != nullptr)
		{
			*LastShot = Now;
		}
		else
		{
			LastShots.Add(TPair<TWeakObjectPtr<ABase_Turret>, double>(Turret, Now));
		}

		const FVector Sight = Controller->GetControlRotation().Vector();
		const double MinCosine = std::cos(AimCone * 3.14159265358979323846 / 180.0);
		const FBoxSphereBounds Area = Turret->Area != nullptr ? Turret->Area->Bounds : FBoxSphereBounds(Turret->GetActorLocation(), FVector::ZeroVector, 0.0);
		AEnemy* Target = nullptr;
		double BestCosine = MinCosine;
		for (TActorIterator<AEnemy> It(World); It; ++It)
		{
			AEnemy* Enemy = *It;
			if (!IsValid(Enemy) || !IDamageable::Execute_GetIsAlive(Enemy))
			{
				continue;
			}
			const FVector InArea = Enemy->GetActorLocation() - Area.Origin;
			if (std::abs(InArea.X) > Area.BoxExtent.X || std::abs(InArea.Y) > Area.BoxExtent.Y || std::abs(InArea.Z) > Area.BoxExtent.Z)
			{
				continue;
			}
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

	void Start(UObject* Self, void*)
	{
		ABase_Turret* Turret = Cast<ABase_Turret>(Self);
		APlayerController* Controller = Turret != nullptr ? UGameplayStatics::GetPlayerController(Turret, 0) : nullptr;
		if (Controller == nullptr)
		{
			return;
		}
		if (UEnhancedInputLocalPlayerSubsystem* Inputs = ULocalPlayer::GetSubsystem<UEnhancedInputLocalPlayerSubsystem>(Controller->GetLocalPlayer()))
		{
			Inputs->AddMappingContext(LoadObject<UInputMappingContext>(nullptr, ControlContextPath), ControlPriority);
		}
		Turret->EnableInput(Controller);
		UEnhancedInputComponent* Input = Cast<UEnhancedInputComponent>(Turret->InputComponent.Get());
		if (Input == nullptr)
		{
			return;
		}
		const TWeakObjectPtr<ABase_Turret> Weak(Turret);
		Input->BindActionValueLambda(LoadObject<UInputAction>(nullptr, ControlActionPath), ETriggerEvent::Triggered, [Weak](const FInputActionValue&) {
			if (ABase_Turret* Alive = Weak.Get())
			{
				ToggleControl(Alive);
			}
		});
		Input->BindActionValueLambda(LoadObject<UInputAction>(nullptr, AimActionPath), ETriggerEvent::Triggered, [Weak](const FInputActionValue& Value) {
			if (ABase_Turret* Alive = Weak.Get())
			{
				Aim(Alive, Value.Get<FVector2D>());
			}
		});
		Input->BindActionValueLambda(LoadObject<UInputAction>(nullptr, FireActionPath), ETriggerEvent::Triggered, [Weak](const FInputActionValue&) {
			if (ABase_Turret* Alive = Weak.Get())
			{
				Fire(Alive);
			}
		});
	}

	FBehaviourRegistrar Register(TEXT("TurretControlStart"), &Start);
}
