/*
 * Turns the mapping contexts applied to a local player, together with the keys that player chose,
 * into one flat list of active key mappings. Changes normally just mark that list as out of date,
 * and the next PlayerTick rebuilds it once however many changes were made; bForceImmediately
 * rebuilds it at once. Until the rebuild, queries on ControlMappings answer from the old list,
 * while HasMappingContext and the player key lookups already see the change.
 */
#include "EnhancedInputSubsystems.h"
#include "Containers/Set.h"

void UEnhancedInputLocalPlayerSubsystem::AddMappingContext(const UInputMappingContext* MappingContext, int32 Priority, const FModifyContextOptions& Options)
{
	if (MappingContext == nullptr)
	{
		return;
	}
	UInputMappingContext* Context = const_cast<UInputMappingContext*>(MappingContext);
	FAppliedInputContext* Applied = AppliedInputContexts.FindByPredicate([Context](const FAppliedInputContext& A) { return A.Context.Get() == Context; });
	if (Applied != nullptr)
	{
		// Adding a context again at the same priority does nothing, even with bForceImmediately
		// set. With a new priority the entry keeps its place in the array: add A at 0, B at 1,
		// then A again at 1, and A still comes before B.
		if (Applied->Priority == Priority)
		{
			return;
		}
		Applied->Priority = Priority;
	}
	else
	{
		FAppliedInputContext NewContext;
		NewContext.Context = Context;
		NewContext.Priority = Priority;
		AppliedInputContexts.Add(NewContext);
	}
	RequestRebuildControlMappings(Options);
}

void UEnhancedInputLocalPlayerSubsystem::RemoveMappingContext(const UInputMappingContext* MappingContext, const FModifyContextOptions& Options)
{
	if (MappingContext == nullptr)
	{
		return;
	}
	const int32 Removed = AppliedInputContexts.RemoveAll([MappingContext](const FAppliedInputContext& A) { return A.Context.Get() == MappingContext; });
	if (Removed > 0)
	{
		RequestRebuildControlMappings(Options);
	}
}

void UEnhancedInputLocalPlayerSubsystem::ClearAllMappings()
{
	if (AppliedInputContexts.IsEmpty())
	{
		return;
	}
	AppliedInputContexts.Empty();
	RequestRebuildControlMappings();
}

bool UEnhancedInputLocalPlayerSubsystem::HasMappingContext(const UInputMappingContext* MappingContext, int32* OutFoundPriority) const
{
	const FAppliedInputContext* Applied = AppliedInputContexts.FindByPredicate([MappingContext](const FAppliedInputContext& A) {
		return MappingContext != nullptr && A.Context.Get() == MappingContext;
	});
	if (Applied != nullptr && OutFoundPriority != nullptr)
	{
		*OutFoundPriority = Applied->Priority;
	}
	return Applied != nullptr;
}

void UEnhancedInputLocalPlayerSubsystem::RequestRebuildControlMappings(const FModifyContextOptions& Options)
{
	bRebuildPending = true;
	// Once one request asks for pressed keys to be ignored, that holds until the next rebuild; a
	// later request without the option does not cancel it.
	bPendingIgnoreAllPressedKeys = bPendingIgnoreAllPressedKeys || Options.bIgnoreAllPressedKeysUntilRelease;
	if (Options.bForceImmediately)
	{
		RebuildControlMappings();
	}
}

int32 UEnhancedInputLocalPlayerSubsystem::AddPlayerMappedKeyInSlot(FName MappingName, FKey NewKey, const FPlayerMappableKeySlot& KeySlot, const FModifyContextOptions& Options)
{
	// A refused call returns 0 and requests no rebuild; an accepted one returns 1, also when it
	// overwrites the key already in that slot.
	if (MappingName.IsNone() || !NewKey.IsValid() || KeySlot.SlotNumber < 0)
	{
		return 0;
	}
	FPlayerMappedKey* Existing = PlayerMappedKeys.FindByPredicate([&](const FPlayerMappedKey& K) {
		return K.MappingName == MappingName && K.Slot == KeySlot.SlotNumber;
	});
	if (Existing != nullptr)
	{
		Existing->Key = NewKey;
	}
	else
	{
		FPlayerMappedKey Added;
		Added.MappingName = MappingName;
		Added.Slot = KeySlot.SlotNumber;
		Added.Key = NewKey;
		PlayerMappedKeys.Add(Added);
	}
	RequestRebuildControlMappings(Options);
	return 1;
}

