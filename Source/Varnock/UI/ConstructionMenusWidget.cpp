/*
 * Events from the player's construction component drive the visibility and the active page of
 * these menus. NativeConstruct binds the events, hides the widget and has the build page make its
 * items; after that the handlers do the work. The events carry no mode, so UpdateMode reads it
 * from the component, which is held weakly and checked at each use.
 */
#include "UI/ConstructionMenusWidget.h"
#include "Construction/ConstructionComponent.h"
#include "Gameplay/VarnockCharacter.h"
#include "Kismet/GameplayStatics.h"

void UConstructionMenusWidget::NativeConstruct()
{
	UUserWidget::NativeConstruct();
	BindToConstructionComponent();
	SetVisibility(ESlateVisibility::Hidden);
	if (BuildMenuWidget != nullptr)
	{
		BuildMenuWidget->BuildItems();
	}
}

void UConstructionMenusWidget::BindToConstructionComponent()
{
	// The pawn is looked up only here, so the first player must already possess its character when
	// the widget is constructed; without one nothing is bound and the menus stay hidden.
	APlayerController* Controller = UGameplayStatics::GetPlayerController(this, 0);
	AVarnockCharacter* Character = Controller ? Cast<AVarnockCharacter>(Controller->GetPawn()) : nullptr;
	if (Character == nullptr)
	{
		return;
	}
	UConstructionComponent* Component = Character->GetConstructionComponent();
	ConstructionComponent = Component;
	if (Component == nullptr)
	{
		return;
	}
	Component->OnConstructionModeEnable.AddUniqueDynamic(this, &UConstructionMenusWidget::EnableConstructionMenus);
	Component->OnConstructionModeDisable.AddUniqueDynamic(this, &UConstructionMenusWidget::DisableConstructionMenus);
	Component->OnDemolitionModeEnable.AddUniqueDynamic(this, &UConstructionMenusWidget::UpdateMode);
	Component->OnUpgradeModeEnable.AddUniqueDynamic(this, &UConstructionMenusWidget::UpdateMode);
	Component->OnDemolitionModeDisable.AddUniqueDynamic(this, &UConstructionMenusWidget::UpdateMode);
	// After UpdateMode: back on the build page, then the carousel jumps to the selection.
	if (BuildMenuWidget != nullptr)
	{
		Component->OnDemolitionModeDisable.AddUniqueDynamic(BuildMenuWidget, &UBuildMenuWidget::UpdateCurrentTrap);
	}
}

void UConstructionMenusWidget::EnableConstructionMenus()
{
	SetVisibility(ESlateVisibility::Visible);
	if (BuildMenuWidget != nullptr)
	{
		BuildMenuWidget->UpdateCurrentTrap();
	}
}

void UConstructionMenusWidget::DisableConstructionMenus()
{
	SetVisibility(ESlateVisibility::Hidden);
}

void UConstructionMenusWidget::UpdateMode()
{
	const UConstructionComponent* Component = ConstructionComponent.Get();
	if (WidgetSwitcher != nullptr && Component != nullptr)
	{
		// The mode's value is used directly as the page index, so reordering the modes means
		// reordering the switcher's children too.
		WidgetSwitcher->SetActiveWidgetIndex(static_cast<int32>(Component->CurrentMode));
	}
}
