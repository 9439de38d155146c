#pragma once

// Reads and writes a reflected property by name, protected and private ones included, as content
// and blueprints reach them. The property must exist and be a T.

#include "CoreMinimal.h"
#include "UObject/Class.h"
#include "UObject/Object.h"
#include "UObject/PropertyTypes.h"

template <typename T>
T& ReflectedMember(UObject* Object, const TCHAR* Name)
{
	check(Object != nullptr);
	FProperty* Property = Object->GetClass()->FindPropertyByName(FName(Name));
	check(Property != nullptr);
	return *static_cast<T*>(Property->ContainerPtrToValuePtr(Object));
}
