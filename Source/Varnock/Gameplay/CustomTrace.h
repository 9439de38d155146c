#pragma once

#include "CoreMinimal.h"
#include "Kismet/BlueprintFunctionLibrary.h"
#include "Engine/EngineTypes.h"
#include "Engine/CollisionQueryParams.h"
#include "CustomTrace.generated.h"

// The sphere sweep the player's target search uses.
UCLASS()
class UCustomTrace : public UBlueprintFunctionLibrary
{
	GENERATED_BODY()

public:
	// Sweeps a sphere of Radius from Start to End in WorldContext's world on TraceChannel and
	// fills OutHit (the blocking hit, if any). Without an actor or a world OutHit is left without
	// a hit. bDebug changes nothing.
	static void SphereTrace(const AActor* WorldContext, const FVector& Start, const FVector& End, float Radius, FHitResult& OutHit,
		const FCollisionQueryParams& Params, ECollisionChannel TraceChannel, bool bDebug);
};
