/*
 * Queues key events as they arrive and turns them into key state when ProcessInputStack runs.
 * InputKey only fills PendingEvents; ProcessInputStack applies them to KeyStates in order and
 * calls EvaluateInput, in as many passes as it takes for no key to change twice within one.
 * IsPressed and GetRawKeyValue read the applied state, while IsHeldNow looks at the queue first.
 */
#include "GameFramework/PlayerInput.h"
#include "Containers/Set.h"

namespace
{
	// Mouse moves and wheel turns are deltas of one frame; sticks and triggers stay where they are.
	bool IsMouseAxis(const FKey& Key) { return (Key.IsAxis1D() || Key.IsAxis2D()) && !Key.IsGamepadKey(); }
}

bool UPlayerInput::InputKey(const FInputKeyParams& Params)
{
	const FKeyDetails* Details = EKeys::GetKeyDetails(Params.Key);
	if (Details == nullptr)
	{
		return false;
	}
	FInputKeyParams Event = Params;
	Event.Key = Details->Key; // the known spelling, whatever case it was sent in
	PendingEvents.Add(Event);
	return true;
}

void UPlayerInput::ApplyEvent(const FInputKeyParams& Params)
{
	FKeyState& State = KeyStates.FindOrAdd(Params.Key);
	switch (Params.Event)
	{
	case IE_Pressed:
		State.bDown = true;
		State.Value = FVector(1.0, 0.0, 0.0);
		break;
	case IE_Released:
		State.bDown = false;
		State.Value = FVector::ZeroVector;
		break;
	case IE_Axis:
		State.Value = Params.Delta;
		State.bDown = !Params.Delta.IsZero();
		break;
	}
}

void UPlayerInput::ProcessInputStack(const TArray<UInputComponent*>& InputStack, float DeltaTime, bool bGamePaused)
{
	// Taken out of the member first, so events queued during evaluation wait for the next call.
	const TArray<FInputKeyParams> Events = MoveTemp(PendingEvents);
	PendingEvents.Reset();
	int32 Next = 0;
	do
	{
		TSet<FKey> KeysInPass;
		// A repeated key ends the pass: a press and a release of one key in the same frame give
		// two passes, so the press is still seen.
		while (Next < Events.Num() && !KeysInPass.Contains(Events[Next].Key))
		{
			KeysInPass.Add(Events[Next].Key);
			ApplyEvent(Events[Next]);
			++Next;
		}
		const bool bLastPass = Next >= Events.Num();
		// Earlier passes get zero time, so the frame's time counts once.
		EvaluateInput(InputStack, bLastPass ? DeltaTime : 0.0f, bGamePaused);
		// Evaluation may have destroyed this object.
		if (!IsValid(this))
		{
			return;
		}
	} while (Next < Events.Num());
	EndInputStep();

	for (TPair<FKey, FKeyState>& Pair : KeyStates)
	{
		if (IsMouseAxis(Pair.Key))
		{
			Pair.Value = FKeyState();
		}
	}
}

bool UPlayerInput::IsPressed(const FKey& Key) const
{
	const FKeyState* State = KeyStates.Find(Key);
	return State != nullptr && State->bDown;
}

bool UPlayerInput::IsHeldNow(const FKey& Key) const
{
	// Newest first, since the last event queued for the key decides.
	for (int32 Index = PendingEvents.Num() - 1; Index >= 0; --Index)
	{
		const FInputKeyParams& Event = PendingEvents[Index];
		if (Event.Key == Key)
		{
			return Event.Event == IE_Axis ? !Event.Delta.IsZero() : Event.Event == IE_Pressed;
		}
	}
	return IsPressed(Key);
}

FVector UPlayerInput::GetRawKeyValue(const FKey& Key) const
{
	const FKeyState* State = KeyStates.Find(Key);
	return State ? State->Value : FVector::ZeroVector;
}

void UPlayerInput::FlushPressedKeys()
{
	PendingEvents.Reset();
	KeyStates.Reset();
}
