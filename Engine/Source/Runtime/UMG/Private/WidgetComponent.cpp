#include "Components/WidgetComponent.h"
#include "GameFramework/Actor.h"
#include "Engine/World.h"
#include "Kismet/GameplayStatics.h"

UWidgetComponent::UWidgetComponent()
{
	PrimaryComponentTick.bCanEverTick = true;
}

void UWidgetComponent::BeginPlay()
{
	USceneComponent::BeginPlay();
	InitWidget();
}

void UWidgetComponent::InitWidget()
{
	if (Widget || !WidgetClass)
	{
		return;
	}
	UWorld* World = GetWorld();
	if (World == nullptr)
	{
		return;
	}
	// The component owns its widget: the widget lives inside it and goes with it.
	APlayerController* Player = UGameplayStatics::GetPlayerController(this, 0);
	SetWidget(UUserWidget::CreateWidgetInstance(this, WidgetClass, NAME_None, Player));
}

UUserWidget* UWidgetComponent::GetWidget() const
{
	if (!Widget)
	{
		// The owner may ask for the widget while it begins play, before this component has.
		const AActor* Owner = GetOwner();
		if (Owner && Owner->HasActorBegunPlay() && !Owner->IsActorBeingDestroyed())
		{
			const_cast<UWidgetComponent*>(this)->InitWidget();
		}
	}
	return Widget.Get();
}

void UWidgetComponent::SetWidget(UUserWidget* InWidget)
{
	if (Widget.Get() == InWidget)
	{
		return;
	}
	if (Widget)
	{
		Widget->Destruct();
	}
	Widget = InWidget;
	if (Widget)
	{
		Widget->Construct();
	}
}

void UWidgetComponent::EndPlay(const EEndPlayReason::Type EndPlayReason)
{
	if (Widget)
	{
		Widget->Destruct();
	}
	USceneComponent::EndPlay(EndPlayReason);
}

void UWidgetComponent::TickComponent(float DeltaTime, ELevelTick TickType, FActorComponentTickFunction* ThisTickFunction)
{
	USceneComponent::TickComponent(DeltaTime, TickType, ThisTickFunction);
	// The widget is drawn (and so ticks) while the component is visible.
	if (Widget && IsValid(Widget) && IsVisible() && Widget->IsVisible())
	{
		Widget->TickWidget(FGeometry(GetDrawSize()), DeltaTime);
	}
}
