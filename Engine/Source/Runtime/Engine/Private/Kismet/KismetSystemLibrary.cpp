/*
 * Finds the actors that touch a sphere or a box. Both public calls only build the shape;
 * OverlapActors runs the query in the world and reduces the components found to a list of actors.
 */
#include "Kismet/KismetSystemLibrary.h"
#include "Engine/World.h"

namespace
{
	bool OverlapActors(const UObject* WorldContextObject, const FVector& Pos, const FCollisionShape& Shape, const TArray<TEnumAsByte<EObjectTypeQuery>>& ObjectTypes,
		UClass* ActorClassFilter, const TArray<AActor*>& ActorsToIgnore, TArray<AActor*>& OutActors)
	{
		// Emptied first, so the list is also empty when there is no world.
		OutActors.Empty();
		UWorld* World = WorldContextObject ? WorldContextObject->GetWorld() : nullptr;
		if (World == nullptr)
		{
			return false;
		}
		FCollisionQueryParams Params(FName(TEXT("OverlapActors")), false);
		// Ignored actors are left out by the query itself, so they need no test in the loop.
		Params.AddIgnoredActors(ActorsToIgnore);
		TArray<FOverlapResult> Overlaps;
		// The shape is not rotated, so a box lies along the world axes.
		World->OverlapMultiByObjectType(Overlaps, Pos, FQuat::Identity, FCollisionObjectQueryParams(ObjectTypes), Shape, Params);
		for (const FOverlapResult& O : Overlaps)
		{
			AActor* Actor = O.GetActor();
			// An actor with three overlapping components gives three results but is listed once. A
			// null filter accepts every class.
			if (Actor && (ActorClassFilter == nullptr || Actor->IsA(ActorClassFilter)) && !OutActors.Contains(Actor))
			{
				OutActors.Add(Actor);
			}
		}
		return OutActors.Num() > 0;
	}
}

bool UKismetSystemLibrary::SphereOverlapActors(const UObject* WorldContextObject, const FVector SpherePos, float SphereRadius,
	const TArray<TEnumAsByte<EObjectTypeQuery>>& ObjectTypes, UClass* ActorClassFilter, const TArray<AActor*>& ActorsToIgnore, TArray<AActor*>& OutActors)
{
	return OverlapActors(WorldContextObject, SpherePos, FCollisionShape::MakeSphere(SphereRadius), ObjectTypes, ActorClassFilter, ActorsToIgnore, OutActors);
}

bool UKismetSystemLibrary::BoxOverlapActors(const UObject* WorldContextObject, const FVector BoxPos, FVector BoxExtent,
	const TArray<TEnumAsByte<EObjectTypeQuery>>& ObjectTypes, UClass* ActorClassFilter, const TArray<AActor*>& ActorsToIgnore, TArray<AActor*>& OutActors)
{
	return OverlapActors(WorldContextObject, BoxPos, FCollisionShape::MakeBox(BoxExtent), ObjectTypes, ActorClassFilter, ActorsToIgnore, OutActors);
}
