#pragma once

#include "CoreMinimal.h"
#include "Blueprint/UserWidget.h"
#include "Components/Image.h"
#include "Styling/SlateBrush.h"
#include "ReticleWidget.generated.h"

class AVarnockCharacter;

// The aiming reticle. On a turret it shows the turret reticle, upright. On the character it
// shows the normal reticle while construction mode is on, and every time the aim goes on or off
// a target (a placeable preview, or a trap under the camera) it turns a further 45 degrees
// counter-clockwise, easing toward the new angle. The whole widget turns, about its pivot.
UCLASS()
class UReticleWidget : public UUserWidget
{
	GENERATED_BODY()

private:
	// Without it the reticle does nothing.
	UPROPERTY(meta = (BindWidget))
	UImage* ReticleImage = nullptr;

	// Shown while the character is controlled.
	UPROPERTY(EditAnywhere)
	FSlateBrush NormalReticle;

	// Shown while a turret is controlled.
	UPROPERTY(EditAnywhere)
	FSlateBrush TurretReticle;

	// Per second, the share of the way to the target angle covered.
	UPROPERTY(EditAnywhere)
	float RotationRate = 20.0f;

	// Degrees, positive clockwise; 45 less at every change of the on-target state, never wrapped.
	float TargetAngle = 0.0f;

	// Whether the aim was on a target last frame.
	bool bOnTarget = false;

	void UpdateNormalReticle(AVarnockCharacter* Character, float DeltaTime);

protected:
	void NativeTick(const FGeometry& MyGeometry, float InDeltaTime) override;
};
