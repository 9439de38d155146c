#pragma once

#include "CoreMinimal.h"
#include "Components/ActorComponent.h"
#include "Engine/EngineTypes.h"
#include "SceneComponent.generated.h"

UENUM()
enum ERelativeTransformSpace
{
	RTS_World,
	RTS_Actor,
	RTS_Component,
	RTS_ParentBoneSpace,
};

// A component with a place: a transform relative to the component it is attached to (or to the
// world, for a root), visibility, and sockets that others attach to.
UCLASS()
class USceneComponent : public UActorComponent
{
	GENERATED_BODY()

public:
	USceneComponent();

	// Attachment. SetupAttachment is for constructors: it records the parent before play.
	void SetupAttachment(USceneComponent* InParent, FName InSocketName = NAME_None);
	bool AttachToComponent(USceneComponent* Parent, const FAttachmentTransformRules& AttachmentRules, FName SocketName = NAME_None);
	void DetachFromComponent(const FDetachmentTransformRules& DetachmentRules);
	USceneComponent* GetAttachParent() const { return AttachParent; }
	// True when following AttachParent from here comes back to a component already passed: a
	// chain that a transform could never resolve. Attaching refuses to make one; the console's
	// "set" of AttachParent asks this afterwards.
	bool HasAttachCycle() const;
	FName GetAttachSocketName() const { return AttachSocketName; }
	const TArray<USceneComponent*>& GetAttachChildren() const { return AttachChildren; }
	bool IsAttachedTo(const USceneComponent* Component) const;

	// Visibility: only this component changes unless bPropagateToChildren is set.
	UFUNCTION(BlueprintCallable)
	void SetVisibility(bool bNewVisibility, bool bPropagateToChildren = false);
	UFUNCTION(BlueprintCallable)
	void ToggleVisibility(bool bPropagateToChildren = false);
	UFUNCTION(BlueprintCallable)
	virtual bool IsVisible() const;
	UFUNCTION(BlueprintCallable)
	void SetHiddenInGame(bool NewHidden, bool bPropagateToChildren = false);
	bool GetVisibleFlag() const { return bVisible; }

	// Relative transform.
	FVector GetRelativeLocation() const { return RelativeLocation; }
	FRotator GetRelativeRotation() const { return RelativeRotation; }
	FVector GetRelativeScale3D() const { return RelativeScale3D; }
	FTransform GetRelativeTransform() const;
	void SetRelativeLocation(FVector NewLocation, bool bSweep = false, FHitResult* OutSweepHitResult = nullptr, ETeleportType Teleport = ETeleportType::None);
	void SetRelativeRotation(FRotator NewRotation, bool bSweep = false, FHitResult* OutSweepHitResult = nullptr, ETeleportType Teleport = ETeleportType::None);
	void SetRelativeRotation(const FQuat& NewRotation, bool bSweep = false, FHitResult* OutSweepHitResult = nullptr, ETeleportType Teleport = ETeleportType::None);
	void SetRelativeScale3D(FVector NewScale3D);
	void SetRelativeTransform(const FTransform& NewTransform, bool bSweep = false, FHitResult* OutSweepHitResult = nullptr, ETeleportType Teleport = ETeleportType::None);
	void SetRelativeLocationAndRotation(FVector NewLocation, FRotator NewRotation, bool bSweep = false, FHitResult* OutSweepHitResult = nullptr, ETeleportType Teleport = ETeleportType::None);
	void AddRelativeLocation(FVector DeltaLocation, bool bSweep = false, FHitResult* OutSweepHitResult = nullptr, ETeleportType Teleport = ETeleportType::None);
	void AddRelativeRotation(FRotator DeltaRotation, bool bSweep = false, FHitResult* OutSweepHitResult = nullptr, ETeleportType Teleport = ETeleportType::None);
	void AddLocalOffset(FVector DeltaLocation, bool bSweep = false, FHitResult* OutSweepHitResult = nullptr, ETeleportType Teleport = ETeleportType::None);
	void AddLocalRotation(FRotator DeltaRotation, bool bSweep = false, FHitResult* OutSweepHitResult = nullptr, ETeleportType Teleport = ETeleportType::None);
	void AddLocalRotation(const FQuat& DeltaRotation, bool bSweep = false, FHitResult* OutSweepHitResult = nullptr, ETeleportType Teleport = ETeleportType::None);

	// World transform: the relative transform composed with the parent's (at its socket), unless
	// a part is set to be absolute.
	FTransform GetComponentTransform() const;
	FTransform GetComponentToWorld() const { return GetComponentTransform(); }
	FVector GetComponentLocation() const;
	FRotator GetComponentRotation() const;
	FQuat GetComponentQuat() const;
	FVector GetComponentScale() const;
	FVector GetForwardVector() const;
	FVector GetRightVector() const;
	FVector GetUpVector() const;
	void SetWorldLocation(FVector NewLocation, bool bSweep = false, FHitResult* OutSweepHitResult = nullptr, ETeleportType Teleport = ETeleportType::None);
	void SetWorldRotation(FRotator NewRotation, bool bSweep = false, FHitResult* OutSweepHitResult = nullptr, ETeleportType Teleport = ETeleportType::None);
	void SetWorldRotation(const FQuat& NewRotation, bool bSweep = false, FHitResult* OutSweepHitResult = nullptr, ETeleportType Teleport = ETeleportType::None);
	void SetWorldScale3D(FVector NewScale);
	void SetWorldTransform(const FTransform& NewTransform, bool bSweep = false, FHitResult* OutSweepHitResult = nullptr, ETeleportType Teleport = ETeleportType::None);
	void SetWorldLocationAndRotation(FVector NewLocation, FRotator NewRotation, bool bSweep = false, FHitResult* OutSweepHitResult = nullptr, ETeleportType Teleport = ETeleportType::None);
	void SetWorldLocationAndRotation(FVector NewLocation, const FQuat& NewRotation, bool bSweep = false, FHitResult* OutSweepHitResult = nullptr, ETeleportType Teleport = ETeleportType::None);
	void AddWorldOffset(FVector DeltaLocation, bool bSweep = false, FHitResult* OutSweepHitResult = nullptr, ETeleportType Teleport = ETeleportType::None);
	void AddWorldRotation(FRotator DeltaRotation, bool bSweep = false, FHitResult* OutSweepHitResult = nullptr, ETeleportType Teleport = ETeleportType::None);

