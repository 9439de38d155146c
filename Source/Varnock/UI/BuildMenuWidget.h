#pragma once

#include "CoreMinimal.h"
#include "Blueprint/UserWidget.h"
#include "Components/Image.h"
#include "Components/PanelWidget.h"
#include "Curves/CurveFloat.h"
#include "Styling/SlateBrush.h"
#include "Templates/SubclassOf.h"
#include "UI/BuildMenuItemWidget.h"
#include "BuildMenuWidget.generated.h"

class UConstructionComponent;

// The build page of the construction menus: a carousel of the player's equipped traps. The
// selected trap stands in the middle; the others stand at ItemSpacing steps to either side and
// shrink and fade with their distance, as ItemSizeCurve says. The carousel turns smoothly toward
// the selection and wraps round, and the arrow on the side the selection moved to pops.
//
// The equipped list is repeated as many times as it takes to give every position from
// -AdditionalTraps to +AdditionalTraps an item of its own: item k shows trap k modulo the number
// of equipped traps. The carousel never changes the construction component; it moves on the
// same trap-cycled event as the component's own selection, so the two stay in step.
UCLASS()
class UBuildMenuWidget : public UUserWidget
{
	GENERATED_BODY()

public:
	// Jumps the carousel, without animating, to the construction component's current trap.
	UFUNCTION()
	void UpdateCurrentTrap();

	// Makes the items for the equipped traps and follows the component's trap cycling. Once.
	void BuildItems();

	// Places every item for the current position.
	void UpdateItems();

	// The component stepped its selection: +1 back, -1 forward.
	void OnTrapCycled(int8 Direction);

protected:
	void NativeTick(const FGeometry& MyGeometry, float InDeltaTime) override;

private:
	// Receives the items; they are placed only through their render transforms and opacity.
	UPROPERTY(meta = (BindWidget))
	UPanelWidget* Container = nullptr;

	// The item widget class; without it there are no items.
	UPROPERTY(EditAnywhere)
	TSubclassOf<UBuildMenuItemWidget> BuildMenuItemClass;

	// Every item, in carousel order: the equipped list repeated.
	UPROPERTY(VisibleAnywhere)
	TArray<UBuildMenuItemWidget*> BuildMenuItems;

	// Per second, the share of the way to the selection that the carousel turns.
	UPROPERTY(EditAnywhere)
	float RotationRate = 1.0f;

	// An item's scale and opacity by its distance from the middle, AdditionalTraps positions
	// reading 1. Without it the items are not placed.
	UPROPERTY(EditAnywhere)
	UCurveFloat* ItemSizeCurve = nullptr;

	// Positions shown on each side of the selection. Below 1 it counts as 1.
	UPROPERTY(EditAnywhere)
	uint8 AdditionalTraps = 2;

	// Slate units between two neighbouring positions.
	UPROPERTY(EditAnywhere)
	float ItemSpacing = 300.0f;

	UPROPERTY(EditAnywhere)
	FSlateBrush ItemSelectedBackground;

	UPROPERTY(EditAnywhere)
	FSlateBrush ItemNotSelectedBackground;

	UPROPERTY(meta = (BindWidget))
	UImage* LeftArrow = nullptr;

	UPROPERTY(meta = (BindWidget))
	UImage* RightArrow = nullptr;

	// The scale an arrow pops to when the selection moves its way.
	UPROPERTY(EditAnywhere)
	float MaxArrowScale = 2.0f;

	// Per second, the share of the way back to scale 1 that an arrow covers.
	UPROPERTY(EditAnywhere)
	float ArrowScaleChangeRate = 10.0f;

	// The animated position, in item indices: the item whose index it equals stands in the middle.
	float CurrentPosition = 0.0f;

	// The selected item's index, which CurrentPosition moves toward. Eight bits: at most 127 items.
	int8 SelectedIndex = 0;

	float LeftArrowScale = 1.0f;
	float RightArrowScale = 1.0f;

	// The player character's construction component, looked up at each use.
	UConstructionComponent* FindConstructionComponent() const;

	// AdditionalTraps as the layout uses it.
	int32 PositionsPerSide() const { return FMath::Max<int32>(AdditionalTraps, 1); }
};
