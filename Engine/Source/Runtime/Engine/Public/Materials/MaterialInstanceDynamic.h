#pragma once

#include "CoreMinimal.h"
#include "Materials/MaterialInterface.h"
#include "MaterialInstanceDynamic.generated.h"

// A material instance made at run time, whose parameters code sets. The values set are kept
// (and every set is counted) so that tests and the console can read what would be drawn.
UCLASS()
class UMaterialInstanceDynamic : public UMaterialInterface
{
	GENERATED_BODY()

public:
	// A new instance of ParentMaterial inside InOuter (the transient package without one);
	// null without a parent.
	static UMaterialInstanceDynamic* Create(UMaterialInterface* ParentMaterial, UObject* InOuter, FName Name = NAME_None);

	UFUNCTION(BlueprintCallable)
	void SetScalarParameterValue(FName ParameterName, float Value);
	UFUNCTION(BlueprintCallable)
	void SetVectorParameterValue(FName ParameterName, FLinearColor Value);

	// Set here, else the parent's value; false when neither has one.
	bool GetScalarParameterValue(FName ParameterName, float& OutValue) const override;
	bool GetVectorParameterValue(FName ParameterName, FLinearColor& OutValue) const override;
	// Shortcuts for tests: the value, 0 / black when there is none.
	float K2_GetScalarParameterValue(FName ParameterName) const;
	FLinearColor K2_GetVectorParameterValue(FName ParameterName) const;
	// How many times any parameter was set.
	int32 GetNumParameterSets() const { return NumParameterSets; }

	UMaterialInterface* GetParent() const { return Parent; }
	UMaterial* GetMaterial() override { return Parent ? Parent->GetMaterial() : nullptr; }

	UPROPERTY()
	TObjectPtr<UMaterialInterface> Parent;

	UPROPERTY()
	TMap<FName, float> ScalarParameterValues;

	UPROPERTY()
	TMap<FName, FLinearColor> VectorParameterValues;

private:
	int32 NumParameterSets = 0;
};
