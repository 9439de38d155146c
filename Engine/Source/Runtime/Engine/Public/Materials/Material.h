#pragma once

#include "CoreMinimal.h"
#include "Materials/MaterialInterface.h"
#include "Material.generated.h"

// A material asset: its parameters with their default values, as content sets them
// ({"Class": "Material", "Properties": {"ScalarParameters": {"Value": 1.0}}}).
UCLASS()
class UMaterial : public UMaterialInterface
{
	GENERATED_BODY()

public:
	UPROPERTY(EditAnywhere)
	TMap<FName, float> ScalarParameters;

	UPROPERTY(EditAnywhere)
	TMap<FName, FLinearColor> VectorParameters;

	bool GetScalarParameterValue(FName ParameterName, float& OutValue) const override;
	bool GetVectorParameterValue(FName ParameterName, FLinearColor& OutValue) const override;
	UMaterial* GetMaterial() override { return this; }
};
