#include "Behaviour.h"
#include "Gameplay/Enemy.h"
#include "Gameplay/LittleDoor.h"
#include "Gameplay/MySpline.h"
#include "Gameplay/VarnockGameMode.h"
#include "Components/CapsuleComponent.h"
#include "Components/PrimitiveComponent.h"
#include "Engine/World.h"

#include <utility>

// An enemy's march: along its path point by point, then to the objective; on the way it stops
// to fight a door that bars its way or a player who comes close, and at the objective it hits
// the objective until one of them falls. Once the objective has fallen it stands.
//
// A door bars the way of an enemy that would run into it within reach on its way; the enemy
// keeps it as its door (littleDoorTarget, which a level may also set) until the door falls.
// A fallen door opens ("LittleDoorOpens"): it lets everything through and is no longer seen.
namespace
{
	// How near a path point must be for the enemy to go on to the next one.
	constexpr double PointReach = 60.0;
	// How near the enemy must be to hit the objective, a door or the player.
	constexpr double BaseReach = 250.0;
	// Measured to the door's shape, so an enemy stopped against the door is in reach.
	constexpr double DoorReach = 100.0;
	constexpr double PlayerReach = 150.0;
	// How near a player must be for the enemy to turn toward them.
	constexpr double PlayerSight = 600.0;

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

	// Where the enemy walks next: the first point of its path it has not reached (the points
	// reached are counted in SplineNum), else the objective; false when it has nowhere to go.
	bool NextGoal(AEnemy* Enemy, FVector& OutGoal)
	{
		const AMySpline* Path = Enemy->Spline;
		while (Path != nullptr && Enemy->SplineNum < Path->ListPoint.Num())
		{
			const UStaticMeshComponent* Point = Path->ListPoint[Enemy->SplineNum];
			if (Point != nullptr && FVector::Dist2D(Enemy->GetActorLocation(), Point->GetComponentLocation()) > PointReach)
			{
				OutGoal = Point->GetComponentLocation();
				return true;
			}
			++Enemy->SplineNum;
		}
		if (IsValid(Enemy->allyBase))
		{
			OutGoal = Enemy->allyBase->GetActorLocation();
			return true;
		}
		return false;
	}

	// The box around the door's shapes; a door without any is a point at its place.
	FBox DoorShape(const AActor* Door)
	{
		FBox Shape;
		TArray<UPrimitiveComponent*> Primitives;
		Door->GetComponents(Primitives);
		for (const UPrimitiveComponent* Primitive : Primitives)
		{
			Shape += Primitive->Bounds.GetBox();
		}
		if (!Shape.IsValid)
		{
			Shape += Door->GetActorLocation();
		}
		return Shape;
	}

	// The ground distance from From to the shape.
	double DistanceTo(const FVector& From, const FBox& Shape)
	{
		const FVector Flat(From.X, From.Y, Shape.GetCenter().Z);
		return FVector::Dist2D(Flat, Shape.GetClosestPointTo(Flat));
	}

	// Whether a body of the radius, walking Length along the flat unit direction Way from At,
	// runs into the shape (seen from above).
	bool WalksInto(const FVector& At, const FVector& Way, double Length, const FBox& Shape, double Radius)
	{
		double Enter = 0.0;
		double Leave = Length;
		const auto Slab = [&](double Start, double Direction, double Min, double Max)
		{
			if (FMath::Abs(Direction) < 1e-9)
			{
				return Start >= Min && Start <= Max;
			}
			double Near = (Min - Start) / Direction;
			double Far = (Max - Start) / Direction;
			if (Near > Far)
			{
				std::swap(Near, Far);
			}
			Enter = FMath::Max(Enter, Near);
			Leave = FMath::Min(Leave, Far);
			return Enter <= Leave;
		};
		return Slab(At.X, Way.X, Shape.Min.X - Radius, Shape.Max.X + Radius)
			&& Slab(At.Y, Way.Y, Shape.Min.Y - Radius, Shape.Max.Y + Radius);
	}

