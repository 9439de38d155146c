#pragma once

#include "CoreMinimal.h"
#include "UObject/Object.h"
#include "InputCoreTypes.h"
#include "Math/Vector.h"
#include "PlayerInput.generated.h"

class UInputComponent;

// What happened to a key: a button went down or up, or an axis (mouse, stick) took a value.
UENUM()
enum EInputEvent
{
	IE_Pressed = 0,
	IE_Released = 1,
	IE_Axis = 2,
};

// One key event as the keyboard, the mouse or a gamepad sends it.
struct FInputKeyParams
{
	FInputKeyParams() = default;
	FInputKeyParams(const FKey& InKey, EInputEvent InEvent, const FVector& InDelta = FVector::ZeroVector) : Key(InKey), Event(InEvent), Delta(InDelta) {}

	FKey Key;
	EInputEvent Event = IE_Pressed;
	// An axis event's value (X, and Y for two-axis keys).
	FVector Delta = FVector::ZeroVector;
};

// The state of one key between input steps.
struct FKeyState
{
	bool bDown = false;
	// 1 on X for a button that is down; the axis value for an axis.
	FVector Value = FVector::ZeroVector;
};

// A player controller's keys: the events sent since the last input step, and each key's state.
//
// Events wait for the controller's next input step (the first thing of a frame), which applies
// them in the order they came. A key that has a second event in the same step starts a new pass:
// the keys changed so far are evaluated first, so a press and a release within one frame are both
// seen, in order. Time-based triggers see the frame's time in the last pass only. Mouse axes are
// moves: their value lasts the one step it came in; stick axes keep theirs until the next event.
//
// This class only keeps the keys; input systems derive from it to turn the keys into the events
// their input components bind (EvaluateInput) and set their class on the player controller.
UCLASS()
class UPlayerInput : public UObject
{
	GENERATED_BODY()

public:
	// Queues the event for the next input step. False for an invalid key.
	bool InputKey(const FInputKeyParams& Params);

	// Applies the queued events and evaluates the stack (the input components in the order they
	// are asked) in passes as described above.
	void ProcessInputStack(const TArray<UInputComponent*>& InputStack, float DeltaTime, bool bGamePaused);

	bool IsPressed(const FKey& Key) const;
	// Whether the key is held right now: its state once the queued events are applied (IsPressed
	// is as of the last input step).
	bool IsHeldNow(const FKey& Key) const;
	// The key's value as of the last pass.
	FVector GetRawKeyValue(const FKey& Key) const;
	const FKeyState* GetKeyState(const FKey& Key) const { return KeyStates.Find(Key); }
	const TMap<FKey, FKeyState>& GetKeyStates() const { return KeyStates; }
	int32 GetNumPendingEvents() const { return PendingEvents.Num(); }

	// Lets go of every key at once, without events (a level change).
	void FlushPressedKeys();

protected:
	// One pass: the key states are up to date. The base class binds nothing and does nothing.
	virtual void EvaluateInput(const TArray<UInputComponent*>& InputStack, float DeltaTime, bool bGamePaused) {}
	// After the last pass of a step.
	virtual void EndInputStep() {}

private:
	void ApplyEvent(const FInputKeyParams& Params);

	TArray<FInputKeyParams> PendingEvents;
	TMap<FKey, FKeyState> KeyStates;
};
