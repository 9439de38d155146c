#pragma once

#include "CoreMinimal.h"
#include "Kismet/BlueprintFunctionLibrary.h"
#include "Engine/EngineTypes.h"
#include "KismetSystemLibrary.generated.h"

class AActor;

// Queries of the world for scripts. Each tolerates a null or worldless context and finds nothing.
UCLASS()
class UKismetSystemLibrary : public UBlueprintFunctionLibrary
{
	GENERATED_BODY()

public:
	// The actors whose primitives of one of the object types the sphere overlaps: each once,
	// in spawn order, only those of the class (every class when null), none of the ignored ones.
	// OutActors is emptied first; true when it holds any actor.
	UFUNCTION(BlueprintCallable)
	static bool SphereOverlapActors(const UObject* WorldContextObject, const FVector SpherePos, float SphereRadius,
		const TArray<TEnumAsByte<EObjectTypeQuery>>& ObjectTypes, UClass* ActorClassFilter, const TArray<AActor*>& ActorsToIgnore,
		TArray<AActor*>& OutActors);

	// The same with a box of half extents BoxExtent, in world axes.
	UFUNCTION(BlueprintCallable)
	static bool BoxOverlapActors(const UObject* WorldContextObject, const FVector BoxPos, FVector BoxExtent,
		const TArray<TEnumAsByte<EObjectTypeQuery>>& ObjectTypes, UClass* ActorClassFilter, const TArray<AActor*>& ActorsToIgnore,
		TArray<AActor*>& OutActors);
};
