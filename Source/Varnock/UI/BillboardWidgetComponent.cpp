#include "UI/BillboardWidgetComponent.h"
#include "Kismet/GameplayStatics.h"
#include "Engine/World.h"

UBillboardWidgetComponent::UBillboardWidgetComponent()
{
	bBillboardEnabled = true;
}

void UBillboardWidgetComponent::BeginPlay()
{
	UWidgetComponent::BeginPlay();
	CameraManager = UGameplayStatics::GetPlayerCameraManager(GetWorld(), 0);
}

void UBillboardWidgetComponent::TickComponent(float DeltaTime, ELevelTick TickType, FActorComponentTickFunction* ThisTickFunction)
{
	UWidgetComponent::TickComponent(DeltaTime, TickType, ThisTickFunction);
	if (!bBillboardEnabled)
	{
		return;
	}
	APlayerCameraManager* Manager = CameraManager.Get();
	if (Manager == nullptr)
	{
		return;
	}
	// (P + 180, Y, R + 180) is the orientation (-P, Y + 180, R): the forward axis points back
	// along the view, so the widget's front faces the camera, with the camera's roll kept.
	const FRotator R = Manager->GetCameraRotation();
	SetWorldRotation(FRotator(R.Pitch + 180.0, R.Yaw, R.Roll + 180.0), false, nullptr, ETeleportType::None);
}
