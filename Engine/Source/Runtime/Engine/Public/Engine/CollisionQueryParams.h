#pragma once

// What a collision query asks: which actors it skips, how it responds to each channel, which
// object types it looks for, and what an overlap query finds.

#include "CoreMinimal.h"
#include "UObject/Object.h"
#include "UObject/WeakObjectPtr.h"
#include "Engine/EngineTypes.h"
#include "CollisionShape.h"
#include "CollisionQueryParams.generated.h"

class AActor;
class UPrimitiveComponent;

// One response per channel.
struct FCollisionResponseContainer
{
	uint8 EnumArray[ECC_MAX];

	explicit FCollisionResponseContainer(ECollisionResponse DefaultResponse = ECR_Block) { SetAllChannels(DefaultResponse); }
	void SetResponse(ECollisionChannel Channel, ECollisionResponse NewResponse);
	void SetAllChannels(ECollisionResponse NewResponse);
	ECollisionResponse GetResponse(ECollisionChannel Channel) const;
};

// How the query itself responds to the object type of what it meets (blocking everything by
// default); a component is hit only as far as both sides allow.
struct FCollisionResponseParams
{
	FCollisionResponseContainer CollisionResponse;

	explicit FCollisionResponseParams(ECollisionResponse DefaultResponse = ECR_Block) : CollisionResponse(DefaultResponse) {}
	explicit FCollisionResponseParams(const FCollisionResponseContainer& Container) : CollisionResponse(Container) {}

	static const FCollisionResponseParams DefaultResponseParam;
};

// The actors and components a query skips, and what it reports.
struct FCollisionQueryParams
{
	FName TraceTag;
	FName OwnerTag;
	bool bTraceComplex = false;
	bool bFindInitialOverlaps = true;
	// Hits carry the physical material of what they hit only when asked.
	bool bReturnPhysicalMaterial = false;
	bool bReturnFaceIndex = false;
	bool bIgnoreBlocks = false;
	bool bIgnoreTouches = false;

	FCollisionQueryParams() = default;
	explicit FCollisionQueryParams(FName InTraceTag, bool bInTraceComplex = false, const AActor* InIgnoreActor = nullptr);

	// Null entries are skipped.
	void AddIgnoredActor(const AActor* InIgnoreActor);
	void AddIgnoredActors(const TArray<AActor*>& InIgnoreActors);
	void AddIgnoredActors(const TArray<const AActor*>& InIgnoreActors);
	void AddIgnoredComponent(const UPrimitiveComponent* InIgnoreComponent);
	void ClearIgnoredActors() { IgnoredActors.Reset(); IgnoredComponents.Reset(); }
	const TArray<const AActor*>& GetIgnoredActors() const { return IgnoredActors; }
	const TArray<const UPrimitiveComponent*>& GetIgnoredComponents() const { return IgnoredComponents; }
	// True when the component or its owner is to be skipped.
	bool IsIgnored(const UPrimitiveComponent* Component) const;

	static const FCollisionQueryParams DefaultQueryParam;

private:
	TArray<const AActor*> IgnoredActors;
	TArray<const UPrimitiveComponent*> IgnoredComponents;
};

// The object types (channels) an object query looks for.
struct FCollisionObjectQueryParams
{
	enum InitType
	{
		AllObjects,
		AllStaticObjects,
		AllDynamicObjects,
	};

	FCollisionObjectQueryParams() = default;
	explicit FCollisionObjectQueryParams(ECollisionChannel QueryChannel) { AddObjectTypesToQuery(QueryChannel); }
	explicit FCollisionObjectQueryParams(const TArray<TEnumAsByte<EObjectTypeQuery>>& ObjectTypes);
	explicit FCollisionObjectQueryParams(InitType QueryType);

	void AddObjectTypesToQuery(ECollisionChannel QueryChannel) { ObjectTypesToQuery |= GetCollisionChannelBit(QueryChannel); }
	void RemoveObjectTypesToQuery(ECollisionChannel QueryChannel) { ObjectTypesToQuery &= ~GetCollisionChannelBit(QueryChannel); }
	bool HasObjectType(ECollisionChannel Channel) const { return (ObjectTypesToQuery & GetCollisionChannelBit(Channel)) != 0; }
	uint64 GetObjectTypesToQuery() const { return ObjectTypesToQuery; }
	bool IsValid() const { return ObjectTypesToQuery != 0; }

	static uint64 GetCollisionChannelBit(ECollisionChannel Channel) { return int32(Channel) < 64 ? (uint64(1) << int32(Channel)) : 0; }

	static const FCollisionObjectQueryParams DefaultObjectQueryParam;

private:
	uint64 ObjectTypesToQuery = 0;
};

// One component an overlap query found.
struct FOverlapResult
{
	TWeakObjectPtr<AActor> OverlapObjectHandle;
	TWeakObjectPtr<UPrimitiveComponent> Component;
	bool bBlockingHit = false;

	AActor* GetActor() const { return OverlapObjectHandle.Get(); }
	UPrimitiveComponent* GetComponent() const { return Component.Get(); }
};

// Conversions between object-type queries and collision channels. The project's object types
// are, in order: WorldStatic, WorldDynamic, Pawn, PhysicsBody, Vehicle, Destructible
// (ObjectTypeQuery1 to ObjectTypeQuery6); the others map to no channel.
UCLASS()
class UEngineTypes : public UObject
{
	GENERATED_BODY()

public:
	static ECollisionChannel ConvertToCollisionChannel(EObjectTypeQuery ObjectType);
	// ObjectTypeQuery_MAX for a channel that is not an object type.
	static EObjectTypeQuery ConvertToObjectType(ECollisionChannel CollisionChannel);
};
