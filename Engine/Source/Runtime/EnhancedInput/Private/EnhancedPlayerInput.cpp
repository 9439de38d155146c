/*
 * Each pass turns key values and injected values into action events and runs the handlers bound to
 * them. EvaluateInput leads: it clears the per-pass fields and sends mappings and injected sums
 * through EvaluateMapping, which merges value and state into the action's entry. It then derives
 * events by comparing the merged state with the one kept from the last pass, and only after that
 * dispatches. Actions and MappingStates persist between passes, so events and timed triggers can
 * look back, while injected values last until EndInputStep.
 */
#include "EnhancedPlayerInput.h"
#include "EnhancedInputComponent.h"
#include "EnhancedInputSubsystems.h"
#include "InputAction.h"
#include "InputModifiers.h"
#include "Engine/LocalPlayer.h"
#include "GameFramework/PlayerController.h"

namespace
{
	// Relies on the numeric order of ETriggerState's enumerators: the larger one wins, whatever
	// order triggers and mappings are merged in.
	ETriggerState Furthest(ETriggerState A, ETriggerState B) { return uint8(A) >= uint8(B) ? A : B; }
}

void UEnhancedPlayerInput::PostInitProperties()
{
	UPlayerInput::PostInitProperties();
	// Listens for rebuilds at once if the controller already has its local player; otherwise the
	// call in EvaluateInput tries again at each pass.
	GetSubsystem();
}

void UEnhancedPlayerInput::InjectInputForAction(const UInputAction* Action, const FInputActionValue& RawValue)
{
	if (Action == nullptr)
	{
		return;
	}
	FInjectedValue Injected;
	Injected.Action = const_cast<UInputAction*>(Action);
	Injected.Value = RawValue;
	InjectedValues.Add(Injected);
}

// The pointer leads into Actions, which may move its elements when an action is added, so it must
// not be kept across passes.
const FInputActionInstance* UEnhancedPlayerInput::FindActionInstance(const UInputAction* Action) const
{
	const FActionEntry* Entry = Actions.FindByPredicate([Action](const FActionEntry& E) { return E.Instance.Action.Get() == Action; });
	return Entry ? &Entry->Instance : nullptr;
}

UEnhancedPlayerInput::FActionEntry& UEnhancedPlayerInput::FindOrAddAction(const UInputAction* Action)
{
	if (FActionEntry* Entry = Actions.FindByPredicate([Action](const FActionEntry& E) { return E.Instance.Action.Get() == Action; }))
	{
		return *Entry;
	}
	FActionEntry& Entry = Actions.AddDefaulted_GetRef();
	Entry.Instance.Action = const_cast<UInputAction*>(Action);
	// The zero carries the action's value type because += keeps the type of its left side.
	Entry.Instance.Value = FInputActionValue(Action->ValueType, FVector::ZeroVector);
	return Entry;
}

UEnhancedPlayerInput::FMappingState& UEnhancedPlayerInput::FindOrAddMappingState(const UInputMappingContext* Context, const UInputAction* Action, const FKey& Key)
{
	// Skipping states already seen gives two identical mappings in one context a state each: the
	// first takes the first match and marks it, the second moves on. The caller must therefore set
	// bSeen before the next lookup.
	auto Matches = [&](const FMappingState& S) { return S.Context == Context && S.Action == Action && S.Key == Key && !S.bSeen; };
	if (FMappingState* State = MappingStates.FindByPredicate(Matches))
	{
		return *State;
	}
	FMappingState& State = MappingStates.AddDefaulted_GetRef();
	State.Context = Context;
	State.Action = Action;
	State.Key = Key;
	return State;
}

UEnhancedInputLocalPlayerSubsystem* UEnhancedPlayerInput::GetSubsystem()
{
	const APlayerController* Controller = Cast<APlayerController>(GetOuter());
	UEnhancedInputLocalPlayerSubsystem* Subsystem =
		Controller ? ULocalPlayer::GetSubsystem<UEnhancedInputLocalPlayerSubsystem>(Controller->GetLocalPlayer()) : nullptr;
	// The comparison keeps repeated calls from adding the handler again, which would run it
	// several times per rebuild.
	if (Subsystem != nullptr && BoundSubsystem.Get() != Subsystem)
	{
		BoundSubsystem = Subsystem;
		Subsystem->OnControlMappingsRebuilt.AddUObject(this, &UEnhancedPlayerInput::OnControlMappingsRebuilt);
	}
	return Subsystem;
}

