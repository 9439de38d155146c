#pragma once

#include "CoreMinimal.h"
#include "Components/SceneComponent.h"
#include "Camera/CameraTypes.h"
#include "CameraComponent.generated.h"

// A camera on an actor: an actor that is a view target and has an active camera component is
// seen from that component.
UCLASS()
class UCameraComponent : public USceneComponent
{
	GENERATED_BODY()

public:
	UCameraComponent();

	UPROPERTY(EditAnywhere)
	float FieldOfView = 90.0f;

	// Take the rotation of the owning pawn's controller instead of the component's own.
	UPROPERTY(EditAnywhere)
	bool bUsePawnControlRotation = false;

	void SetFieldOfView(float InFieldOfView) { FieldOfView = InFieldOfView; }
	virtual void GetCameraView(float DeltaTime, FMinimalViewInfo& DesiredView);
};
