#pragma once

#include "CoreMinimal.h"
#include "Engine/DataAsset.h"
#include "EnhancedActionKeyMapping.h"
#include "InputMappingContext.generated.h"

// A set of key mappings that is switched on and off as a whole for a player (the player's
// default controls, construction mode, the pause key), with a priority given when it is added.
// A content asset:
//   {"Class": "InputMappingContext", "Properties": {"Mappings": [
//       {"Action": "/Game/Input/IA_Pause", "Key": {"KeyName": "Escape"}}]}}
UCLASS(BlueprintType)
class UInputMappingContext : public UDataAsset
{
	GENERATED_BODY()

public:
	// In the order they are applied.
	UPROPERTY(EditAnywhere, BlueprintReadOnly)
	TArray<FEnhancedActionKeyMapping> Mappings;

	const TArray<FEnhancedActionKeyMapping>& GetMappings() const { return Mappings; }

	// Appends a mapping of Key to Action and gives it, for its options to be filled in.
	FEnhancedActionKeyMapping& MapKey(const UInputAction* Action, const FKey& Key);
	// Removes every mapping of Key to Action.
	void UnmapKey(const UInputAction* Action, const FKey& Key);
};
