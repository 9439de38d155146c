#pragma once

#include "CoreMinimal.h"
#include "Components/SceneComponent.h"
#include "CollisionShape.h"
#include "PhysicalMaterials/PhysicalMaterial.h"
#include "Engine/CollisionProfile.h"
#include "PrimitiveComponent.generated.h"

class UPrimitiveComponent;

DECLARE_DYNAMIC_MULTICAST_DELEGATE_SixParams(FComponentBeginOverlapSignature, UPrimitiveComponent*, OverlappedComponent, AActor*, OtherActor, UPrimitiveComponent*, OtherComp, int32, OtherBodyIndex, bool, bFromSweep, const FHitResult&, SweepResult);
DECLARE_DYNAMIC_MULTICAST_DELEGATE_FourParams(FComponentEndOverlapSignature, UPrimitiveComponent*, OverlappedComponent, AActor*, OtherActor, UPrimitiveComponent*, OtherComp, int32, OtherBodyIndex);

// A physics call a primitive received; nothing is simulated, the calls are kept for whoever
// wants to see them.
struct FRecordedPhysicsCall
{
	FString Call;          // "SetSimulatePhysics", "AddImpulse", "SetCollisionEnabled"...
	FVector Vector = FVector::ZeroVector;
	FName Bone;
	bool bFlag = false;
	int32 Value = 0;
};

// Something that collides or is seen: its collision settings, and the overlap events of its
// shape (the shape itself belongs to the subclasses).
UCLASS()
class UPrimitiveComponent : public USceneComponent
{
	GENERATED_BODY()

public:
	UPrimitiveComponent();

	// Raised by the world's overlap update at the movement step (the rules are in World.h).
	// OtherBodyIndex is 0 and bFromSweep false: overlaps are found where things stand.
	UPROPERTY(BlueprintAssignable)
	FComponentBeginOverlapSignature OnComponentBeginOverlap;
	UPROPERTY(BlueprintAssignable)
	FComponentEndOverlapSignature OnComponentEndOverlap;

	UPROPERTY(EditAnywhere)
	bool bGenerateOverlapEvents = true;

	void SetCollisionEnabled(ECollisionEnabled::Type NewType);
	ECollisionEnabled::Type GetCollisionEnabled() const;
	void SetCollisionObjectType(ECollisionChannel Channel);
	ECollisionChannel GetCollisionObjectType() const { return ECollisionChannel(ObjectType.GetValue()); }
	void SetCollisionResponseToChannel(ECollisionChannel Channel, ECollisionResponse NewResponse);
	void SetCollisionResponseToAllChannels(ECollisionResponse NewResponse);
	ECollisionResponse GetCollisionResponseToChannel(ECollisionChannel Channel) const;
	// Named collision presets: "NoCollision", "BlockAll", "OverlapAll", "BlockAllDynamic",
	// "OverlapAllDynamic", "Pawn", and the ones content registers.
	virtual void SetCollisionProfileName(FName InCollisionProfileName, bool bUpdateOverlaps = true);
	FName GetCollisionProfileName() const { return CollisionProfileName; }
	void SetGenerateOverlapEvents(bool bInGenerate) { bGenerateOverlapEvents = bInGenerate; }
	bool GetGenerateOverlapEvents() const { return bGenerateOverlapEvents; }
	// Collision is on when the component's own setting and its actor's both allow it.
	bool IsCollisionEnabled() const;
	bool IsQueryCollisionEnabled() const;

	// Physics calls, recorded.
	virtual void SetSimulatePhysics(bool bSimulate);
	bool IsSimulatingPhysics(FName BoneName = NAME_None) const { return bSimulatePhysics; }
	virtual void AddImpulse(FVector Impulse, FName BoneName = NAME_None, bool bVelChange = false);
	virtual void AddForce(FVector Force, FName BoneName = NAME_None, bool bAccelChange = false);
	void SetPhysicsLinearVelocity(FVector NewVel, bool bAddToCurrent = false, FName BoneName = NAME_None);
	const TArray<FRecordedPhysicsCall>& GetRecordedPhysicsCalls() const { return RecordedPhysicsCalls; }

	// Whether this primitive, where it stands, blocks a new actor whose root would be a sphere
	// of the radius at the point: its shape overlaps the sphere and it blocks pawns. A primitive
	// without a shape never blocks.
	virtual bool BlocksSpawnAt(const FVector& Point, float Radius) const;

	// Simple collision: the component's shape in world scale, centred on the component and
	// turned with it. A line means no shape of its own: queries pass through the component.
	virtual FCollisionShape GetCollisionShape(float Inflation = 0.0f) const;
	bool HasCollisionShape() const { return !GetCollisionShape().IsLine(); }
	// Whether the shape placed at Pos, turned by Rot, overlaps this component's shape (its
	// collision settings aside).
	bool OverlapComponent(const FVector& Pos, const FQuat& Rot, const FCollisionShape& CollisionShape) const;

	// The surface a trace reports when it hits this component.
	UPROPERTY(EditAnywhere)
	TObjectPtr<UPhysicalMaterial> PhysMaterialOverride;
	void SetPhysMaterialOverride(UPhysicalMaterial* NewPhysMaterial) { PhysMaterialOverride = NewPhysMaterial; }
	UPhysicalMaterial* GetPhysicalMaterial() const { return PhysMaterialOverride; }

	void SetCastShadow(bool) {}
	void SetRenderCustomDepth(bool) {}

protected:
	UPROPERTY(EditAnywhere)
	TEnumAsByte<ECollisionEnabled::Type> CollisionEnabled = ECollisionEnabled::QueryAndPhysics;
	UPROPERTY(EditAnywhere)
	TEnumAsByte<ECollisionChannel> ObjectType = ECC_WorldStatic;
	UPROPERTY(EditAnywhere)
	FName CollisionProfileName;
	// One response per channel, by channel value.
	UPROPERTY()
	TArray<uint8> ChannelResponses;
	UPROPERTY()
	bool bSimulatePhysics = false;

	TArray<FRecordedPhysicsCall> RecordedPhysicsCalls;

	void MarkQueryBoundsDirty() override;

public:
	// Construction is done: the world's queries read the finished shape.
	void PostInitProperties() override;
};
