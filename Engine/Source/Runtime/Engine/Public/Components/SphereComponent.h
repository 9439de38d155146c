#pragma once

#include "CoreMinimal.h"
#include "Components/ShapeComponent.h"
#include "SphereComponent.generated.h"

// A sphere; its world radius is the radius times the smallest axis scale.
UCLASS()
class USphereComponent : public UShapeComponent
{
	GENERATED_BODY()

public:
	UPROPERTY(EditAnywhere)
	float SphereRadius = 32.0f;

	void InitSphereRadius(float InSphereRadius) { SphereRadius = InSphereRadius; UpdateBounds(); }
	void SetSphereRadius(float InSphereRadius, bool bUpdateOverlaps = true) { InitSphereRadius(InSphereRadius); }
	float GetUnscaledSphereRadius() const { return SphereRadius; }
	float GetScaledSphereRadius() const;

	FCollisionShape GetCollisionShape(float Inflation = 0.0f) const override;
};
