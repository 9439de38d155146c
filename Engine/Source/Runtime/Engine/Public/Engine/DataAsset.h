#pragma once

#include "CoreMinimal.h"
#include "UObject/Object.h"
#include "DataAsset.generated.h"

// An asset that is only data: game classes derive from it and content files set their
// properties ({"Class": "WeaponData", "Properties": {...}}).
UCLASS()
class UDataAsset : public UObject
{
	GENERATED_BODY()

public:
	UDataAsset();
};

// A data asset that the game looks up by its own name, as one of a kind of asset.
UCLASS()
class UPrimaryDataAsset : public UDataAsset
{
	GENERATED_BODY()

public:
	UPrimaryDataAsset();

	// "WeaponData:Rifle": the asset's class and name.
	FString GetPrimaryAssetId() const;
};
