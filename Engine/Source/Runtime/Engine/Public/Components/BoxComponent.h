#pragma once

#include "CoreMinimal.h"
#include "Components/ShapeComponent.h"
#include "BoxComponent.generated.h"

// A box of half extents BoxExtent, scaled per axis and turned with the component.
UCLASS()
class UBoxComponent : public UShapeComponent
{
	GENERATED_BODY()

public:
	UPROPERTY(EditAnywhere)
	FVector BoxExtent = FVector(32.0, 32.0, 32.0);

	void InitBoxExtent(const FVector& InBoxExtent) { BoxExtent = InBoxExtent; UpdateBounds(); }
	void SetBoxExtent(FVector InBoxExtent, bool bUpdateOverlaps = true) { InitBoxExtent(InBoxExtent); }
	FVector GetUnscaledBoxExtent() const { return BoxExtent; }
	FVector GetScaledBoxExtent() const;

	FCollisionShape GetCollisionShape(float Inflation = 0.0f) const override;
};
