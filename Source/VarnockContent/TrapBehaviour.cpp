#include "Behaviour.h"
#include "Construction/Base_Trap.h"
#include "Construction/Base_Turret.h"
#include "Gameplay/Enemy.h"
#include "TurretControlComponent.h"
#include "Engine/World.h"

// What the traps do to enemies, by the stats of their level (DamageOrTime):
// - spikes hurt every enemy standing on their footprint by DamageOrTime once a second;
// - a dart wall hurts every enemy in the lane in front of its wall by DamageOrTime once a second;
// - a cannon turret fires every DamageOrTime seconds at the living enemy nearest to it inside
//   its detection area, unless the player controls it; a shot hurts by the ShotDamage of the
//   turret's control (the player's shots hurt as much).
// Traps tick for these only: their blueprints turn their tick on.
namespace
{
	constexpr float SpikePeriod = 1.0f;
	constexpr float DartPeriod = 1.0f;
	// How far the darts fly in front of the wall, and the half-width of their lane: the darts
	// sweep about as much of the wall as a level's wall offers, so that an enemy walking along it
	// is under them for most of a second.
	constexpr double DartRange = 500.0;
	constexpr double DartHalfWidth = 200.0;
	// How high above or below its footprint an enemy still stands on a ground trap.
	constexpr double SpikeHeight = 120.0;

	// The living enemies, gathered first: a blow may kill, and a death changes the world.
	TArray<AEnemy*> LivingEnemies(UWorld* World)
	{
		TArray<AEnemy*> Out;
		for (const TWeakObjectPtr<AEnemy>& Enemy : ActorsThisFrame<AEnemy>(World))
		{
			if (IsAlive(Enemy.Get()))
			{
				Out.Add(Enemy.Get());
			}
		}
		return Out;
	}

	float TickDelta(void* Parms)
	{
		return static_cast<FTickParms*>(Parms)->DeltaSeconds;
	}

	void Spikes(UObject* Self, void* Parms)
	{
		ABase_Trap* Trap = Cast<ABase_Trap>(Self);
		UWorld* World = Trap ? Trap->GetWorld() : nullptr;
		if (World == nullptr || !BlowFalls(World, SpikePeriod, TickDelta(Parms)))
		{
			return;
		}
		const FBoxSphereBounds Footprint = Trap->BoundsMesh ? Trap->BoundsMesh->Bounds : FBoxSphereBounds(Trap->GetActorLocation(), FVector(50, 50, 5), 0.0);
		for (AEnemy* Enemy : LivingEnemies(World))
		{
			if (IsInBox(Footprint, Enemy->GetActorLocation(), SpikeHeight))
			{
				IDamageable::Execute_DamageMe(Enemy, FMath::RoundToInt(Trap->DamageOrTime));
			}
		}
	}

	void Darts(UObject* Self, void* Parms)
	{
		ABase_Trap* Trap = Cast<ABase_Trap>(Self);
		UWorld* World = Trap ? Trap->GetWorld() : nullptr;
		if (World == nullptr || !BlowFalls(World, DartPeriod, TickDelta(Parms)))
		{
			return;
		}
		// The darts fly out of the wall the trap is on: along its up axis, which the construction
		// turns to leave the wall. A dart wall lying flat shoots at nobody.
		FVector Forward = Trap->GetActorUpVector();
		Forward.Z = 0.0;
		if (Forward.IsNearlyZero())
		{
			return;
		}
		Forward = Forward.GetSafeNormal();
		const FVector Side(-Forward.Y, Forward.X, 0.0);
		for (AEnemy* Enemy : LivingEnemies(World))
		{
			const FVector D = Enemy->GetActorLocation() - Trap->GetActorLocation();
			const double Along = D.X * Forward.X + D.Y * Forward.Y;
			const double Across = D.X * Side.X + D.Y * Side.Y;
			if (Along >= 0.0 && Along <= DartRange && std::abs(Across) <= DartHalfWidth)
			{
				IDamageable::Execute_DamageMe(Enemy, FMath::RoundToInt(Trap->DamageOrTime));
			}
		}
	}

	void Cannon(UObject* Self, void* Parms)
	{
		ABase_Turret* Turret = Cast<ABase_Turret>(Self);
		UWorld* World = Turret ? Turret->GetWorld() : nullptr;
		// A turret the player controls fires when the player says (TurretControlComponent).
		if (World == nullptr || Turret->Area == nullptr || Turret->IsPlayerControlled() || !BlowFalls(World, Turret->DamageOrTime, TickDelta(Parms)))
		{
			return;
		}
		const FBoxSphereBounds Area = Turret->Area->Bounds;
		AEnemy* Target = nullptr;
		double Nearest = 0.0;
		for (AEnemy* Enemy : LivingEnemies(World))
		{
			if (!IsInBox(Area, Enemy->GetActorLocation()))
			{
				continue;
			}
			const double Distance = FVector::Dist(Enemy->GetActorLocation(), Turret->GetActorLocation());
			if (Target == nullptr || Distance < Nearest)
			{
				Target = Enemy;
				Nearest = Distance;
			}
		}
		if (Target != nullptr)
		{
			// The turret's own shots hurt as much as the player's, from the same tuning.
			const UTurretControlComponent* Control = Turret->FindComponentByClass<UTurretControlComponent>();
			if (Control == nullptr)
			{
				Control = UTurretControlComponent::StaticClass()->GetDefaultObject<UTurretControlComponent>();
			}
			IDamageable::Execute_DamageMe(Target, Control->ShotDamage);
		}
	}

	FBehaviourRegistrar RegisterSpikes(TEXT("SpikeTrapStrike"), &Spikes);
	FBehaviourRegistrar RegisterDarts(TEXT("DartWallStrike"), &Darts);
	FBehaviourRegistrar RegisterCannon(TEXT("CannonTurretFire"), &Cannon);
}
