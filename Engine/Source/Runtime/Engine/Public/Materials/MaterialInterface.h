#pragma once

#include "CoreMinimal.h"
#include "UObject/Object.h"
#include "MaterialInterface.generated.h"

class UMaterial;

// Anything that can be drawn with: a material or an instance of one. Parameters are named
// numbers and colours; nothing is rendered, the values are kept for whoever reads them.
UCLASS(Abstract)
class UMaterialInterface : public UObject
{
	GENERATED_BODY()

public:
	// The value of the parameter as this material (or its parent chain) gives it. False when
	// no one in the chain names it.
	virtual bool GetScalarParameterValue(FName ParameterName, float& OutValue) const { return false; }
	virtual bool GetVectorParameterValue(FName ParameterName, FLinearColor& OutValue) const { return false; }
	// The material at the root of the chain.
	virtual UMaterial* GetMaterial() { return nullptr; }
};
