#pragma once

#include "CoreMinimal.h"
#include "Components/WidgetComponent.h"
#include "Camera/PlayerCameraManager.h"
#include "BillboardWidgetComponent.generated.h"

// A widget component that turns every tick so that its widget faces player 0's camera: enemies
// carry their health bar in one, traps their upgrade widget.
UCLASS()
class UBillboardWidgetComponent : public UWidgetComponent
{
	GENERATED_BODY()

public:
	UBillboardWidgetComponent();

	void BeginPlay() override;
	void TickComponent(float DeltaTime, ELevelTick TickType, FActorComponentTickFunction* ThisTickFunction) override;

private:
	UPROPERTY(EditAnywhere)
	bool bBillboardEnabled = true;

	// Player 0's camera manager, looked up once when play begins.
	TWeakObjectPtr<APlayerCameraManager> CameraManager;
};
