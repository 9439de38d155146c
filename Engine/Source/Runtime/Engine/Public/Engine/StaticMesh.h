#pragma once

#include "CoreMinimal.h"
#include "UObject/Object.h"
#include "StaticMesh.generated.h"

// A mesh that does not deform. Nothing is drawn, so what is kept of it is the box it fills in
// its own space, from which the components that show it take their bounds.
UCLASS()
class UStaticMesh : public UObject
{
	GENERATED_BODY()

public:
	// Centre and half size of the mesh's box, in the mesh's own space.
	UPROPERTY(EditAnywhere)
	FVector BoundsOrigin = FVector::ZeroVector;
	UPROPERTY(EditAnywhere)
	FVector BoundsExtent = FVector::ZeroVector;

	// The box, with the sphere through its corners.
	FBoxSphereBounds GetBounds() const { return FBoxSphereBounds(BoundsOrigin, BoundsExtent, BoundsExtent.Size()); }
};
