#pragma once

// Reflected structures for the core math and colour types, so that they can be members of
// reflected classes: content sets them as {"X": 1, "Y": 2, "Z": 3} or [1, 2, 3], the console
// as (X=1,Y=2,Z=3).

#include "UObject/Class.h"

template <typename T>
struct TBaseStructure;

#define VARNOCK_DECLARE_BASE_STRUCTURE(Type) \
	template <> \
	struct TBaseStructure<Type> \
	{ \
		static UScriptStruct* Get(); \
	};

VARNOCK_DECLARE_BASE_STRUCTURE(FVector)
VARNOCK_DECLARE_BASE_STRUCTURE(FVector2D)
VARNOCK_DECLARE_BASE_STRUCTURE(FIntPoint)
VARNOCK_DECLARE_BASE_STRUCTURE(FRotator)
VARNOCK_DECLARE_BASE_STRUCTURE(FQuat)
VARNOCK_DECLARE_BASE_STRUCTURE(FTransform)
VARNOCK_DECLARE_BASE_STRUCTURE(FColor)
VARNOCK_DECLARE_BASE_STRUCTURE(FLinearColor)
VARNOCK_DECLARE_BASE_STRUCTURE(FBox)
VARNOCK_DECLARE_BASE_STRUCTURE(FBoxSphereBounds)

#undef VARNOCK_DECLARE_BASE_STRUCTURE
