/*
 * Holds the filter settings for collision queries: a response for each channel, the actors and
 * components to leave out, and the object types to look for. Object types and channels are
 * converted through one table, which the object query constructors rely on. Values outside the
 * known range are dropped or answered with a neutral value.
 */
#include "Engine/CollisionQueryParams.h"
#include "Components/PrimitiveComponent.h"
#include "GameFramework/Actor.h"

const FCollisionResponseParams FCollisionResponseParams::DefaultResponseParam;
const FCollisionQueryParams FCollisionQueryParams::DefaultQueryParam;
const FCollisionObjectQueryParams FCollisionObjectQueryParams::DefaultObjectQueryParam;

void FCollisionResponseContainer::SetResponse(ECollisionChannel Channel, ECollisionResponse NewResponse)
{
	// The channel is used as an array index, so one outside the range is ignored; GetResponse
	// answers ECR_Ignore for it.
	if (int32(Channel) >= 0 && int32(Channel) < int32(ECC_MAX))
	{
		EnumArray[int32(Channel)] = uint8(NewResponse);
	}
}

void FCollisionResponseContainer::SetAllChannels(ECollisionResponse NewResponse)
{
	for (uint8& R : EnumArray)
	{
		R = uint8(NewResponse);
	}
}

ECollisionResponse FCollisionResponseContainer::GetResponse(ECollisionChannel Channel) const
{
	return (int32(Channel) >= 0 && int32(Channel) < int32(ECC_MAX)) ? ECollisionResponse(EnumArray[int32(Channel)]) : ECR_Ignore;
}

FCollisionQueryParams::FCollisionQueryParams(FName InTraceTag, bool bInTraceComplex, const AActor* InIgnoreActor)
	: TraceTag(InTraceTag), bTraceComplex(bInTraceComplex)
{
	// The actor may be null, as AddIgnoredActor drops nulls and duplicates.
	AddIgnoredActor(InIgnoreActor);
}

void FCollisionQueryParams::AddIgnoredActor(const AActor* InIgnoreActor)
{
	if (InIgnoreActor != nullptr && !IgnoredActors.Contains(InIgnoreActor))
	{
		IgnoredActors.Add(InIgnoreActor);
	}
}

void FCollisionQueryParams::AddIgnoredActors(const TArray<AActor*>& InIgnoreActors)
{
	for (const AActor* A : InIgnoreActors)
	{
		AddIgnoredActor(A);
	}
}

void FCollisionQueryParams::AddIgnoredActors(const TArray<const AActor*>& InIgnoreActors)
{
	for (const AActor* A : InIgnoreActors)
	{
		AddIgnoredActor(A);
	}
}

void FCollisionQueryParams::AddIgnoredComponent(const UPrimitiveComponent* InIgnoreComponent)
{
	if (InIgnoreComponent != nullptr && !IgnoredComponents.Contains(InIgnoreComponent))
	{
		IgnoredComponents.Add(InIgnoreComponent);
	}
}

bool FCollisionQueryParams::IsIgnored(const UPrimitiveComponent* Component) const
{
	if (Component == nullptr)
	{
		// A null component counts as ignored, so callers can skip it like any other.
		return true;
	}
	const AActor* Owner = Component->GetOwner();
	// Ignoring an actor covers all components it owns; a component without an owner can be ignored
	// only by itself.
	return IgnoredComponents.Contains(Component) || (Owner != nullptr && IgnoredActors.Contains(Owner));
}

FCollisionObjectQueryParams::FCollisionObjectQueryParams(const TArray<TEnumAsByte<EObjectTypeQuery>>& ObjectTypes)
{
	for (const TEnumAsByte<EObjectTypeQuery>& Type : ObjectTypes)
	{
		const ECollisionChannel Channel = UEngineTypes::ConvertToCollisionChannel(Type.GetValue());
		// ECC_OverlapAll_Deprecated is what the conversion returns for an unknown type, so it
		// means no channel here and adds nothing.
		if (Channel != ECC_OverlapAll_Deprecated)
		{
			AddObjectTypesToQuery(Channel);
		}
	}
}

FCollisionObjectQueryParams::FCollisionObjectQueryParams(InitType QueryType)
{
	switch (QueryType)
	{
	case AllObjects:
		// Goes through the conversion table, so a new object type joins this case by itself, while
		// the dynamic list below has to be extended by hand.
		for (int32 I = 0; I < int32(ObjectTypeQuery_MAX); ++I)
		{
			const ECollisionChannel Channel = UEngineTypes::ConvertToCollisionChannel(EObjectTypeQuery(I));
			if (Channel != ECC_OverlapAll_Deprecated)
			{
				AddObjectTypesToQuery(Channel);
			}
		}
		break;
	case AllStaticObjects:
		AddObjectTypesToQuery(ECC_WorldStatic);
		break;
	case AllDynamicObjects:
		AddObjectTypesToQuery(ECC_WorldDynamic);
		AddObjectTypesToQuery(ECC_Pawn);
		AddObjectTypesToQuery(ECC_PhysicsBody);
		AddObjectTypesToQuery(ECC_Vehicle);
		AddObjectTypesToQuery(ECC_Destructible);
		break;
	}
}

namespace
{
	// The position in this table is the EObjectTypeQuery value, so its order must follow that
	// enum; index 2, for example, is ECC_Pawn. Both conversions read it.
	const ECollisionChannel ObjectTypeChannels[] = {ECC_WorldStatic, ECC_WorldDynamic, ECC_Pawn, ECC_PhysicsBody, ECC_Vehicle, ECC_Destructible};
}

ECollisionChannel UEngineTypes::ConvertToCollisionChannel(EObjectTypeQuery ObjectType)
{
	const int32 Index = int32(ObjectType);
	return (Index >= 0 && Index < int32(VN_ARRAY_COUNT(ObjectTypeChannels))) ? ObjectTypeChannels[Index] : ECC_OverlapAll_Deprecated;
}

EObjectTypeQuery UEngineTypes::ConvertToObjectType(ECollisionChannel CollisionChannel)
{
	// Searches the same table backwards, from channel to index. A channel that is no object type
	// gives ObjectTypeQuery_MAX, which callers must not use as a type.
	for (int32 I = 0; I < int32(VN_ARRAY_COUNT(ObjectTypeChannels)); ++I)
	{
		if (ObjectTypeChannels[I] == CollisionChannel)
		{
			return EObjectTypeQuery(I);
		}
	}
	return ObjectTypeQuery_MAX;
}
