#pragma once

#include "CoreMinimal.h"
#include "UObject/Object.h"
#include "UObject/ScriptDelegates.h"
#include "UObject/Casts.h"
#include "Types/SlateEnums.h"
#include "Layout/WidgetTransform.h"
#include "Layout/Geometry.h"
#include "Widget.generated.h"

class UPanelSlot;
class UPanelWidget;
class UUserWidget;
class APlayerController;

// One element of a user interface. Nothing is drawn headless: what a widget would show (its
// visibility, render transform, opacity, and the text or picture of the leaf widgets) is kept
// as plain data that tests and the console's DumpWidgets read.
UCLASS(Abstract)
class UWidget : public UObject
{
	GENERATED_BODY()

public:
	// The slot of the panel that holds this widget; none for a root.
	UPROPERTY()
	TObjectPtr<UPanelSlot> Slot;

	UPROPERTY(EditAnywhere)
	ESlateVisibility Visibility = ESlateVisibility::Visible;

	UPROPERTY(EditAnywhere)
	FWidgetTransform RenderTransform;

	UPROPERTY(EditAnywhere)
	FVector2D RenderTransformPivot = FVector2D(0.5, 0.5);

	UPROPERTY(EditAnywhere)
	float RenderOpacity = 1.0f;

	UPROPERTY(EditAnywhere)
	bool bIsEnabled = true;

	UFUNCTION(BlueprintCallable)
	virtual void SetVisibility(ESlateVisibility InVisibility);
	UFUNCTION(BlueprintCallable)
	ESlateVisibility GetVisibility() const { return Visibility; }
	// Drawn: Visible, HitTestInvisible or SelfHitTestInvisible (its parents not considered).
	bool IsVisible() const;
	// Whether the widget would be drawn as far as its tree goes: it and every widget above it
	// visible, and on the drawn page of each panel (a switcher's active one). A tree's root goes
	// on with the user widget that holds the tree.
	bool IsDrawnInItsTree() const;

	void SetRenderTransform(const FWidgetTransform& InTransform) { RenderTransform = InTransform; }
	const FWidgetTransform& GetRenderTransform() const { return RenderTransform; }
	UFUNCTION(BlueprintCallable)
	void SetRenderTranslation(FVector2D Translation) { RenderTransform.Translation = Translation; }
	UFUNCTION(BlueprintCallable)
	void SetRenderScale(FVector2D Scale) { RenderTransform.Scale = Scale; }
	UFUNCTION(BlueprintCallable)
	void SetRenderShear(FVector2D Shear) { RenderTransform.Shear = Shear; }
	UFUNCTION(BlueprintCallable)
	void SetRenderTransformAngle(float Angle) { RenderTransform.Angle = Angle; }
	UFUNCTION(BlueprintCallable)
	float GetRenderTransformAngle() const { return RenderTransform.Angle; }
	void SetRenderTransformPivot(FVector2D Pivot) { RenderTransformPivot = Pivot; }
	UFUNCTION(BlueprintCallable)
	void SetRenderOpacity(float InOpacity) { RenderOpacity = InOpacity; }
	UFUNCTION(BlueprintCallable)
	float GetRenderOpacity() const { return RenderOpacity; }

	UFUNCTION(BlueprintCallable)
	virtual void SetIsEnabled(bool bInIsEnabled) { bIsEnabled = bInIsEnabled; }
	UFUNCTION(BlueprintCallable)
	bool GetIsEnabled() const { return bIsEnabled; }

	// Whether the pointer is over the widget; headless, tests set it.
	UFUNCTION(BlueprintCallable)
	bool IsHovered() const { return bHovered; }
	void SetHoveredForTest(bool bInHovered) { bHovered = bInHovered; }

	// Layout is not computed headless; kept for the callers that ask for it.
	void ForceLayoutPrepass() {}

	// The panel that holds this widget, if any.
	UPanelWidget* GetParent() const;
	// Takes the widget out of its panel (a user widget also out of the viewport).
	UFUNCTION(BlueprintCallable)
	virtual void RemoveFromParent();

	// The user widget whose tree holds this widget, through its outers.
	UUserWidget* GetOwningUserWidget() const;
	APlayerController* GetOwningPlayer() const;

	// What the widget shows besides its kind, for DumpWidgets: a text in quotes, a brush...
	virtual FString GetDumpDescription() const { return FString(); }

private:
	bool bHovered = false;
};
