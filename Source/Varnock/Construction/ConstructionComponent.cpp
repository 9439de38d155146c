#include "Construction/ConstructionComponent.h"

UConstructionComponent::UConstructionComponent()
{
	PrimaryComponentTick.bCanEverTick = true;
}

void UConstructionComponent::ActivateConstructionMode()
{
}

void UConstructionComponent::DeactivateConstructionMode()
{
}

void UConstructionComponent::BuildMontageBlendedOutDelegate(UAnimMontage* animMontage, bool bInterrupted)
{
}
