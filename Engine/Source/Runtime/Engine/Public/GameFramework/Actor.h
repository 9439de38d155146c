#pragma once

#include "CoreMinimal.h"
#include "UObject/ObjectMacros.h"
#include "UObject/Object.h"
#include "UObject/ScriptDelegates.h"
#include "UObject/Casts.h"
#include "Engine/EngineTypes.h"
#include "Engine/EngineBaseTypes.h"
#include "Templates/SubclassOf.h"
#include "Engine/TimerHandle.h"
#include "Actor.generated.h"

class UActorComponent;
class USceneComponent;
class UInputComponent;
class ULevel;
class UWorld;
class APawn;
class AController;
class UDamageType;
class FTimerManager;

DECLARE_DYNAMIC_MULTICAST_DELEGATE_TwoParams(FActorBeginOverlapSignature, AActor*, OverlappedActor, AActor*, OtherActor);
DECLARE_DYNAMIC_MULTICAST_DELEGATE_TwoParams(FActorEndOverlapSignature, AActor*, OverlappedActor, AActor*, OtherActor);
DECLARE_DYNAMIC_MULTICAST_DELEGATE_OneParam(FActorDestroyedSignature, AActor*, DestroyedActor);
DECLARE_DYNAMIC_MULTICAST_DELEGATE_TwoParams(FActorEndPlaySignature, AActor*, Actor, TEnumAsByte<EEndPlayReason::Type>, EndPlayReason);

// Something placed or spawned in a world. An actor lives in its world's level until it is
// destroyed or the world ends; its components are made in its constructor (or added at run time)
// and die with it.
UCLASS()
class AActor : public UObject
{
	GENERATED_BODY()

public:
	AActor();

	UPROPERTY()
	FActorTickFunction PrimaryActorTick;

	UPROPERTY(EditAnywhere)
	TArray<FName> Tags;

	UPROPERTY(BlueprintAssignable)
	FActorBeginOverlapSignature OnActorBeginOverlap;
	UPROPERTY(BlueprintAssignable)
	FActorEndOverlapSignature OnActorEndOverlap;
	UPROPERTY(BlueprintAssignable)
	FActorDestroyedSignature OnDestroyed;
	UPROPERTY(BlueprintAssignable)
	FActorEndPlaySignature OnEndPlay;

	// The input component of actors that take input (the player controller's, for one).
	UPROPERTY()
	TObjectPtr<UInputComponent> InputComponent;

	UPROPERTY(EditAnywhere)
	float InitialLifeSpan = 0.0f;

	UPROPERTY(EditAnywhere)
	bool bHidden = false;

	// What a spawn of this class does when the spot is blocked, unless the spawn says otherwise.
	UPROPERTY(EditAnywhere)
	ESpawnActorCollisionHandlingMethod SpawnCollisionHandlingMethod = ESpawnActorCollisionHandlingMethod::AlwaysSpawn;

	// Life.
	virtual void BeginPlay();
	virtual void Tick(float DeltaSeconds);
	virtual void EndPlay(const EEndPlayReason::Type EndPlayReason);
	// A blueprint's own begin-play and tick: raised right after the native BeginPlay and Tick,
	// for blueprint classes only.
	UFUNCTION(BlueprintImplementableEvent)
	void ReceiveBeginPlay();
	UFUNCTION(BlueprintImplementableEvent)
	void ReceiveTick(float DeltaSeconds);
	virtual void PostInitializeComponents() {}
	virtual void OnConstruction(const FTransform& Transform) {}
	virtual void Destroyed() {}
	virtual void FellOutOfWorld(const UDamageType& DamageType);
	virtual void NotifyActorBeginOverlap(AActor* OtherActor) {}
	virtual void NotifyActorEndOverlap(AActor* OtherActor) {}

	// Runs EndPlay at once, marks the actor and its components as garbage and takes it out of
	// the world. False when it was already being destroyed.
	UFUNCTION(BlueprintCallable)
	bool Destroy(bool bNetForce = false, bool bShouldModifyLevel = true);
	bool IsActorBeingDestroyed() const { return bActorIsBeingDestroyed; }
	bool HasActorBegunPlay() const { return bActorHasBegunPlay; }
	bool IsActorInitialized() const { return bActorInitialized; }

