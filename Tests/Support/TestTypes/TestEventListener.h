#pragma once

#include "CoreMinimal.h"
#include "UObject/Object.h"
#include "TestEventListener.generated.h"

class UFunction;

// One broadcast that a listener heard: the name the test gave the event, and the arguments as
// the console prints values ("12", "true", "(X=1,Y=2,Z=3)"), joined by ", ".
struct FHeardEvent
{
	FString Event;
	FString Args;
};

// What a test binds to dynamic delegates, as a widget or a blueprint would: its handlers are
// reflected functions made for each event and signature (FEventLog makes them), and every call
// is recorded in order.
UCLASS()
class UTestEventListener : public UObject
{
	GENERATED_BODY()

public:
	// Records a call of Function (one of this class's handlers) with its parameter block.
	void Record(const FString& Event, const UFunction* Function, const void* Parms);

	TArray<FHeardEvent> Heard;
};
