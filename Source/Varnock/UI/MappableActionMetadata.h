#pragma once

#include "CoreMinimal.h"
#include "Engine/DataAsset.h"
#include "Engine/DataTable.h"
#include "Styling/SlateBrush.h"
#include "MappableActionMetadata.generated.h"

// What the game shows of an action, set by content as the Metadata of a key mapping's
// player-mappable options. A mapping without one (or with metadata of another class) is neither
// listed on the settings page nor among the key hints.
UCLASS()
class UMappableActionMetadata : public UDataAsset
{
	GENERATED_BODY()

public:
	// The action gets a row on the settings page, where its key can be changed.
	UPROPERTY(EditAnywhere, BlueprintReadOnly)
	bool Editable = true;

	// The action is listed among the key hints.
	UPROPERTY(EditAnywhere, BlueprintReadOnly)
	bool ShowInHUD = true;
};

// A row of the key-visuals table, named by key ("SpaceBar", "LeftMouseButton"...): the picture
// shown for that key instead of its name.
USTRUCT(BlueprintType)
struct FBindingVisual : public FTableRowBase
{
	GENERATED_BODY()

	UPROPERTY(EditAnywhere)
	FSlateBrush Visual;
};
