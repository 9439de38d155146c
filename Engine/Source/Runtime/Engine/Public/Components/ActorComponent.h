#pragma once

#include "CoreMinimal.h"
#include "UObject/ObjectMacros.h"
#include "UObject/Object.h"
#include "Engine/EngineBaseTypes.h"
#include "Engine/EngineTypes.h"
#include "UObject/Casts.h"
#include "ActorComponent.generated.h"

class AActor;
class UWorld;

// A piece of an actor: made in the actor's constructor (or added later), it begins play with its
// actor, ticks after it, and is destroyed with it.
class FPrimitiveRegistry;

UCLASS()
class UActorComponent : public UObject
{
	GENERATED_BODY()

public:
	UActorComponent();

	UPROPERTY()
	FActorComponentTickFunction PrimaryComponentTick;

	UPROPERTY(EditAnywhere)
	TArray<FName> ComponentTags;

	// Whether the component starts active.
	UPROPERTY(EditAnywhere)
	bool bAutoActivate = false;

	virtual void BeginPlay();
	virtual void EndPlay(const EEndPlayReason::Type EndPlayReason);
	virtual void TickComponent(float DeltaTime, ELevelTick TickType, FActorComponentTickFunction* ThisTickFunction);
	virtual void InitializeComponent() {}
	// A component made at run time for an actor already in play begins play here, once its
	// constructor (and its class's blueprint steps) are done.
	void PostInitProperties() override;
	virtual void OnComponentCreated() {}
	virtual void OnComponentDestroyed(bool bDestroyingHierarchy) {}

	virtual void Activate(bool bReset = false);
	virtual void Deactivate();
	void SetActive(bool bNewActive, bool bReset = false);
	bool IsActive() const { return bIsActive; }

	void SetComponentTickEnabled(bool bEnabled);
	bool IsComponentTickEnabled() const;
	void SetComponentTickInterval(float Interval) { PrimaryComponentTick.TickInterval = Interval; }
	void SetTickableWhenPaused(bool bTickable) { PrimaryComponentTick.bTickEvenWhenPaused = bTickable; }

	AActor* GetOwner() const;
	template <typename T>
	T* GetOwner() const { return Cast<T>(GetOwner()); }
	UWorld* GetWorld() const override;
	bool ComponentHasTag(FName Tag) const { return ComponentTags.Contains(Tag); }
	bool HasBegunPlay() const { return bHasBegunPlay; }

	// Destroys a component that was added at run time; the actor's own components go with it.
	void DestroyComponent(bool bPromoteChildren = false);
	void RegisterComponent() { bRegistered = true; }
	bool IsRegistered() const { return bRegistered; }

	// Called by the owning actor. DispatchInitialize runs once, before the component begins play
	// and before any actor's BeginPlay that comes after it: an auto-activating component becomes
	// active, then InitializeComponent. So an actor's BeginPlay may deactivate it for good.
	void DispatchInitialize();
	bool HasBeenInitialized() const { return bHasBeenInitialized; }
	void DispatchBeginPlay();
	void DispatchEndPlay(EEndPlayReason::Type Reason);
	void DispatchTick(float DeltaTime, bool bGamePaused);

protected:
	UPROPERTY(VisibleAnywhere)
	bool bIsActive = false;

private:
	bool bHasBeenInitialized = false;
	bool bHasBegunPlay = false;
	bool bEndPlayDispatched = false;
	bool bRegistered = true;

protected:
	// Where the world's queries keep this component while it is a primitive of an actor in a
	// world. Kept here, not in the primitive, because a component joins its actor (and the
	// world's queries) from this class's constructor, before the primitive's own members are set.
	FPrimitiveRegistry* QueryRegistry = nullptr;
	int32 QueryRegistryIndex = INDEX_NONE;
	friend class FPrimitiveRegistry;

private:
	mutable AActor* CachedOwner = nullptr;
	mutable bool bOwnerKnown = false;
};
