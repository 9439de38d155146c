/*
 * Both functions set the same three switches, in opposite directions; the actor stays in the
 * world, and null is ignored.
 */
#include "Gameplay/CustomLib.h"

void UCustomLib::ActivateActor(AActor* Target)
{
	if (Target == nullptr)
	{
		return;
	}
	Target->SetHidden(false);
	Target->SetActorTickEnabled(true);
	Target->SetActorEnableCollision(true);
}

void UCustomLib::DeactivateActor(AActor* Target)
{
	if (Target == nullptr)
	{
		return;
	}
	Target->SetHidden(true);
	Target->SetActorTickEnabled(false);
	Target->SetActorEnableCollision(false);
}
