/*
 * Wraps the engine's single sphere sweep, taking the world from an actor.
 */
#include "Gameplay/CustomTrace.h"
#include "GameFramework/Actor.h"
#include "Engine/World.h"
#include "CollisionShape.h"

void UCustomTrace::SphereTrace(const AActor* WorldContext, const FVector& Start, const FVector& End, float Radius, FHitResult& OutHit,
	const FCollisionQueryParams& Params, ECollisionChannel TraceChannel, bool bDebug)
{
	UWorld* World = WorldContext ? WorldContext->GetWorld() : nullptr;
	if (World == nullptr)
	{
		// Clears a reused result, so the caller does not take an earlier sweep's hit for this one.
		OutHit = FHitResult();
		return;
	}
	World->SweepSingleByChannel(OutHit, Start, End, FQuat::Identity, TraceChannel, FCollisionShape::MakeSphere(Radius), Params,
		FCollisionResponseParams::DefaultResponseParam);
}
