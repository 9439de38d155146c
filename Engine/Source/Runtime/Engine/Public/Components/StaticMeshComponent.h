#pragma once

#include "CoreMinimal.h"
#include "Components/MeshComponent.h"
#include "Engine/StaticMesh.h"
#include "StaticMeshComponent.generated.h"

// A mesh that does not deform. It has no collision shape of its own: content gives solid
// things a shape component. Its bounds are its mesh's box placed by the component's transform;
// without a mesh they are a point at the component.
UCLASS()
class UStaticMeshComponent : public UMeshComponent
{
	GENERATED_BODY()

public:
	UPROPERTY(EditAnywhere)
	TObjectPtr<UStaticMesh> StaticMesh;

	// Changes the mesh; the bounds follow at once. False when it was already that mesh.
	bool SetStaticMesh(UStaticMesh* NewMesh);
	UStaticMesh* GetStaticMesh() const { return StaticMesh; }

	FBoxSphereBounds CalcBounds(const FTransform& LocalToWorld) const override;
};
