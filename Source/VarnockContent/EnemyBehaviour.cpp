#include "Behaviour.h"
#include "Gameplay/Damageable.h"
#include "Gameplay/Enemy.h"
#include "Gameplay/MySpline.h"
#include "Engine/World.h"

// An enemy's march: along its path point by point, then to the objective; on the way it stops
// to fight a door that still stands in reach or a player who comes close, and at the objective
// it hits the objective until one of them falls. Once the objective has fallen it stands.
namespace
{
	// How near a path point must be for the enemy to go on to the next one.
	constexpr double PointReach = 60.0;
	// How near the enemy must be to hit the objective, a door or the player.
	constexpr double BaseReach = 250.0;
	constexpr double DoorReach = 200.0;
	constexpr double PlayerReach = 150.0;
	// How near a player must be for the enemy to turn toward them.
	constexpr double PlayerSight = 600.0;

	bool IsAlive(AActor* Actor)
	{
		return Actor != nullptr && IsValid(Actor) && Actor->GetClass()->ImplementsInterface(UDamageable::StaticClass())
			&& IDamageable::Execute_GetIsAlive(Actor);
	}

	void Strike(AEnemy* Enemy, AActor* Target, float DeltaSeconds)
	{
		if (BlowFalls(Enemy->GetWorld(), Enemy->attackSpeed, DeltaSeconds))
		{
			IAttacker::Execute_Attack(Enemy);
			IDamageable::Execute_DamageMe(Target, Enemy->Power);
		}
	}

	void WalkToward(AEnemy* Enemy, const FVector& Goal)
	{
		FVector Direction = Goal - Enemy->GetActorLocation();
		Direction.Z = 0.0;
		if (!Direction.IsNearlyZero())
		{
			Enemy->AddMovementInput(Direction.GetSafeNormal(), 1.0f);
		}
	}

	void March(UObject* Self, void* Parms)
	{
		AEnemy* Enemy = Cast<AEnemy>(Self);
		UWorld* World = Enemy ? Enemy->GetWorld() : nullptr;
		if (World == nullptr || !IsAlive(Enemy))
		{
			return;
		}
		const float DeltaSeconds = static_cast<FTickParms*>(Parms)->DeltaSeconds;

		AActor* Player = Enemy->player;
		const bool bPlayerAlive = IsAlive(Player);
		const double ToPlayer = bPlayerAlive ? FVector::Dist2D(Enemy->GetActorLocation(), Player->GetActorLocation()) : 1e30;
		Enemy->SeePlayer = ToPlayer <= PlayerSight;
		Enemy->AttackPlayer = ToPlayer <= PlayerReach;
		if (Enemy->AttackPlayer)
		{
			Strike(Enemy, Player, DeltaSeconds);
			return;
		}

		AActor* Door = Enemy->littleDoorTarget;
		Enemy->AtLittleDoorBase = IsAlive(Door) && FVector::Dist2D(Enemy->GetActorLocation(), Door->GetActorLocation()) <= DoorReach;
		if (Enemy->AtLittleDoorBase)
		{
			Strike(Enemy, Door, DeltaSeconds);
			return;
		}

		AActor* Base = Enemy->allyBase;
		Enemy->AtBase = IsAlive(Base) && FVector::Dist2D(Enemy->GetActorLocation(), Base->GetActorLocation()) <= BaseReach;
		if (Enemy->AtBase)
		{
			Strike(Enemy, Base, DeltaSeconds);
			return;
		}
		if (IsValid(Base) && !IsAlive(Base))
		{
			// The objective has fallen: the march is over.
			return;
		}

		// The path's points in order, skipping those already reached; then the objective.
		const AMySpline* Path = Enemy->Spline;
		while (Path != nullptr && Enemy->SplineNum < Path->ListPoint.Num())
		{
			const UStaticMeshComponent* Point = Path->ListPoint[Enemy->SplineNum];
			if (Point != nullptr && FVector::Dist2D(Enemy->GetActorLocation(), Point->GetComponentLocation()) > PointReach)
			{
				WalkToward(Enemy, Point->GetComponentLocation());
				return;
			}
			++Enemy->SplineNum;
		}
		if (IsValid(Base))
		{
			WalkToward(Enemy, Base->GetActorLocation());
		}
	}

	FBehaviourRegistrar Register(TEXT("EnemyMarch"), &March);
}
