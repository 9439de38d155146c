#pragma once

#include "CoreMinimal.h"
#include "UObject/Interface.h"
#include "InputCoreTypes.h"
#include "EnhancedActionKeyMapping.h"
#include "EnhancedInputSubsystemInterface.generated.h"

class UInputMappingContext;

// How a change to a player's mappings is applied.
USTRUCT(BlueprintType)
struct FModifyContextOptions
{
	GENERATED_BODY()

	// Keys held when the new mappings apply do nothing until they are released, so a key that
	// opened a menu does not also act in it.
	UPROPERTY(EditAnywhere, BlueprintReadWrite)
	bool bIgnoreAllPressedKeysUntilRelease = true;

	// Rebuild the mappings now rather than at the start of the player's next input step.
	UPROPERTY(EditAnywhere, BlueprintReadWrite)
	bool bForceImmediately = false;

	UPROPERTY(EditAnywhere, BlueprintReadWrite)
	bool bNotifyUserSettings = false;
};

// Which of a player's keys for one mapping name: the first (0) is the one the mappings use.
USTRUCT(BlueprintType)
struct FPlayerMappableKeySlot
{
	GENERATED_BODY()

	FPlayerMappableKeySlot() = default;
	explicit FPlayerMappableKeySlot(int32 InSlotNumber) : SlotNumber(InSlotNumber) {}

	UPROPERTY(EditAnywhere, BlueprintReadWrite)
	int32 SlotNumber = 0;

	bool operator==(const FPlayerMappableKeySlot& Other) const { return SlotNumber == Other.SlotNumber; }
};

UINTERFACE(MinimalAPI)
class UEnhancedInputSubsystemInterface : public UInterface
{
	GENERATED_BODY()
};

// What a player's Enhanced Input offers: the mapping contexts applied to the player, with their
// priorities, the keys the player chose for rebindable mappings, and the control mappings rebuilt
// from both.
class IEnhancedInputSubsystemInterface
{
	GENERATED_BODY()

public:
	// Applies the context at Priority (higher wins); a context already applied takes the new
	// priority. A null context is ignored. The control mappings follow at the next rebuild.
	virtual void AddMappingContext(const UInputMappingContext* MappingContext, int32 Priority, const FModifyContextOptions& Options = FModifyContextOptions()) = 0;
	virtual void RemoveMappingContext(const UInputMappingContext* MappingContext, const FModifyContextOptions& Options = FModifyContextOptions()) = 0;
	virtual void ClearAllMappings() = 0;
	// Whether the context is applied, and at which priority.
	virtual bool HasMappingContext(const UInputMappingContext* MappingContext, int32* OutFoundPriority = nullptr) const = 0;

	// Asks for the control mappings to be rebuilt: now with bForceImmediately, else at the start of
	// the player's next input step (several requests make one rebuild).
	virtual void RequestRebuildControlMappings(const FModifyContextOptions& Options = FModifyContextOptions()) = 0;

	// Stores the player's key for the mapping name in the slot and asks for a rebuild. Gives 1
	// when stored, 0 for the none name, an invalid key or a negative slot (nothing changes then).
	virtual int32 AddPlayerMappedKeyInSlot(FName MappingName, FKey NewKey, const FPlayerMappableKeySlot& KeySlot = FPlayerMappableKeySlot(),
		const FModifyContextOptions& Options = FModifyContextOptions()) = 0;
	// The player's key for the mapping name in the slot; the none key when there is none.
	virtual FKey GetPlayerMappedKeyInSlot(FName MappingName, const FPlayerMappableKeySlot& KeySlot = FPlayerMappableKeySlot()) const = 0;

	// The player-mappable mappings of the control mappings as last rebuilt (the player's keys in
	// place), highest priority first, each distinct mapping once.
	virtual TArray<FEnhancedActionKeyMapping> GetAllPlayerMappableActionKeyMappings() const = 0;
};