	struct FLevelDoor
	{
		TWeakObjectPtr<ALittleDoor> Door;
		FBox Shape;
	};

	// The doors of the level with their shapes, gathered once a frame for all the enemies that
	// look for one (doors stand still).
	const TArray<FLevelDoor>& LevelDoors(UWorld* World)
	{
		static TWeakObjectPtr<UWorld> GatheredIn;
		static int32 GatheredOnFrame = -1;
		static TArray<FLevelDoor> Doors;
		if (GatheredIn.Get() != World || GatheredOnFrame != World->GetFrameNumber())
		{
			GatheredIn = World;
			GatheredOnFrame = World->GetFrameNumber();
			Doors.Reset();
			for (const TWeakObjectPtr<ALittleDoor>& Door : ActorsThisFrame<ALittleDoor>(World))
			{
				if (Door.IsValid())
				{
					Doors.Add(FLevelDoor{Door, DoorShape(Door.Get())});
				}
			}
		}
		return Doors;
	}

	// The door's shape as gathered this frame; a door the level does not list (set by hand on
	// an enemy) is measured now.
	FBox ShapeOf(AActor* Door)
	{
		for (const FLevelDoor& Known : LevelDoors(Door->GetWorld()))
		{
			if (Known.Door.Get() == Door)
			{
				return Known.Shape;
			}
		}
		return DoorShape(Door);
	}

	// The standing door that the enemy would run into within reach on its way to Goal, if any.
	AActor* DoorOnTheWay(const AEnemy* Enemy, const FVector& Goal)
	{
		const FVector At = Enemy->GetActorLocation();
		FVector Way = Goal - At;
		Way.Z = 0.0;
		if (Way.IsNearlyZero())
		{
			return nullptr;
		}
		Way = Way.GetSafeNormal();
		const UCapsuleComponent* Body = Enemy->GetCapsuleComponent();
		const double Radius = Body ? Body->GetScaledCapsuleRadius() : 0.0;
		for (const FLevelDoor& Known : LevelDoors(Enemy->GetWorld()))
		{
			if (IsAlive(Known.Door.Get()) && WalksInto(At, Way, DoorReach, Known.Shape, Radius))
			{
				return Known.Door.Get();
			}
		}
		return nullptr;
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

		if (Enemy->player == nullptr)
		{
			// An enemy that came while the player held a turret found no character then.
			if (const AVarnockGameMode* GameMode = Cast<AVarnockGameMode>(World->GetAuthGameMode()))
			{
				Enemy->player = GameMode->playerCharacter;
			}
		}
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

		FVector Goal;
		const bool bHasGoal = NextGoal(Enemy, Goal);
		if (bHasGoal && !IsAlive(Enemy->littleDoorTarget))
		{
			if (AActor* Door = DoorOnTheWay(Enemy, Goal))
			{
				Enemy->littleDoorTarget = Door;
			}
		}
		AActor* Door = Enemy->littleDoorTarget;
		Enemy->AtLittleDoorBase = IsAlive(Door) && DistanceTo(Enemy->GetActorLocation(), ShapeOf(Door)) <= DoorReach;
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
		if (bHasGoal)
		{
			WalkToward(Enemy, Goal);
		}
	}

	// A door's fall opens it: its native death (the death event), then its shapes let everything
	// through and it is no longer seen.
	void DoorOpens(UObject* Self, void*)
	{
		if (ALittleDoor* Door = Cast<ALittleDoor>(Self))
		{
			Door->Death_Implementation();
			Door->SetActorEnableCollision(false);
			Door->SetActorHiddenInGame(true);
		}
	}

	FBehaviourRegistrar RegisterMarch(TEXT("EnemyMarch"), &March);
	FBehaviourRegistrar RegisterDoor(TEXT("LittleDoorOpens"), &DoorOpens);
}
