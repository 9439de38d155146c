/*
 * Stores named scalar and vector parameters for materials and lets a dynamic instance override
 * those of its parent. A lookup on an instance tries its own values first and then asks Parent,
 * which may be another instance, so it climbs the chain until a value is found.
 */
#include "Materials/Material.h"
#include "Materials/MaterialInstanceDynamic.h"
#include "UObject/UObjectGlobals.h"

bool UMaterial::GetScalarParameterValue(FName ParameterName, float& OutValue) const
{
	if (const float* Found = ScalarParameters.Find(ParameterName))
	{
		OutValue = *Found;
		return true;
	}
	// OutValue is left as it was, so a caller can put its default there beforehand.
	return false;
}

bool UMaterial::GetVectorParameterValue(FName ParameterName, FLinearColor& OutValue) const
{
	if (const FLinearColor* Found = VectorParameters.Find(ParameterName))
	{
		OutValue = *Found;
		return true;
	}
	return false;
}

UMaterialInstanceDynamic* UMaterialInstanceDynamic::Create(UMaterialInterface* ParentMaterial, UObject* InOuter, FName Name)
{
	if (ParentMaterial == nullptr)
	{
		return nullptr;
	}
	// With no outer given, the instance goes into the transient package, which is not saved.
	UMaterialInstanceDynamic* Instance = NewObject<UMaterialInstanceDynamic>(InOuter ? InOuter : GetTransientPackage(), StaticClass(), Name);
	Instance->Parent = ParentMaterial;
	return Instance;
}

void UMaterialInstanceDynamic::SetScalarParameterValue(FName ParameterName, float Value)
{
	// Adding under an existing name replaces the value.
	ScalarParameterValues.Add(ParameterName, Value);
	// Counts calls, not distinct parameters: setting one name twice adds two.
	++NumParameterSets;
}

void UMaterialInstanceDynamic::SetVectorParameterValue(FName ParameterName, FLinearColor Value)
{
	VectorParameterValues.Add(ParameterName, Value);
	++NumParameterSets;
}

bool UMaterialInstanceDynamic::GetScalarParameterValue(FName ParameterName, float& OutValue) const
{
	if (const float* Found = ScalarParameterValues.Find(ParameterName))
	{
		OutValue = *Found;
		return true;
	}
	// False when there is no parent or nobody up the chain has the name.
	return Parent && Parent->GetScalarParameterValue(ParameterName, OutValue);
}

bool UMaterialInstanceDynamic::GetVectorParameterValue(FName ParameterName, FLinearColor& OutValue) const
{
	if (const FLinearColor* Found = VectorParameterValues.Find(ParameterName))
	{
		OutValue = *Found;
		return true;
	}
	return Parent && Parent->GetVectorParameterValue(ParameterName, OutValue);
}

float UMaterialInstanceDynamic::K2_GetScalarParameterValue(FName ParameterName) const
{
	// This zero is what the caller gets for an unknown parameter, so it cannot be told from a
	// stored zero.
	float Value = 0.0f;
	GetScalarParameterValue(ParameterName, Value);
	return Value;
}

FLinearColor UMaterialInstanceDynamic::K2_GetVectorParameterValue(FName ParameterName) const
{
	// Alpha starts at zero too, unlike an opaque black.
	FLinearColor Value(0.0f, 0.0f, 0.0f, 0.0f);
	GetVectorParameterValue(ParameterName, Value);
	return Value;
}
