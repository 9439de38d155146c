/*
 * Gives worlds, actors and components a shared vocabulary for ending play, spawning, attaching and
 * colliding. Spawn handling is chosen through an enum, while attachment takes a small rule struct
 * passed by value. Collision queries take a channel or object types and report through FHitResult,
 * which starts out as a miss and refers to what was hit only weakly.
 */
#pragma once

#include "CoreMinimal.h"
#include "UObject/ObjectMacros.h"
#include "UObject/WeakObjectPtr.h"
#include "EngineTypes.generated.h"

class AActor;
class UPrimitiveComponent;
class UPhysicalMaterial;

// The namespace keeps short names such as Destroyed and Quit out of the global scope; variables
// are declared as EEndPlayReason::Type.
UENUM()
namespace EEndPlayReason
{
	enum Type
	{
		Destroyed,
		LevelTransition,
		EndPlayInEditor,
		RemovedFromWorld,
		Quit,
	};
}

UENUM()
enum class ETeleportType : uint8
{
	None,
	TeleportPhysics,
	ResetPhysics,
};

UENUM()
enum class ESpawnActorCollisionHandlingMethod : uint8
{
	// Default of FActorSpawnParameters: the spawn states no choice of its own, which leaves the
	// actor's SpawnCollisionHandlingMethod to decide.
	Undefined,
	AlwaysSpawn,
	AdjustIfPossibleButAlwaysSpawn,
	AdjustIfPossibleButDontSpawnIfColliding,
	DontSpawnIfColliding,
};

// Collision channels with the platform's values: the first eight are the engine's, then the
// project's own trace and object channels.
UENUM()
enum ECollisionChannel
{
	ECC_WorldStatic = 0,
	ECC_WorldDynamic = 1,
	ECC_Pawn = 2,
	ECC_Visibility = 3,
	ECC_Camera = 4,
	ECC_PhysicsBody = 5,
	ECC_Vehicle = 6,
	ECC_Destructible = 7,
	ECC_EngineTraceChannel1 = 8,
	ECC_EngineTraceChannel2 = 9,
	ECC_EngineTraceChannel3 = 10,
	ECC_EngineTraceChannel4 = 11,
	ECC_EngineTraceChannel5 = 12,
	ECC_EngineTraceChannel6 = 13,
	ECC_GameTraceChannel1 = 14,
	ECC_GameTraceChannel2 = 15,
	ECC_GameTraceChannel3 = 16,
	ECC_GameTraceChannel4 = 17,
	ECC_GameTraceChannel5 = 18,
	ECC_GameTraceChannel6 = 19,
	ECC_GameTraceChannel7 = 20,
	ECC_GameTraceChannel8 = 21,
	ECC_GameTraceChannel9 = 22,
	ECC_GameTraceChannel10 = 23,
	ECC_GameTraceChannel11 = 24,
	ECC_GameTraceChannel12 = 25,
	ECC_GameTraceChannel13 = 26,
	ECC_GameTraceChannel14 = 27,
	ECC_GameTraceChannel15 = 28,
	ECC_GameTraceChannel16 = 29,
	ECC_GameTraceChannel17 = 30,
	ECC_GameTraceChannel18 = 31,
	ECC_OverlapAll_Deprecated = 32,
	// One past the last channel, so a table indexed by channel needs 33 entries.
	ECC_MAX = 33,
};

UENUM()
enum EObjectTypeQuery
{
	// Names count from 1 but values from 0: ObjectTypeQuery3 is 2.
	ObjectTypeQuery1 = 0,
	ObjectTypeQuery2 = 1,
	ObjectTypeQuery3 = 2,
	ObjectTypeQuery4 = 3,
	ObjectTypeQuery5 = 4,
	ObjectTypeQuery6 = 5,
	ObjectTypeQuery7 = 6,
	ObjectTypeQuery8 = 7,
	ObjectTypeQuery9 = 8,
	ObjectTypeQuery10 = 9,
	ObjectTypeQuery_MAX = 10,
};

UENUM()
namespace ECollisionEnabled
{
	enum Type
	{
		NoCollision,
		QueryOnly,
		PhysicsOnly,
		QueryAndPhysics,
	};
}

// Ordered from weakest to strongest, so the weaker of two responses is the smaller value: Block
// (2) against Overlap (1) gives Overlap (1). Renumbering would break that.
UENUM()
enum ECollisionResponse
{
	ECR_Ignore = 0,
	ECR_Overlap = 1,
	ECR_Block = 2,
};

UENUM()
enum class EAttachmentRule : uint8
{
	KeepRelative,
	KeepWorld,
	SnapToTarget,
};

struct FAttachmentTransformRules
{
	EAttachmentRule LocationRule = EAttachmentRule::KeepRelative;
	EAttachmentRule RotationRule = EAttachmentRule::KeepRelative;
	EAttachmentRule ScaleRule = EAttachmentRule::KeepRelative;
	bool bWeldSimulatedBodies = false;

	FAttachmentTransformRules() = default;
	// Applies one rule to location, rotation and scale alike; a mix, such as snapping all but
	// scale, has to set the fields separately.
	FAttachmentTransformRules(EAttachmentRule InRule, bool bInWeld)
		: LocationRule(InRule), RotationRule(InRule), ScaleRule(InRule), bWeldSimulatedBodies(bInWeld) {}

	static const FAttachmentTransformRules KeepRelativeTransform;
	static const FAttachmentTransformRules KeepWorldTransform;
	static const FAttachmentTransformRules SnapToTargetNotIncludingScale;
	static const FAttachmentTransformRules SnapToTargetIncludingScale;
};

struct FDetachmentTransformRules
{
	bool bKeepWorld = true;
	static const FDetachmentTransformRules KeepWorldTransform;
	static const FDetachmentTransformRules KeepRelativeTransform;
};

// What a trace or sweep found.
USTRUCT()
struct FHitResult
{
	GENERATED_BODY()

	UPROPERTY()
	bool bBlockingHit = false;
	UPROPERTY()
	bool bStartPenetrating = false;
	UPROPERTY()
	float Time = 1.0f;
	UPROPERTY()
	float Distance = 0.0f;
	UPROPERTY()
	FVector Location = FVector::ZeroVector;
	UPROPERTY()
	FVector ImpactPoint = FVector::ZeroVector;
	UPROPERTY()
	FVector Normal = FVector::ZeroVector;
	UPROPERTY()
	FVector ImpactNormal = FVector::ZeroVector;
	UPROPERTY()
	FVector TraceStart = FVector::ZeroVector;
	UPROPERTY()
	FVector TraceEnd = FVector::ZeroVector;
	UPROPERTY()
	FName BoneName;
	UPROPERTY()
	FName MyBoneName;

	// Weak, so a stored hit never keeps its actor, component or material alive; test the pointer
	// again on each later use.
	TWeakObjectPtr<AActor> HitObjectHandle;
	TWeakObjectPtr<UPrimitiveComponent> Component;
	TWeakObjectPtr<UPhysicalMaterial> PhysMaterial;

	FHitResult() = default;

	// The actor hit, or null when there was none or it is gone.
	AActor* GetActor() const { return HitObjectHandle.Get(); }
	UPrimitiveComponent* GetComponent() const { return Component.Get(); }
	// A query that starts inside a shape can block with bStartPenetrating set; that hit is
	// rejected here, though bBlockingHit alone is true.
	bool IsValidBlockingHit() const { return bBlockingHit && !bStartPenetrating; }
	// Restores every default, Time to 1 and the trace ends to zero included, so ends worth keeping
	// must be written after the reset.
	void Reset() { *this = FHitResult(); }
};
