#pragma once

#include "CoreMinimal.h"
#include "UObject/ObjectMacros.h"
#include "InputActionValue.generated.h"

// The kind of value an input action carries: a button's on or off, or one, two or three axes.
UENUM(BlueprintType)
enum class EInputActionValueType : uint8
{
	Boolean,
	Axis1D,
	Axis2D,
	Axis3D,
};
