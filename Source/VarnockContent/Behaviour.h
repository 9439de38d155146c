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
#include "UObject/BlueprintClass.h"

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
