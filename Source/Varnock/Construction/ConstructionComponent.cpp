#include "Construction/ConstructionComponent.h"
#include "Construction/Base_Trap.h"
#include "Construction/Base_Turret.h"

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

void UConstructionComponent::RegisterTrap(ABase_Trap* Trap)
{
	if (Trap == nullptr)
	{
		return;
	}
	OnConstructionModeEnable.AddDynamic(Trap, &ABase_Trap::ShowOnConstructMode);
	OnConstructionModeDisable.AddDynamic(Trap, &ABase_Trap::HideOnConstructMode);
	if (ABase_Turret* Turret = Cast<ABase_Turret>(Trap))
	{
		OnConstructionModeEnable.AddDynamic(Turret, &ABase_Turret::ShowArea);
		OnConstructionModeDisable.AddDynamic(Turret, &ABase_Turret::HideArea);
	}
}
