#pragma once

#include "CoreMinimal.h"
#include "Components/MeshComponent.h"
#include "Blueprint/UserWidget.h"
#include "WidgetComponent.generated.h"

UENUM()
enum class EWidgetSpace : uint8
{
	World,
	Screen,
};

// A widget shown in the world (or over the view, at the component's place): the component makes
// its widget of WidgetClass for player 0 when it begins play (or when its actor asks for it
// while beginning play), constructs it, and ticks it with the component. The widget it makes
// lives inside the component and is freed with it; a widget replaced by SetWidget is destructed
// and freed once nothing else holds it. It is a primitive, as
// on the platform, so it carries collision settings; it has no collision shape of its own.
UCLASS()
class UWidgetComponent : public UMeshComponent
{
	GENERATED_BODY()

public:
	UWidgetComponent();

	void BeginPlay() override;
	void EndPlay(const EEndPlayReason::Type EndPlayReason) override;
	void TickComponent(float DeltaTime, ELevelTick TickType, FActorComponentTickFunction* ThisTickFunction) override;

	// The widget, made now if play has begun and it is not there yet.
	UUserWidget* GetWidget() const;
	UUserWidget* GetUserWidgetObject() const { return GetWidget(); }
	// The widget if it was made; never makes it.
	UUserWidget* GetWidgetIfMade() const { return Widget.Get(); }
	// Shows this widget instead (the one before is destructed).
	void SetWidget(UUserWidget* InWidget);
	void SetWidgetClass(TSubclassOf<UUserWidget> InWidgetClass) { WidgetClass = InWidgetClass; }
	TSubclassOf<UUserWidget> GetWidgetClass() const { return WidgetClass; }
	void SetWidgetSpace(EWidgetSpace NewSpace) { Space = NewSpace; }
	EWidgetSpace GetWidgetSpace() const { return Space; }
	void SetDrawSize(FVector2D Size) { DrawSize = FIntPoint(int32(Size.X), int32(Size.Y)); }
	FVector2D GetDrawSize() const { return FVector2D(double(DrawSize.X), double(DrawSize.Y)); }
	void SetDrawAtDesiredSize(bool bInDrawAtDesiredSize) { bDrawAtDesiredSize = bInDrawAtDesiredSize; }
	void SetPivot(const FVector2D& InPivot) { Pivot = InPivot; }

	// Makes the widget of WidgetClass when there is none.
	virtual void InitWidget();

protected:
	UPROPERTY(EditAnywhere)
	TSubclassOf<UUserWidget> WidgetClass;

	UPROPERTY(EditAnywhere)
	EWidgetSpace Space = EWidgetSpace::World;

	UPROPERTY(EditAnywhere)
	FIntPoint DrawSize = FIntPoint(500, 500);

	UPROPERTY(EditAnywhere)
	bool bDrawAtDesiredSize = false;

	UPROPERTY(EditAnywhere)
	FVector2D Pivot = FVector2D(0.5, 0.5);

	UPROPERTY()
	TObjectPtr<UUserWidget> Widget;
};