void UEnhancedPlayerInput::OnControlMappingsRebuilt(bool bIgnoreAllPressedKeysUntilRelease)
{
	if (!bIgnoreAllPressedKeysUntilRelease)
	{
		return;
	}
	for (const TPair<FKey, FKeyState>& Pair : GetKeyStates())
	{
		if (Pair.Value.bDown)
		{
			IgnoredUntilRelease.AddUnique(Pair.Key);
		}
	}
}

void UEnhancedPlayerInput::EvaluateMapping(const UInputAction& Action, const FVector& RawValue, const TArray<TObjectPtr<UInputTrigger>>* MappingTriggers,
	const TArray<TObjectPtr<UInputModifier>>* MappingModifiers, FMappingState& State, float DeltaTime)
{
	State.bSeen = true;
	FInputActionValue Value(Action.ValueType, RawValue);
	auto Modify = [&](const TArray<TObjectPtr<UInputModifier>>& Modifiers) {
		for (const TObjectPtr<UInputModifier>& Modifier : Modifiers)
		{
			if (const UInputModifier* M = Modifier.Get())
			{
				Value = M->ModifyRaw(Value, DeltaTime);
			}
		}
	};
	if (MappingModifiers != nullptr)
	{
		Modify(*MappingModifiers);
	}
	Modify(Action.Modifiers);

	const int32 NumTriggers = (MappingTriggers ? MappingTriggers->Num() : 0) + Action.Triggers.Num();
	// Slots are matched to triggers by position, the mapping's first and then the action's: with
	// two and one, the action's trigger uses slot 2.
	if (State.Triggers.Num() != NumTriggers)
	{
		State.Triggers.SetNum(NumTriggers);
	}
	ETriggerState MappingState = ETriggerState::None;
	int32 TriggerIndex = 0;
	bool bAnyTrigger = false;
	auto Trigger = [&](const TArray<TObjectPtr<UInputTrigger>>& Triggers) {
		for (const TObjectPtr<UInputTrigger>& T : Triggers)
		{
			// The index advances for a null trigger too, so the triggers after it keep their own
			// slots.
			FInputTriggerInstance& Instance = State.Triggers[TriggerIndex++];
			if (const UInputTrigger* Evaluated = T.Get())
			{
				bAnyTrigger = true;
				// Every trigger is updated even once one has given Triggered, since each must
				// record this pass's actuation for the next.
				MappingState = Furthest(MappingState, Evaluated->UpdateState(Value, DeltaTime, Instance));
			}
		}
	};
	if (MappingTriggers != nullptr)
	{
		Trigger(*MappingTriggers);
	}
	Trigger(Action.Triggers);
	if (!bAnyTrigger)
	{
		// Without a usable trigger, any nonzero value triggers for as long as it lasts.
		MappingState = Value.IsNonZero() ? ETriggerState::Triggered : ETriggerState::None;
	}

	FActionEntry& Entry = FindOrAddAction(&Action);
	Entry.bEvaluated = true;
	Entry.PassState = Furthest(Entry.PassState, MappingState);
	if (MappingState != ETriggerState::None)
	{
		// A mapping at None adds nothing, so a key still below its trigger's threshold does not
		// leak into the value another mapping delivers.
		Entry.Instance.Value += Value;
	}
}

// Started accompanies any step away from None, even straight to Triggered. Falling back to None
// gives Canceled from Ongoing and Completed from Triggered. A hold released early thus yields
// Started and Ongoing, then Canceled; one that lasted yields Triggered, then Completed.
ETriggerEvent UEnhancedPlayerInput::EventsBetween(ETriggerState Before, ETriggerState After)
{
	switch (After)
	{
	case ETriggerState::None:
		if (Before == ETriggerState::Ongoing)
		{
			return ETriggerEvent::Canceled;
		}
		return Before == ETriggerState::Triggered ? ETriggerEvent::Completed : ETriggerEvent::None;
	case ETriggerState::Ongoing:
		return Before == ETriggerState::None ? ETriggerEvent::Started | ETriggerEvent::Ongoing : ETriggerEvent::Ongoing;
	case ETriggerState::Triggered:
		return Before == ETriggerState::None ? ETriggerEvent::Started | ETriggerEvent::Triggered : ETriggerEvent::Triggered;
	}
	return ETriggerEvent::None;
}

