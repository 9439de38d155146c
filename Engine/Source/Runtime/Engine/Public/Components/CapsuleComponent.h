#pragma once

#include "CoreMinimal.h"
#include "Components/ShapeComponent.h"
#include "CapsuleComponent.generated.h"

// An upright capsule: the half height (caps included, never below the radius) scales with Z,
// the radius with the smaller of X and Y.
UCLASS()
class UCapsuleComponent : public UShapeComponent
{
	GENERATED_BODY()

public:
	UPROPERTY(EditAnywhere)
	float CapsuleHalfHeight = 44.0f;
	UPROPERTY(EditAnywhere)
	float CapsuleRadius = 22.0f;

	void InitCapsuleSize(float InRadius, float InHalfHeight);
	void SetCapsuleSize(float InRadius, float InHalfHeight, bool bUpdateOverlaps = true) { InitCapsuleSize(InRadius, InHalfHeight); }
	void SetCapsuleRadius(float Radius, bool bUpdateOverlaps = true) { InitCapsuleSize(Radius, CapsuleHalfHeight); }
	void SetCapsuleHalfHeight(float HalfHeight, bool bUpdateOverlaps = true) { InitCapsuleSize(CapsuleRadius, HalfHeight); }
	float GetUnscaledCapsuleRadius() const { return CapsuleRadius; }
	float GetUnscaledCapsuleHalfHeight() const { return CapsuleHalfHeight; }
	float GetScaledCapsuleRadius() const;
	float GetScaledCapsuleHalfHeight() const;

	FCollisionShape GetCollisionShape(float Inflation = 0.0f) const override;
};
