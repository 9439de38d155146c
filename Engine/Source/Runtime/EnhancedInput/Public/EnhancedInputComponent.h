#pragma once

#include "CoreMinimal.h"
#include "Components/InputComponent.h"
#include "InputActionValue.h"
#include "EnhancedInputComponent.generated.h"

class UInputAction;

// One handler bound to one trigger event of one action.
struct FEnhancedInputActionEventBinding
{
	using FHandler = TFunction<void(UObject*, const FInputActionValue&)>;

	FEnhancedInputActionEventBinding() = default;

	FEnhancedInputActionEventBinding(const UInputAction* InAction, ETriggerEvent InEvent, UObject* InObject, FHandler InHandler, uint32 InHandle)
		: Action(InAction), TriggerEvent(InEvent), Object(InObject), Handler(MoveTemp(InHandler)), Handle(InHandle) {}

	const UInputAction* GetAction() const { return Action; }
	ETriggerEvent GetTriggerEvent() const { return TriggerEvent; }
	UObject* GetObject() const { return Object.Get(); }
	uint32 GetHandle() const { return Handle; }

private:
	friend class UEnhancedInputComponent;

	const UInputAction* Action = nullptr;
	ETriggerEvent TriggerEvent = ETriggerEvent::None;
	// Held weakly: a binding whose object has gone never runs again.
	TWeakObjectPtr<UObject> Object;
	FHandler Handler;
	uint32 Handle = 0;
};

// The input component of every player controller (and of the pawns they possess): handlers bound
// to the events of input actions.
//
// At each pass of the controller's input step, the bindings run in the order they were made,
// each whose action had its event in that pass (see ETriggerEvent), with the action's value.
// A binding to a null action never runs. A binding made while bindings run waits for the next
// pass.
UCLASS()
class UEnhancedInputComponent : public UInputComponent
{
	GENERATED_BODY()

public:
	template <class UserClass>
	FEnhancedInputActionEventBinding& BindAction(const UInputAction* Action, ETriggerEvent TriggerEvent, UserClass* Object, void (UserClass::*Func)())
	{
		return AddBinding(Action, TriggerEvent, Object, [Func](UObject* Target, const FInputActionValue&) { (static_cast<UserClass*>(Target)->*Func)(); });
	}

	template <class UserClass>
	FEnhancedInputActionEventBinding& BindAction(const UInputAction* Action, ETriggerEvent TriggerEvent, UserClass* Object, void (UserClass::*Func)(const FInputActionValue&))
	{
		return AddBinding(Action, TriggerEvent, Object,
			[Func](UObject* Target, const FInputActionValue& Value) { (static_cast<UserClass*>(Target)->*Func)(Value); });
	}

	// A handler that is no member function, given the action's value; it runs as long as this
	// component lives.
	FEnhancedInputActionEventBinding& BindActionValueLambda(const UInputAction* Action, ETriggerEvent TriggerEvent, TFunction<void(const FInputActionValue&)> Handler)
	{
		return AddBinding(Action, TriggerEvent, this, [Handler = MoveTemp(Handler)](UObject*, const FInputActionValue& Value) { Handler(Value); });
	}

	const TArray<FEnhancedInputActionEventBinding>& GetActionEventBindings() const { return Bindings; }
	bool HasBindings() const { return !Bindings.IsEmpty(); }

	// Runs the bindings of one pass. FindEvents gives the events an action had in the pass and its
	// value; it is the player input's evaluation.
	void DispatchEvents(const TFunctionRef<ETriggerEvent(const UInputAction*, FInputActionValue&)>& FindEvents);

private:
	FEnhancedInputActionEventBinding& AddBinding(const UInputAction* Action, ETriggerEvent TriggerEvent, UObject* Object, FEnhancedInputActionEventBinding::FHandler Handler);

	TArray<FEnhancedInputActionEventBinding> Bindings;
	uint32 NextHandle = 1;
	int32 DispatchDepth = 0;
};
