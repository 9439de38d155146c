/*
 * Spawns effects in a world, alone or attached to a component, and keeps a record of each spawn
 * for later reading. Both spawn functions refuse bad input with null, give the component its asset
 * and flags, then pass an entry to Record. The records live in one list shared by all worlds,
 * which GetRecordedSpawns filters by world.
 */
#include "NiagaraFunctionLibrary.h"
#include "NiagaraActor.h"
#include "Engine/World.h"

namespace
{
	TArray<FRecordedNiagaraSpawn>& Spawns()
	{
		static TArray<FRecordedNiagaraSpawn> List;
		return List;
	}

	void Record(FRecordedNiagaraSpawn Entry)
	{
		// Pruning at each add keeps entries of vanished worlds from piling up.
		Spawns().RemoveAll([](const FRecordedNiagaraSpawn& S) { return !S.World.IsValid(); });
		// The path is copied as text because the system is held weakly and may be gone when the
		// entry is read.
		Entry.SystemPath = Entry.System.IsValid() ? Entry.System->GetPathName() : FString();
		Entry.WorldTime = Entry.World.IsValid() ? Entry.World->GetTimeSeconds() : 0.0;
		Spawns().Add(MoveTemp(Entry));
	}
}

UNiagaraComponent* UNiagaraFunctionLibrary::SpawnSystemAtLocation(const UObject* WorldContextObject, UNiagaraSystem* SystemTemplate, FVector Location,
	FRotator Rotation, FVector Scale, bool bAutoDestroy, bool bAutoActivate, ENCPoolMethod PoolingMethod, bool bPreCullCheck)
{
	UWorld* World = WorldContextObject ? WorldContextObject->GetWorld() : nullptr;
	if (SystemTemplate == nullptr || World == nullptr || World->HasEnded())
	{
		return nullptr;
	}
	const FTransform Transform(Rotation, Location, Scale);
	FActorSpawnParameters Params;
	// Deferred so that the asset and both flags are set before FinishSpawningActor completes the
	// actor; the constructor's bAutoActivate of true could otherwise apply.
	Params.bDeferConstruction = true;
	ANiagaraActor* Actor = World->SpawnActor<ANiagaraActor>(ANiagaraActor::StaticClass(), Transform, Params);
	if (Actor == nullptr)
	{
		return nullptr;
	}
	UNiagaraComponent* Component = Actor->GetNiagaraComponent();
	Component->SetAsset(SystemTemplate);
	Component->bAutoDestroy = bAutoDestroy;
	Component->bAutoActivate = bAutoActivate;
	World->FinishSpawningActor(Actor);

	FRecordedNiagaraSpawn Entry;
	Entry.World = World;
	Entry.System = SystemTemplate;
	Entry.Component = Component;
	Entry.Location = Location;
	Entry.Rotation = Rotation;
	Entry.Scale = Scale;
	Entry.bAutoDestroy = bAutoDestroy;
	Entry.bAutoActivate = bAutoActivate;
	Entry.PoolingMethod = PoolingMethod;
	Record(MoveTemp(Entry));
	return Component;
}

UNiagaraComponent* UNiagaraFunctionLibrary::SpawnSystemAttached(UNiagaraSystem* SystemTemplate, USceneComponent* AttachToComponent, FName AttachPointName,
	FVector Location, FRotator Rotation, EAttachLocation::Type LocationType, bool bAutoDestroy, bool bAutoActivate, ENCPoolMethod PoolingMethod,
	bool bPreCullCheck)
{
	AActor* Owner = (AttachToComponent && IsValid(AttachToComponent)) ? AttachToComponent->GetOwner() : nullptr;
	UWorld* World = Owner ? Owner->GetWorld() : nullptr;
	if (SystemTemplate == nullptr || Owner == nullptr || !IsValid(Owner) || Owner->IsActorBeingDestroyed() || World == nullptr || World->HasEnded())
	{
		return nullptr;
	}
	UNiagaraComponent* Component = NewObject<UNiagaraComponent>(Owner);
	Component->SetAsset(SystemTemplate);
	Component->bAutoDestroy = bAutoDestroy;
	Component->bAutoActivate = bAutoActivate;
	Component->AttachToComponent(AttachToComponent, FAttachmentTransformRules::KeepRelativeTransform, AttachPointName);
	// Placed after attaching, since an offset needs its parent: a Location of (0, 0, 50) is 50
	// units along the parent's Z axis for KeepRelativeOffset, but a world point for
	// KeepWorldPosition.
	switch (LocationType)
	{
	case EAttachLocation::KeepRelativeOffset:
		Component->SetRelativeLocationAndRotation(Location, Rotation);
		break;
	case EAttachLocation::KeepWorldPosition:
		Component->SetWorldLocationAndRotation(Location, Rotation);
		break;
	case EAttachLocation::SnapToTarget:
	case EAttachLocation::SnapToTargetIncludingScale:
		Component->SetRelativeLocationAndRotation(FVector::ZeroVector, FRotator::ZeroRotator);
		break;
	}
	// A component made for an actor in play began play inside its construction, before this
	// class's settings were made: its tick and activation are settled here.
	if (Owner->HasActorBegunPlay())
	{
		Component->DispatchBeginPlay();
		Component->PrimaryComponentTick.RegisterTickFunction();
	}
	// The constructor's bAutoActivate may have started the effect already. Activate without a
	// reset then leaves the time and count alone, while Deactivate turns it off again.
	if (bAutoActivate)
	{
		Component->Activate();
	}
	else
	{
		Component->Deactivate();
	}

	FRecordedNiagaraSpawn Entry;
	Entry.World = World;
	Entry.System = SystemTemplate;
	Entry.Component = Component;
	Entry.bAttached = true;
	Entry.AttachParent = AttachToComponent;
	Entry.AttachPointName = AttachPointName;
	Entry.LocationType = LocationType;
	// The values as passed in, even when snapping ignored them.
	Entry.Location = Location;
	Entry.Rotation = Rotation;
	Entry.bAutoDestroy = bAutoDestroy;
	Entry.bAutoActivate = bAutoActivate;
	Entry.PoolingMethod = PoolingMethod;
	Record(MoveTemp(Entry));
	return Component;
}

TArray<FRecordedNiagaraSpawn> UNiagaraFunctionLibrary::GetRecordedSpawns(const UWorld* World)
{
	TArray<FRecordedNiagaraSpawn> Out;
	for (const FRecordedNiagaraSpawn& S : Spawns())
	{
		// IsValid keeps a null World from matching entries whose world is gone.
		if (S.World.IsValid() && S.World.Get() == World)
		{
			Out.Add(S);
		}
	}
	return Out;
}

void UNiagaraFunctionLibrary::ClearRecordedSpawns()
{
	Spawns().Reset();
}