	// Destroys the actor after InLifespan seconds of game time; 0 cancels. Setting it again restarts it.
	UFUNCTION(BlueprintCallable)
	virtual void SetLifeSpan(float InLifespan);
	UFUNCTION(BlueprintCallable)
	virtual float GetLifeSpan() const;

	// Ticking.
	UFUNCTION(BlueprintCallable)
	void SetActorTickEnabled(bool bEnabled);
	UFUNCTION(BlueprintCallable)
	bool IsActorTickEnabled() const;
	void SetActorTickInterval(float TickInterval) { PrimaryActorTick.TickInterval = TickInterval; }
	bool CanEverTick() const { return PrimaryActorTick.bCanEverTick; }
	void SetTickableWhenPaused(bool bTickableWhenPaused) { PrimaryActorTick.bTickEvenWhenPaused = bTickableWhenPaused; }

	// Transform, from the root component (identity without one).
	UFUNCTION(BlueprintCallable)
	FVector GetActorLocation() const;
	UFUNCTION(BlueprintCallable)
	FRotator GetActorRotation() const;
	FQuat GetActorQuat() const;
	UFUNCTION(BlueprintCallable)
	FVector GetActorScale3D() const;
	FTransform GetActorTransform() const;
	FTransform GetTransform() const { return GetActorTransform(); }
	FVector GetActorForwardVector() const;
	FVector GetActorRightVector() const;
	FVector GetActorUpVector() const;
	bool SetActorLocation(const FVector& NewLocation, bool bSweep = false, FHitResult* OutSweepHitResult = nullptr, ETeleportType Teleport = ETeleportType::None);
	bool SetActorRotation(FRotator NewRotation, ETeleportType Teleport = ETeleportType::None);
	bool SetActorRotation(const FQuat& NewRotation, ETeleportType Teleport = ETeleportType::None);
	bool SetActorLocationAndRotation(FVector NewLocation, FRotator NewRotation, bool bSweep = false, FHitResult* OutSweepHitResult = nullptr, ETeleportType Teleport = ETeleportType::None);
	void SetActorScale3D(FVector NewScale3D);
	bool SetActorTransform(const FTransform& NewTransform, bool bSweep = false, FHitResult* OutSweepHitResult = nullptr, ETeleportType Teleport = ETeleportType::None);
	void AddActorWorldOffset(FVector DeltaLocation, bool bSweep = false, FHitResult* OutSweepHitResult = nullptr, ETeleportType Teleport = ETeleportType::None);
	void AddActorWorldRotation(FRotator DeltaRotation, bool bSweep = false, FHitResult* OutSweepHitResult = nullptr, ETeleportType Teleport = ETeleportType::None);
	void AddActorLocalOffset(FVector DeltaLocation, bool bSweep = false, FHitResult* OutSweepHitResult = nullptr, ETeleportType Teleport = ETeleportType::None);
	void AddActorLocalRotation(FRotator DeltaRotation, bool bSweep = false, FHitResult* OutSweepHitResult = nullptr, ETeleportType Teleport = ETeleportType::None);
	void AddActorLocalRotation(const FQuat& DeltaRotation, bool bSweep = false, FHitResult* OutSweepHitResult = nullptr, ETeleportType Teleport = ETeleportType::None);
	virtual bool TeleportTo(const FVector& DestLocation, const FRotator& DestRotation, bool bIsATest = false, bool bNoCheck = false);

	// The world box around the bounds of the actor's primitive components (only those with
	// collision on, if asked): its centre and half size. Zero for an actor without any.
	void GetActorBounds(bool bOnlyCollidingComponents, FVector& Origin, FVector& BoxExtent, bool bIncludeFromChildActors = false) const;

