#include "Construction/ConstructionComponent.h"
#include "Construction/Base_Trap.h"
#include "Construction/Base_Turret.h"
#include "Construction/Construction_Visual.h"
#include "GameFramework/Character.h"
#include "Math/RotationMatrix.h"

UConstructionComponent::UConstructionComponent()
{
	PrimaryComponentTick.bCanEverTick = true;
}

void UConstructionComponent::BeginPlay()
{
	Super::BeginPlay();
	if (AActor* Owner = GetOwner())
	{
		CameraComponent = Owner->FindComponentByClass<UCameraComponent>();
	}
}

void UConstructionComponent::ActivateConstructionMode()
{
	// Not while the character is hidden (a cutscene, a turret taking the view).
	const ACharacter* Character = Cast<ACharacter>(GetOwner());
	const USceneComponent* Mesh = Character ? Character->GetMesh() : nullptr;
	if (Mesh == nullptr || !Mesh->IsVisible())
	{
		return;
	}
	bIsConstructionModeActive = !bIsConstructionModeActive;
	if (!bIsConstructionModeActive)
	{
		EndConstructionMode();
		return;
	}
	// The mode needs no reset here: switching off always leaves it at Construction.
	CurrentTrapIndex = 0;
	OnConstructionModeEnable.Broadcast();
}

void UConstructionComponent::DeactivateConstructionMode()
{
	bIsConstructionModeActive = false;
	EndConstructionMode();
}

void UConstructionComponent::EndConstructionMode()
{
	CurrentMode = EConstructionMode::Construction;
	DestroyPreview();
	OnConstructionModeDisable.Broadcast();
	OnDemolitionModeDisable.Broadcast();
	OnUpgradeModeDisable.Broadcast();
}

void UConstructionComponent::DestroyPreview()
{
	if (CurrentDisplayTrap != nullptr)
	{
		CurrentDisplayTrap->Destroy();
		CurrentDisplayTrap = nullptr;
	}
}

void UConstructionComponent::ChangeMode()
{
	// The new mode is stored first, so that the handlers read it.
	switch (CurrentMode)
	{
	case EConstructionMode::Construction:
		CurrentMode = EConstructionMode::Upgrade;
		OnUpgradeModeEnable.Broadcast();
		break;
	case EConstructionMode::Upgrade:
		CurrentMode = EConstructionMode::Demolition;
		OnUpgradeModeDisable.Broadcast();
		OnDemolitionModeEnable.Broadcast();
		break;
	case EConstructionMode::Demolition:
		CurrentMode = EConstructionMode::Construction;
		OnDemolitionModeDisable.Broadcast();
		break;
	}
}

void UConstructionComponent::CycleTrap(float Value)
{
	const bool bBack = Value > 0.0f;
	// One step round the list, in 64 bits, written so that no index can overflow: past the end is
	// the first trap, before the start the last.
	const int64 Num = EquippedTrapList.Num();
	if (bBack)
	{
		CurrentTrapIndex = CurrentTrapIndex < 1 ? Num - 1 : (CurrentTrapIndex - 1 >= Num ? 0 : CurrentTrapIndex - 1);
	}
	else
	{
		CurrentTrapIndex = CurrentTrapIndex < -1 ? Num - 1 : (CurrentTrapIndex >= Num - 1 ? 0 : CurrentTrapIndex + 1);
	}
	DestroyPreview();
	OnTrapCycledDelegate.Broadcast(bBack ? int8(1) : int8(-1));
}

void UConstructionComponent::RotateTrap()
{
	if (CurrentDisplayTrap != nullptr)
	{
		TrapRotation += 90.0f;
		if (TrapRotation >= 360.0f)
		{
			TrapRotation = 0.0f;
		}
	}
	UpdatePreviewRotation();
}

void UConstructionComponent::UpdatePreviewRotation()
{
	AConstruction_Visual* Preview = CurrentDisplayTrap;
	if (Preview == nullptr)
	{
		return;
	}
	Preview->SetActorRotation(FRotator::ZeroRotator, ETeleportType::None);
	switch (Preview->TrapType)
	{
	case ETrapType::GroundTrap:
	case ETrapType::Turret:
		Preview->SetActorRotation(FRotator(0.0, TrapRotation, 0.0), ETeleportType::None);
		break;
	case ETrapType::WallTrap:
		// X along the wall's normal, then pitched so that the preview's up axis leaves the wall.
		Preview->SetActorRotation(FRotationMatrix::MakeFromX(CurrentHitResult.ImpactNormal).Rotator(), ETeleportType::None);
		Preview->AddActorLocalRotation(FRotator(-90.0, 0.0, 0.0), false, nullptr, ETeleportType::None);
		Preview->AddActorLocalRotation(FRotator(0.0, TrapRotation, 0.0), false, nullptr, ETeleportType::None);
		break;
	default:
		break;
	}
}

void UConstructionComponent::ConstructAction()
{
	// Placing, upgrading and demolishing by tool are not built yet.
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

void UConstructionComponent::BuildMontageBlendedOutDelegate(UAnimMontage* animMontage, bool bInterrupted)
{
}
