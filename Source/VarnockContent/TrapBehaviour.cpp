#include "Behaviour.h"
#include "Construction/Base_Trap.h"
#include "Construction/Base_Turret.h"
#include "Gameplay/Damageable.h"
#include "Gameplay/Enemy.h"
#include "EngineUtils.h"
#include "Engine/World.h"


// What the traps do to enemies, by the stats of their level (DamageOrTime):
// - spikes hurt every enemy standing on their footprint by DamageOrTime once a second;
// - a dart wall hurts every enemy in the lane in front of its wall by DamageOrTime every 2 seconds;
// - a cannon turret fires every DamageOrTime seconds at the living enemy nearest to it inside
//   its detection area, unless the player controls it.
// Traps tick for these only: their blueprints turn their tick on.
namespace
{
	constexpr float SpikePeriod = 1.0f;
	constexpr float DartPeriod = 2.0f;
	// How far the darts fly in front of the wall, and the half-width of their lane.
	constexpr double DartRange = 500.0;
	constexpr double DartHalfWidth = 100.0;
	// How high above or below its footprint an enemy still stands on a ground trap.
	constexpr double SpikeHeight = 120.0;
	constexpr int32 CannonDamage = 35;

	bool IsLivingEnemy(AEnemy* Enemy)
	{
		return Enemy != nullptr && IsValid(Enemy) && IDamageable::Execute_GetIsAlive(Enemy);
	}

	// The enemies alive now, gathered first: a blow may kill, and a death changes the world.
	TArray<AEnemy*> LivingEnemies(UWorld* World)
	{
		TArray<AEnemy*> Out;
		for (TActorIterator<AEnemy> It(World); It; ++It)
		{
			if (IsLivingEnemy(*It))
			{
				Out.Add(*It);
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
			const FVector D = Enemy->GetActorLocation() - Footprint.Origin;
			if (std::abs(D.X) <= Footprint.BoxExtent.X && std::abs(D.Y) <= Footprint.BoxExtent.Y && std::abs(D.Z) <= Footprint.BoxExtent.Z + SpikeHeight)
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
			const FVector D = Enemy->GetActorLocation() - Area.Origin;
			if (std::abs(D.X) > Area.BoxExtent.X || std::abs(D.Y) > Area.BoxExtent.Y || std::abs(D.Z) > Area.BoxExtent.Z)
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
			IDamageable::Execute_DamageMe(Target, CannonDamage);
		}
	}

	FBehaviourRegistrar RegisterSpikes(TEXT("SpikeTrapStrike"), &Spikes);
	FBehaviourRegistrar RegisterDarts(TEXT("DartWallStrike"), &Darts);
	FBehaviourRegistrar RegisterCannon(TEXT("CannonTurretFire"), &Cannon);
}