void UEnhancedPlayerInput::EvaluateInput(const TArray<UInputComponent*>& InputStack, float DeltaTime, bool bGamePaused)
{
	UEnhancedInputLocalPlayerSubsystem* Subsystem = GetSubsystem();
	// Runs before any key is read, so a key let go since the last pass is no longer held at zero.
	IgnoredUntilRelease.RemoveAll([this](const FKey& Key) { return !IsPressed(Key); });

	auto IsEvaluated = [bGamePaused](const UInputAction* Action) { return !bGamePaused || Action->bTriggerWhenPaused; };
	for (FActionEntry& Entry : Actions)
	{
		// Only the pass results are cleared. Instance.State must survive, as it is the "before"
		// side of the event comparison below.
		Entry.PassState = ETriggerState::None;
		Entry.bEvaluated = false;
		if (const UInputAction* Action = Entry.Instance.Action.Get())
		{
			Entry.Instance.Value = FInputActionValue(Action->ValueType, FVector::ZeroVector);
		}
	}
	for (FMappingState& State : MappingStates)
	{
		State.bSeen = false;
	}

	if (Subsystem != nullptr)
	{
		for (const FAppliedKeyMapping& Applied : Subsystem->GetControlMappings())
		{
			const FEnhancedActionKeyMapping& Mapping = Applied.Mapping;
			const UInputAction* Action = Mapping.Action;
			if (!IsValid(Action))
			{
				continue;
			}
			FMappingState& State = FindOrAddMappingState(Applied.Context.Get(), Action, Mapping.Key);
			if (!IsEvaluated(Action))
			{
				State.bSeen = true; // kept as it is while the game is paused
				continue;
			}
			// An ignored key still goes through evaluation as zero, so its triggers see a release
			// and its action can complete or cancel.
			const FVector Raw = IgnoredUntilRelease.Contains(Mapping.Key) ? FVector::ZeroVector : GetRawKeyValue(Mapping.Key);
			EvaluateMapping(*Action, Raw, &Mapping.Triggers, &Mapping.Modifiers, State, DeltaTime);
		}
	}
	for (int32 Index = 0; Index < InjectedValues.Num(); ++Index)
	{
		const UInputAction* Action = InjectedValues[Index].Action.Get();
		auto SameAction = [Action](const FInjectedValue& Other) { return Other.Action.Get() == Action; };
		// Only the first entry of an action gets through, and it sums the rest. With entries A, B,
		// A, index 0 adds both values of A, and index 2 finds index 0 and is skipped.
		if (Action == nullptr || !IsEvaluated(Action) || InjectedValues.IndexOfByPredicate(SameAction) != Index)
		{
			continue;
		}
		// Values injected for one action add up, like one mapping's.
		FVector Sum = FVector::ZeroVector;
		for (const FInjectedValue& Other : InjectedValues)
		{
			if (SameAction(Other))
			{
				Sum += Other.Value.GetRaw();
			}
		}
		// The null context and default key give injected input a trigger state of its own. It
		// carries over while values are injected pass after pass; a pass without one drops it, so
		// a hold starts from zero again.
		EvaluateMapping(*Action, Sum, nullptr, nullptr, FindOrAddMappingState(nullptr, Action, FKey()), DeltaTime);
	}
	// A mapping that is gone (its context removed, its key rebound) forgets its triggers.
	MappingStates.RemoveAll([](const FMappingState& State) { return !State.bSeen; });

	for (FActionEntry& Entry : Actions)
	{
		FInputActionInstance& Instance = Entry.Instance;
		const UInputAction* Action = Instance.Action.Get();
		if (Action == nullptr || !IsEvaluated(Action))
		{
			// State stays as it was before the pause. If it was Triggered and the key is let go
			// meanwhile, the first evaluated pass afterwards gives Completed.
			Instance.Events = ETriggerEvent::None;
			continue;
		}
		// An action none of whose mappings was evaluated falls back to None.
		Instance.Events = EventsBetween(Instance.State, Entry.PassState);
		Instance.State = Entry.PassState;
	}

	// Dispatch comes after all actions are settled, so a handler that looks up another action
	// finds this pass's result.
	for (UInputComponent* Component : InputStack)
	{
		UEnhancedInputComponent* Enhanced = Cast<UEnhancedInputComponent>(Component);
		if (Enhanced == nullptr || !IsValid(Enhanced) || !Enhanced->HasBindings())
		{
			continue;
		}
		Enhanced->DispatchEvents([this](const UInputAction* Action, FInputActionValue& OutValue) {
			const FInputActionInstance* Instance = FindActionInstance(Action);
			if (Instance == nullptr)
			{
				return ETriggerEvent::None;
			}
			OutValue = Instance->Value;
			return Instance->Events;
		});
		// A handler may have destroyed this input, so the rest of the stack is not run.
		if (!IsValid(this))
		{
			return;
		}
	}
}

void UEnhancedPlayerInput::EndInputStep()
{
	// Clearing here rather than in EvaluateInput leaves the values available to every pass of the
	// step.
	InjectedValues.Reset();
}
