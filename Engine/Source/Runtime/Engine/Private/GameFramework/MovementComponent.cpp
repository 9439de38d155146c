/*
 * Picks the owner's root as the component to move unless one was set before BeginPlay, and hands
 * pawn movement its owner's pending input, or zero without a pawn.
 */
#include "GameFramework/MovementComponent.h"
#include "GameFramework/PawnMovementComponent.h"
#include "GameFramework/Pawn.h"

UMovementComponent::UMovementComponent()
{
}

void UMovementComponent::BeginPlay()
{
	Super::BeginPlay();
	if (!UpdatedComponent)
	{
		if (AActor* Owner = GetOwner())
		{
			UpdatedComponent = Owner->GetRootComponent();
		}
	}
}

APawn* UPawnMovementComponent::GetPawnOwner() const
{
	return Cast<APawn>(GetOwner());
}

FVector UPawnMovementComponent::ConsumeInputVector()
{
	APawn* Pawn = GetPawnOwner();
	return Pawn ? Pawn->ConsumeMovementInputVector() : FVector::ZeroVector;
}
