#pragma once

#include "CoreMinimal.h"
#include "Kismet/BlueprintFunctionLibrary.h"
#include "NiagaraComponent.h"
#include "NiagaraFunctionLibrary.generated.h"

class USceneComponent;
class UWorld;

// How the location given to an attached spawn is read.
UENUM()
namespace EAttachLocation
{
	enum Type
	{
		// Relative to the parent (its socket).
		KeepRelativeOffset,
		// A world location, kept.
		KeepWorldPosition,
		// At the parent's socket, the given offset dropped.
		SnapToTarget,
		SnapToTargetIncludingScale,
	};
}

// Pooling of spawned effects; no pool is kept here, every spawn makes a new component.
UENUM()
enum class ENCPoolMethod : uint8
{
	None,
	AutoRelease,
	ManualRelease,
	ManualRelease_OnComplete,
	FreeInPool,
};

// One spawn made through the library, as a test reads it.
struct FRecordedNiagaraSpawn
{
	TWeakObjectPtr<UWorld> World;
	TWeakObjectPtr<UNiagaraSystem> System;
	FString SystemPath;
	TWeakObjectPtr<UNiagaraComponent> Component;
	bool bAttached = false;
	TWeakObjectPtr<USceneComponent> AttachParent;
	FName AttachPointName;
	EAttachLocation::Type LocationType = EAttachLocation::KeepRelativeOffset;
	FVector Location = FVector::ZeroVector;
	FRotator Rotation = FRotator::ZeroRotator;
	FVector Scale = FVector::OneVector;
	bool bAutoDestroy = false;
	bool bAutoActivate = true;
	ENCPoolMethod PoolingMethod = ENCPoolMethod::None;
	double WorldTime = 0.0;
};

UCLASS()
class UNiagaraFunctionLibrary : public UBlueprintFunctionLibrary
{
	GENERATED_BODY()

public:
	// A new effect actor at the place, running the system. Null without a system or a world.
	static UNiagaraComponent* SpawnSystemAtLocation(const UObject* WorldContextObject, UNiagaraSystem* SystemTemplate, FVector Location,
		FRotator Rotation = FRotator::ZeroRotator, FVector Scale = FVector(1.0, 1.0, 1.0), bool bAutoDestroy = true, bool bAutoActivate = true,
		ENCPoolMethod PoolingMethod = ENCPoolMethod::None, bool bPreCullCheck = true);

	// A new effect component on the parent's actor, attached at the socket. Null without a
	// system, a parent, or a live actor in a world under it.
	static UNiagaraComponent* SpawnSystemAttached(UNiagaraSystem* SystemTemplate, USceneComponent* AttachToComponent, FName AttachPointName,
		FVector Location, FRotator Rotation, EAttachLocation::Type LocationType, bool bAutoDestroy, bool bAutoActivate = true,
		ENCPoolMethod PoolingMethod = ENCPoolMethod::None, bool bPreCullCheck = true);

	// The spawns made in the world, in order (spawns of worlds that are gone are dropped).
	static TArray<FRecordedNiagaraSpawn> GetRecordedSpawns(const UWorld* World);
	static void ClearRecordedSpawns();
};
