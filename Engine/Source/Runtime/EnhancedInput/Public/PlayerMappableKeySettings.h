#pragma once

#include "CoreMinimal.h"
#include "Engine/DataAsset.h"
#include "PlayerMappableKeySettings.generated.h"

// What makes a key mapping one the player may rebind, shared by the mappings that use it: the
// name the player's keys are stored under, and the labels a settings page shows.
UCLASS()
class UPlayerMappableKeySettings : public UDataAsset
{
	GENERATED_BODY()

public:
	UPROPERTY(EditAnywhere, BlueprintReadOnly)
	TObjectPtr<UObject> Metadata;

	UPROPERTY(EditAnywhere, BlueprintReadOnly)
	FName Name;

	UPROPERTY(EditAnywhere, BlueprintReadOnly)
	FText DisplayName;

	UPROPERTY(EditAnywhere, BlueprintReadOnly)
	FText DisplayCategory;
};