FKey UEnhancedInputLocalPlayerSubsystem::GetPlayerMappedKeyInSlot(FName MappingName, const FPlayerMappableKeySlot& KeySlot) const
{
	const FKey* Key = FindPlayerMappedKey(MappingName, KeySlot.SlotNumber);
	return Key ? *Key : FKey();
}

const FKey* UEnhancedInputLocalPlayerSubsystem::FindPlayerMappedKey(FName MappingName, int32 Slot) const
{
	const FPlayerMappedKey* Found = PlayerMappedKeys.FindByPredicate([&](const FPlayerMappedKey& K) {
		return K.MappingName == MappingName && K.Slot == Slot;
	});
	return Found ? &Found->Key : nullptr;
}

TArray<FEnhancedActionKeyMapping> UEnhancedInputLocalPlayerSubsystem::GetAllPlayerMappableActionKeyMappings() const
{
	TArray<FEnhancedActionKeyMapping> Mappings;
	for (const FAppliedKeyMapping& Applied : ControlMappings)
	{
		if (Applied.Mapping.IsPlayerMappable())
		{
			// Uses the mapping's operator==, so equal mappings from two contexts are listed once.
			// The keys are those after the player's own choices were put in.
			Mappings.AddUnique(Applied.Mapping);
		}
	}
	return Mappings;
}

TArray<const FAppliedKeyMapping*> UEnhancedInputLocalPlayerSubsystem::GetControlMappingsForKey(const FKey& Key) const
{
	TArray<const FAppliedKeyMapping*> Found;
	for (const FAppliedKeyMapping& Applied : ControlMappings)
	{
		if (Applied.Mapping.Key == Key)
		{
			// Points into ControlMappings, so the result must not be kept across a rebuild, which
			// refills that array.
			Found.Add(&Applied);
		}
	}
	return Found;
}

void UEnhancedInputLocalPlayerSubsystem::PlayerTick(float DeltaTime)
{
	if (bRebuildPending)
	{
		RebuildControlMappings();
	}
}

void UEnhancedInputLocalPlayerSubsystem::RebuildControlMappings()
{
	// Highest priority first; a stable sort keeps equal priorities in the order they were added.
	TArray<FAppliedInputContext> Contexts = AppliedInputContexts;
	// Only the copy is sorted; AppliedInputContexts stays in insertion order, which later rebuilds
	// need to settle ties.
	Contexts.StableSort([](const FAppliedInputContext& A, const FAppliedInputContext& B) { return A.Priority > B.Priority; });

	ControlMappings.Reset();
	TSet<FKey> ConsumedKeys;
	for (const FAppliedInputContext& Applied : Contexts)
	{
		UInputMappingContext* Context = Applied.Context.Get();
		if (!IsValid(Context))
		{
			continue;
		}
		// A context's own mappings never hide each other: what it consumes counts from the next one.
		TArray<FKey> ConsumedHere;
		for (const FEnhancedActionKeyMapping& Source : Context->GetMappings())
		{
			if (Source.bShouldBeIgnored || Source.Action == nullptr)
			{
				continue;
			}
			FAppliedKeyMapping Entry;
			Entry.Mapping = Source;
			Entry.Context = Context;
			Entry.Priority = Applied.Priority;
			if (Source.IsPlayerMappable())
			{
				// Slot 0 alone replaces the mapping's key. The change goes into the entry's copy,
				// so the context asset keeps its default key.
				if (const FKey* PlayerKey = FindPlayerMappedKey(Source.GetMappingName(), 0))
				{
					Entry.Mapping.Key = *PlayerKey;
				}
			}
			// Read after the replacement, so hiding works on the player's key. If a higher
			// context's consuming action moves from Space to F, lower contexts lose their F
			// mappings and keep those on Space.
			const FKey Key = Entry.Mapping.Key;
			if (!Key.IsValid() || ConsumedKeys.Contains(Key))
			{
				continue;
			}
			if (Source.Action->bConsumeInput)
			{
				ConsumedHere.Add(Key);
			}
			ControlMappings.Add(MoveTemp(Entry));
		}
		for (const FKey& Key : ConsumedHere)
		{
			ConsumedKeys.Add(Key);
		}
	}

	// The flags are cleared before the broadcast, so a listener that requests another rebuild has
	// its request kept for the next tick instead of wiped here. The local copy still carries the
	// old value to the listeners.
	const bool bIgnorePressed = bPendingIgnoreAllPressedKeys;
	bRebuildPending = false;
	bPendingIgnoreAllPressedKeys = false;
	++RebuildCount;
	OnControlMappingsRebuilt.Broadcast(bIgnorePressed);
}
