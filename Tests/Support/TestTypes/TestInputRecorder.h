#pragma once

#include "CoreMinimal.h"
#include "UObject/Object.h"
#include "InputActionValue.h"
#include "TestInputRecorder.generated.h"

// The other end of input bindings: each call is kept with its value (a handler without a value
// keeps an empty one), and Hook, when set, runs on each.
UCLASS()
class UTestInputRecorder : public UObject
{
	GENERATED_BODY()

public:
	void OnAction() { Record(FInputActionValue()); }
	void OnActionValue(const FInputActionValue& Value) { Record(Value); }

	TArray<FInputActionValue> Calls;
	TFunction<void(const FInputActionValue&)> Hook;

private:
	void Record(const FInputActionValue& Value)
	{
		Calls.Add(Value);
		if (Hook)
		{
			Hook(Value);
		}
	}
};
