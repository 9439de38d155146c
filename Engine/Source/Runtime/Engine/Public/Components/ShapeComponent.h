#pragma once

#include "CoreMinimal.h"
#include "Components/PrimitiveComponent.h"
#include "ShapeComponent.generated.h"

// A primitive whose collision is one simple shape (sphere, capsule, box); its bounds follow it.
UCLASS(Abstract)
class UShapeComponent : public UPrimitiveComponent
{
	GENERATED_BODY()

public:
	UShapeComponent();

	FBoxSphereBounds CalcBounds(const FTransform& LocalToWorld) const override;

	// Whether the shape is drawn in a debug view; no effect here.
	UPROPERTY(EditAnywhere)
	bool bHiddenInGameShape = true;
};
