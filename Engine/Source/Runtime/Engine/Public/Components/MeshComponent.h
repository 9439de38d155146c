#pragma once

#include "CoreMinimal.h"
#include "Components/PrimitiveComponent.h"
#include "MeshComponent.generated.h"

// A primitive that draws a mesh. Nothing is drawn here: the material parameters it is given are
// kept so that tests can read what the player would see.
UCLASS(Abstract)
class UMeshComponent : public UPrimitiveComponent
{
	GENERATED_BODY()

public:
	// Sets the vector parameter on every material of the mesh.
	void SetVectorParameterValueOnMaterials(const FName ParameterName, const FVector ParameterValue);
	void SetScalarParameterValueOnMaterials(const FName ParameterName, const float ParameterValue);
	// The last value given to the parameter; false when none was.
	bool GetVectorParameterValue(FName ParameterName, FVector& OutValue) const;
	bool GetScalarParameterValue(FName ParameterName, float& OutValue) const;

private:
	TMap<FName, FVector> VectorParameters;
	TMap<FName, float> ScalarParameters;
};
