#pragma once

#include "CoreMinimal.h"
#include "Components/MeshComponent.h"
#include "StaticMeshComponent.generated.h"

// A mesh that does not deform. It has no collision shape of its own: content gives solid
// things a shape component.
UCLASS()
class UStaticMeshComponent : public UMeshComponent
{
	GENERATED_BODY()
};