	// Components.
	USceneComponent* GetRootComponent() const { return RootComponent; }
	bool SetRootComponent(USceneComponent* NewRootComponent);
	// Every component the actor owns, in the order they were made.
	const TArray<UActorComponent*>& GetComponentsList() const { return OwnedComponents; }
	UActorComponent* GetComponentByClass(TSubclassOf<UActorComponent> ComponentClass) const;
	UActorComponent* FindComponentByClass(const TSubclassOf<UActorComponent> ComponentClass) const { return GetComponentByClass(ComponentClass); }
	template <typename T>
	T* FindComponentByClass() const { return static_cast<T*>(GetComponentByClass(T::StaticClass())); }
	// Fills OutComponents (emptied first) with the components of class T, in the order listed.
	template <typename T, typename AllocatorType = void>
	void GetComponents(TArray<T*>& OutComponents, bool bIncludeFromChildActors = false) const
	{
		OutComponents.Reset();
		for (UActorComponent* C : OwnedComponents)
		{
			if (Internal_IsLiveComponentOf(C, T::StaticClass()))
			{
				OutComponents.Add(static_cast<T*>(C));
			}
		}
	}
	static bool Internal_IsLiveComponentOf(const UActorComponent* Component, const UClass* Class);
	TArray<UActorComponent*> GetComponentsByTag(TSubclassOf<UActorComponent> ComponentClass, FName Tag) const;
	// Called by components when they are made with this actor as outer.
	void AddOwnedComponent(UActorComponent* Component);
	void RemoveOwnedComponent(UActorComponent* Component);

	void AttachToComponent(USceneComponent* Parent, const FAttachmentTransformRules& AttachmentRules, FName SocketName = NAME_None);
	void AttachToActor(AActor* ParentActor, const FAttachmentTransformRules& AttachmentRules, FName SocketName = NAME_None);
	void DetachFromActor(const FDetachmentTransformRules& DetachmentRules);
	AActor* GetAttachParentActor() const;

	// Tags.
	UFUNCTION(BlueprintCallable)
	bool ActorHasTag(FName Tag) const;

	// Visibility and collision of the whole actor.
	UFUNCTION(BlueprintCallable)
	virtual void SetActorHiddenInGame(bool bNewHidden);
	void SetHidden(bool bInHidden) { bHidden = bInHidden; }
	bool IsHidden() const { return bHidden; }
	UFUNCTION(BlueprintCallable)
	void SetActorEnableCollision(bool bNewActorEnableCollision);
	bool GetActorEnableCollision() const { return bActorEnableCollision; }

	// Ownership and the game framework.
	AActor* GetOwner() const { return Owner.Get(); }
	void SetOwner(AActor* NewOwner) { Owner = NewOwner; }
	APawn* GetInstigator() const { return Instigator.Get(); }
	void SetInstigator(APawn* In) { Instigator = In; }
	ULevel* GetLevel() const;
	UWorld* GetWorld() const override;
	FTimerManager& GetWorldTimerManager() const;
	float GetGameTimeSinceCreation() const;
	// Lets PlayerController's keys reach this actor: the actor gets its input component (made on
	// first use, of the class player controllers use) and it goes on top of the controller's
	// stack, where its bindings run even while the controller's own input is disabled. Disable
	// takes it off again. Null controllers are ignored.
	virtual void EnableInput(class APlayerController* PlayerController);
	virtual void DisableInput(class APlayerController* PlayerController);

	FString GetActorNameOrLabel() const { return GetName(); }

	// Called by the world: components made ready for play once (see InitializeComponents), begin
	// play once, tick with the actor's tick settings.
	void InitializeComponents();
	void DispatchBeginPlay();
	void DispatchTick(float DeltaSeconds, bool bGamePaused);
	void DispatchEndPlay(EEndPlayReason::Type Reason);
	void MarkComponentsAsGarbage();
	void SetActorInitialized() { bActorInitialized = true; }
	void LifeSpanExpired();

protected:
	UPROPERTY()
	TObjectPtr<USceneComponent> RootComponent;

	UPROPERTY()
	TArray<UActorComponent*> OwnedComponents;

private:
	TWeakObjectPtr<AActor> Owner;
	TWeakObjectPtr<APawn> Instigator;
	bool bActorHasBegunPlay = false;
	bool bActorIsBeingDestroyed = false;
	bool bActorInitialized = false;
	bool bActorEnableCollision = true;
	bool bEndPlayDispatched = false;
	double CreationTime = 0.0;
	FTimerHandle TimerHandle_LifeSpanExpired;

	friend class UWorld;
};
