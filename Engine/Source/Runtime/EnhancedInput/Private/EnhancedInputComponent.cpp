/*
 * Registers the Enhanced Input classes as player controller defaults during static initialisation,
 * and dispatches action events to a component's bound handlers in binding order.
 */
#include "EnhancedInputComponent.h"
#include "EnhancedPlayerInput.h"
#include "GameFramework/PlayerController.h"

namespace
{
	// Every player controller, and every pawn a player possesses, takes Enhanced Input.
	const bool GEnhancedInputClassesSet = [] {
		APlayerController::SetDefaultInputComponentClass(UEnhancedInputComponent::StaticClass());
		APlayerController::SetDefaultPlayerInputClass(UEnhancedPlayerInput::StaticClass());
		return true;
	}();
}

FEnhancedInputActionEventBinding& UEnhancedInputComponent::AddBinding(const UInputAction* Action, ETriggerEvent TriggerEvent, UObject* Object,
	FEnhancedInputActionEventBinding::FHandler Handler)
{
	return Bindings.Add_GetRef(FEnhancedInputActionEventBinding(Action, TriggerEvent, Object, MoveTemp(Handler), NextHandle++));
}

void UEnhancedInputComponent::DispatchEvents(const TFunctionRef<ETriggerEvent(const UInputAction*, FInputActionValue&)>& FindEvents)
{
	++DispatchDepth;
	const int32 NumAtStart = Bindings.Num();
	// The count taken up front leaves bindings added by a handler for the next dispatch. The live
	// count and IsValid are checked again each round because a handler may remove bindings or
	// destroy this component.
	for (int32 Index = 0; Index < NumAtStart && Index < Bindings.Num() && IsValid(this); ++Index)
	{
		const FEnhancedInputActionEventBinding& Binding = Bindings[Index];
		UObject* Target = Binding.Object.Get();
		if (Binding.Action == nullptr || Target == nullptr)
		{
			continue;
		}
		FInputActionValue Value;
		if (!HasTriggerEvent(FindEvents(Binding.Action, Value), Binding.TriggerEvent))
		{
			continue;
		}
		// A copy: the handler may bind more, which can move the list.
		const FEnhancedInputActionEventBinding::FHandler Handler = Binding.Handler;
		Handler(Target, Value);
	}
	--DispatchDepth;
	// A handler can dispatch on this component again, so only the outermost call drops bindings
	// whose object is gone; doing it deeper would shift the indices an outer loop still uses.
	if (DispatchDepth == 0)
	{
		Bindings.RemoveAll([](const FEnhancedInputActionEventBinding& B) { return !B.Object.IsValid(); });
	}
}
