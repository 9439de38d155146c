#pragma once

#include "CoreMinimal.h"
#include "Subsystems/LocalPlayerSubsystem.h"
#include "EnhancedInputSubsystemInterface.h"
#include "InputMappingContext.h"
#include "Delegates/Delegate.h"
#include "EnhancedInputSubsystems.generated.h"

// A mapping context applied to the player.
USTRUCT()
struct FAppliedInputContext
{
	GENERATED_BODY()

	UPROPERTY()
	TObjectPtr<UInputMappingContext> Context;

	UPROPERTY()
	int32 Priority = 0;
};

// A mapping as the player's input uses it: the context's mapping with the player's key in place,
// and where it came from.
USTRUCT()
struct FAppliedKeyMapping
{
	GENERATED_BODY()

	UPROPERTY()
	FEnhancedActionKeyMapping Mapping;

	UPROPERTY()
	TObjectPtr<UInputMappingContext> Context;

	UPROPERTY()
	int32 Priority = 0;
};

// The key the player chose for a mapping name, in one slot.
USTRUCT()
struct FPlayerMappedKey
{
	GENERATED_BODY()

	UPROPERTY()
	FName MappingName;

	UPROPERTY()
	int32 Slot = 0;

	UPROPERTY()
	FKey Key;
};

// Raised after each rebuild of the control mappings, with whether keys held at that moment are
// to be ignored until they are released.
DECLARE_MULTICAST_DELEGATE_OneParam(FOnControlMappingsRebuilt, bool /*bIgnoreAllPressedKeysUntilRelease*/);

// Enhanced Input for the local player: made on first use by
// ULocalPlayer::GetSubsystem<UEnhancedInputLocalPlayerSubsystem>, it lives as long as the player,
// so the contexts applied and the keys the player chose outlast a level change.
//
// The control mappings are rebuilt from the applied contexts: contexts by priority, highest
// first (equal priorities in the order they were added), each context's mappings in its order.
// Left out are mappings marked to be ignored, mappings without an action or with an invalid key,
// and mappings of a key that a context of higher priority maps to an action that consumes its
// input. A player-mappable mapping takes the player's key in the first slot for its mapping name,
// when there is one. A rebuild happens when asked for with bForceImmediately, otherwise at the
// start of the player's next input step, before any key is processed.
UCLASS()
class UEnhancedInputLocalPlayerSubsystem : public ULocalPlayerSubsystem, public IEnhancedInputSubsystemInterface
{
	GENERATED_BODY()

public:
	void AddMappingContext(const UInputMappingContext* MappingContext, int32 Priority, const FModifyContextOptions& Options = FModifyContextOptions()) override;
	void RemoveMappingContext(const UInputMappingContext* MappingContext, const FModifyContextOptions& Options = FModifyContextOptions()) override;
	void ClearAllMappings() override;
	bool HasMappingContext(const UInputMappingContext* MappingContext, int32* OutFoundPriority = nullptr) const override;
	void RequestRebuildControlMappings(const FModifyContextOptions& Options = FModifyContextOptions()) override;
	int32 AddPlayerMappedKeyInSlot(FName MappingName, FKey NewKey, const FPlayerMappableKeySlot& KeySlot = FPlayerMappableKeySlot(),
		const FModifyContextOptions& Options = FModifyContextOptions()) override;
	FKey GetPlayerMappedKeyInSlot(FName MappingName, const FPlayerMappableKeySlot& KeySlot = FPlayerMappableKeySlot()) const override;
	TArray<FEnhancedActionKeyMapping> GetAllPlayerMappableActionKeyMappings() const override;

	// The applied contexts in the order they were added.
	const TArray<FAppliedInputContext>& GetAppliedContexts() const { return AppliedInputContexts; }
	// The control mappings as last rebuilt, in the order input is matched against them.
	const TArray<FAppliedKeyMapping>& GetControlMappings() const { return ControlMappings; }
	// The control mappings of one key, highest priority first.
	TArray<const FAppliedKeyMapping*> GetControlMappingsForKey(const FKey& Key) const;

	bool IsRebuildPending() const { return bRebuildPending; }
	// How many rebuilds have happened.
	int32 GetRebuildCount() const { return RebuildCount; }
	FOnControlMappingsRebuilt OnControlMappingsRebuilt;

	// Applies a pending rebuild.
	void PlayerTick(float DeltaTime) override;

private:
	void RebuildControlMappings();
	const FKey* FindPlayerMappedKey(FName MappingName, int32 Slot) const;

	UPROPERTY()
	TArray<FAppliedInputContext> AppliedInputContexts;

	UPROPERTY()
	TArray<FAppliedKeyMapping> ControlMappings;

	UPROPERTY()
	TArray<FPlayerMappedKey> PlayerMappedKeys;

	bool bRebuildPending = false;
	bool bPendingIgnoreAllPressedKeys = false;
	int32 RebuildCount = 0;
};
