#pragma once

// Registering a behaviour: a file of this module defines a body and registers it once at
// start-up, before any content loads:
//
//     static FBehaviourRegistrar EnemyMarch(TEXT("EnemyMarch"), &MarchBody);
//
// A blueprint then names it for one of its events or functions:
//     "Overrides": { "ReceiveTick": "EnemyMarch" }
// The body gets the object and the parameter block of the function it replaces (parameters in
// order, then the return value), so it reads them through a structure laid out the same way.

#include "CoreMinimal.h"
#include "Engine/World.h"
#include "EngineUtils.h"
#include "Gameplay/Damageable.h"
#include "UObject/BlueprintClass.h"
#include "UObject/WeakObjectPtr.h"

#include <cmath>

struct FBehaviourRegistrar
{
	FBehaviourRegistrar(const TCHAR* Name, UFunction::FScriptFunc Body)
	{
		Blueprint::RegisterBehaviour(FName(Name), MoveTemp(Body));
	}
};

// The parameter block of ReceiveTick.
struct FTickParms
{
	float DeltaSeconds;
};

// Whether a blow on a beat of Period seconds of game time falls in the frame that just lasted
// DeltaSeconds: every striker on one beat keeps it without remembering anything.
inline bool BlowFalls(const UWorld* World, float Period, float DeltaSeconds)
{
	const double Beat = Period > 0.05f ? double(Period) : 0.05;
	const double Now = World->GetTimeSeconds();
	return std::floor(Now / Beat) != std::floor((Now - DeltaSeconds) / Beat);
}

// Whether the actor is there and alive by its health (anything that can be hurt).
inline bool IsAlive(AActor* Actor)
{
	return Actor != nullptr && IsValid(Actor) && Actor->GetClass()->ImplementsInterface(UDamageable::StaticClass())
		&& IDamageable::Execute_GetIsAlive(Actor);
}

// The actors of a class in the world, gathered once a frame for every behaviour that asks, so
// that a level full of traps and enemies does not walk the world once for each. One may die or
// go later in the frame: test each as it is used.
template <typename T>
const TArray<TWeakObjectPtr<T>>& ActorsThisFrame(UWorld* World)
{
	static TWeakObjectPtr<UWorld> GatheredIn;
	static int32 GatheredOnFrame = -1;
	static TArray<TWeakObjectPtr<T>> Actors;
	if (GatheredIn.Get() != World || GatheredOnFrame != World->GetFrameNumber())
	{
		GatheredIn = World;
		GatheredOnFrame = World->GetFrameNumber();
		Actors.Reset();
		for (TActorIterator<T> It(World); It; ++It)
		{
			Actors.Add(*It);
		}
	}
	return Actors;
}

// Whether Point lies in the box of Bounds, with Slack more room above and below.
inline bool IsInBox(const FBoxSphereBounds& Bounds, const FVector& Point, double Slack = 0.0)
{
	const FVector D = Point - Bounds.Origin;
	return std::abs(D.X) <= Bounds.BoxExtent.X && std::abs(D.Y) <= Bounds.BoxExtent.Y && std::abs(D.Z) <= Bounds.BoxExtent.Z + Slack;
}

class UEnhancedInputLocalPlayerSubsystem;

// Player 0's keys: they live on the local player, which outlives the level. None without a player.
UEnhancedInputLocalPlayerSubsystem* PlayerInputs(const UObject* WorldContext);

// Whether any cutscene of the world plays now, whoever started it.
bool AnyCutscenePlays(UWorld* World);

// A character's movement values and footsteps on its animation instance, each animation update
// (FootstepBehaviour.cpp).
void AnimateCharacterMovement(UObject* AnimInstance, float DeltaSeconds);
