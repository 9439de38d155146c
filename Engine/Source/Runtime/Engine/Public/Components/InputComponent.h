#pragma once

#include "CoreMinimal.h"
#include "Components/ActorComponent.h"
#include "InputComponent.generated.h"

// Where an actor's input bindings live; input systems derive their own.
UCLASS()
class UInputComponent : public UActorComponent
{
	GENERATED_BODY()

public:
	UPROPERTY()
	int32 Priority = 0;
	UPROPERTY()
	bool bBlockInput = false;
};