	void SetUsingAbsoluteLocation(bool bInAbsolute) { bAbsoluteLocation = bInAbsolute; }
	void SetUsingAbsoluteRotation(bool bInAbsolute) { bAbsoluteRotation = bInAbsolute; }
	void SetUsingAbsoluteScale(bool bInAbsolute) { bAbsoluteScale = bInAbsolute; }
	bool IsUsingAbsoluteLocation() const { return bAbsoluteLocation; }
	bool IsUsingAbsoluteRotation() const { return bAbsoluteRotation; }
	bool IsUsingAbsoluteScale() const { return bAbsoluteScale; }

	// Sockets: a component without sockets answers with its own transform.
	virtual FTransform GetSocketTransform(FName InSocketName, ERelativeTransformSpace TransformSpace = RTS_World) const;
	FVector GetSocketLocation(FName InSocketName) const;
	FRotator GetSocketRotation(FName InSocketName) const;
	FQuat GetSocketQuaternion(FName InSocketName) const;
	virtual bool DoesSocketExist(FName InSocketName) const { return false; }
	virtual bool HasAnySockets() const { return false; }

	// Bounds in world space; shapes and meshes compute theirs.
	UPROPERTY()
	FBoxSphereBounds Bounds;
	virtual FBoxSphereBounds CalcBounds(const FTransform& LocalToWorld) const;
	void UpdateBounds();

	// Called whenever the world transform of this component (or a parent) changes.
	virtual void OnUpdateTransform() {}
	// Brings the bounds and everything that follows the transform up to date after the relative
	// transform was written directly (content, the console's "set"), for this component and
	// what is attached to it.
	void UpdateComponentToWorld() { TransformChanged(); }

	void DestroyChildrenAttachments();

protected:
	UPROPERTY(EditAnywhere)
	FVector RelativeLocation = FVector::ZeroVector;
	UPROPERTY(EditAnywhere)
	FRotator RelativeRotation = FRotator::ZeroRotator;
	UPROPERTY(EditAnywhere)
	FVector RelativeScale3D = FVector::OneVector;
	UPROPERTY(EditAnywhere)
	uint8 bAbsoluteLocation : 1;
	UPROPERTY(EditAnywhere)
	uint8 bAbsoluteRotation : 1;
	UPROPERTY(EditAnywhere)
	uint8 bAbsoluteScale : 1;
	UPROPERTY(EditAnywhere)
	uint8 bVisible : 1;
	UPROPERTY(EditAnywhere)
	uint8 bHiddenInGame : 1;

	UPROPERTY()
	TObjectPtr<USceneComponent> AttachParent;
	UPROPERTY()
	FName AttachSocketName;
	UPROPERTY()
	TArray<USceneComponent*> AttachChildren;

	void TransformChanged();
	FTransform GetParentTransform() const;
	// The component's place changed in a way that may not pass through TransformChanged (a new
	// parent before play): primitives tell the world's queries; this one and what is attached.
	virtual void MarkQueryBoundsDirty() {}
	void MarkAttachedQueryBoundsDirty();

	friend class AActor;

private:
	// The relative and world transforms as last worked out, with what they were worked out
	// from. Reading them again is a comparison: any change of the relative values (through a
	// setter or written directly), of the parent, its socket or its transform, or of the
	// absolute flags makes them be worked out anew.
	struct FTransformCache
	{
		FTransform Relative;
		FTransform World;
		FTransform Parent;
		FRotator WorldRotator;
		FVector RelativeLocation;
		FRotator RelativeRotation;
		FVector RelativeScale;
		const USceneComponent* ParentComponent = nullptr;
		FName ParentSocket;
		uint32 RelativeVersion = 0;
		uint32 WorldRelativeVersion = 0;
		uint8 AbsoluteFlags = 0;
		bool bRelativeValid = false;
		bool bWorldValid = false;
		bool bWorldRotatorValid = false;
		// What the last TransformChanged saw: a setter given the values it already has, with
		// nothing else changed since, has nothing to tell anyone.
		FVector NotifiedLocation;
		FRotator NotifiedRotation;
		FVector NotifiedScale;
		const USceneComponent* NotifiedParent = nullptr;
		FName NotifiedSocket;
		uint8 NotifiedFlags = 0;
		bool bNotified = false;
		// The last world rotation set by rotator, under which parent rotation, and its answer.
		FRotator AskedWorldRotation;
		FQuat AskedParentRotation;
		FRotator AnsweredRelativeRotation;
		bool bWorldRotationAsked = false;
	};
	mutable FTransformCache TransformCache;
	const FTransform& CachedRelativeTransform() const;
	uint8 AbsoluteFlags() const { return uint8((bAbsoluteLocation ? 1 : 0) | (bAbsoluteRotation ? 2 : 0) | (bAbsoluteScale ? 4 : 0)); }
	bool IsAsNotified() const;
};
