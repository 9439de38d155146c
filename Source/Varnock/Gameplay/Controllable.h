#pragma once

#include "CoreMinimal.h"
#include "UObject/Interface.h"
#include "Controllable.generated.h"

UINTERFACE(MinimalAPI)
class UControllable : public UInterface
{
	GENERATED_BODY()
};

// Something content lets the player take control of; it has no events of its own.
class IControllable
{
	GENERATED_BODY()
};
