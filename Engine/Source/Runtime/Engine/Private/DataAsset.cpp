/*
 * Forms a primary asset's id from its class name, a colon and its own name.
 */
#include "Engine/DataAsset.h"
#include "UObject/Class.h"

UDataAsset::UDataAsset() = default;

UPrimaryDataAsset::UPrimaryDataAsset() = default;

FString UPrimaryDataAsset::GetPrimaryAssetId() const
{
	return GetClass()->GetName() + TEXT(":") + GetName();
}
