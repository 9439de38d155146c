/*
 * Carries what only the C++ compiler knows about a type over to the engine's reflection. The
 * templates read size, alignment, constructor and operations from T or E and pass them on as plain
 * numbers and function pointers to the Internal_ functions, which are not templates. A class hands
 * over InternalConstructor, a structure an FStructOps table, and an enum is also entered under its
 * C++ type so that properties can find it.
 */
#pragma once

// What the header tool's generated registration code calls. Registration runs at static
// initialisation; each type's reflected object is built on first use, so the order in which
// translation units initialise does not matter.

#include "UObject/Object.h"
#include "UObject/Class.h"
#include "UObject/UObjectGlobals.h"
#include "UObject/PropertyTypes.h"
#include "UObject/ScriptDelegates.h"
#include "UObject/PropertyFactory.h"
#include "UObject/Casts.h"
#include <initializer_list>
#include <new>
#include <type_traits>
#include <utility>

// Builds an object of class T in memory the engine prepared: the default constructor, or the
// one that takes an FObjectInitializer.
template <typename T>
void InternalConstructor(const FObjectInitializer& X)
{
	// The tests must be if constexpr: a discarded branch is not instantiated, so an abstract T
	// never reaches a new expression that could not compile.
	if constexpr (std::is_abstract_v<T>)
	{
		checkf(false, "cannot construct an object of an abstract class");
	}
	else if constexpr (std::is_constructible_v<T, const FObjectInitializer&>)
	{
		// Placement new: the object is built in the storage X already holds, and nothing is
		// allocated here.
		new (X.GetObj()) T(X);
	}
	else
	{
		new (X.GetObj()) T();
	}
}

UClass* Internal_NewNativeClass(const char* Name, const char* Package, UClass* Super, int32 Size, int32 Align,
	UClass::FClassConstructor Constructor, EClassFlags Flags, const char* ConfigName);

template <typename T>
UClass* NewNativeClass(const char* Name, const char* Package, UClass* Super, EClassFlags Flags, const char* ConfigName)
{
	// Size and alignment have to be taken here, the last place where T is known.
	return Internal_NewNativeClass(Name, Package, Super, int32(sizeof(T)), int32(alignof(T)), &InternalConstructor<T>, Flags, ConfigName);
}
void FinishNativeClass(UClass* Class);
void AddInterface(UClass* Class, UClass* Interface, void* (*CastToInterface)(UObject*));

UScriptStruct* Internal_NewNativeStruct(const char* Name, const char* Package, UScriptStruct* Super, int32 Size, int32 Align, const FStructOps& Ops);

template <typename T>
UScriptStruct* NewNativeStruct(const char* Name, const char* Package, UScriptStruct* Super)
{
	FStructOps Ops;
	// Construct expects raw memory, while Copy assigns and so needs a Dest that already holds a T.
	Ops.Construct = [](void* Dest) { new (Dest) T(); };
	Ops.Destruct = [](void* Dest) { static_cast<T*>(Dest)->~T(); };
	Ops.Copy = [](void* Dest, const void* Src) { *static_cast<T*>(Dest) = *static_cast<const T*>(Src); };
	// A structure without a usable == leaves Ops.Identical as FStructOps initialises it.
	if constexpr (requires(const T& A, const T& B) { { A == B } -> std::convertible_to<bool>; })
	{
		Ops.Identical = [](const void* A, const void* B) { return *static_cast<const T*>(A) == *static_cast<const T*>(B); };
	}
	return Internal_NewNativeStruct(Name, Package, Super, int32(sizeof(T)), int32(alignof(T)), Ops);
}
void FinishNativeStruct(UScriptStruct* Struct);

UEnum* Internal_NewNativeEnum(const char* Name, const char* Package, EEnumCppForm Form,
	std::initializer_list<std::pair<const char*, int64>> Names, std::initializer_list<const char*> DisplayNames);

template <typename E>
UEnum* NewNativeEnum(const char* Name, const char* Package, EEnumCppForm Form,
	std::initializer_list<std::pair<const char*, int64>> Names, std::initializer_list<const char*> DisplayNames)
{
	UEnum* Enum = Internal_NewNativeEnum(Name, Package, Form, Names, DisplayNames);
	// The key is the C++ type, not the name: StaticEnum<E>() and TEnumProperty::GetEnum look up
	// the same typeid(E).
	RegisterEnumTypeInfo(typeid(E), Enum);
	return Enum;
}

UFunction* NewNativeFunction(UClass* Class, const char* Name, EFunctionFlags Flags, UFunction::FNativeFuncPtr Func,
	int32 ParmsSize, int32 ParmsAlign, void (*Init)(void*), void (*Destroy)(void*));

UFunction* NewDelegateSignature(const char* Name, const char* Package, bool bMulticast,
	int32 ParmsSize, int32 ParmsAlign, void (*Init)(void*), void (*Destroy)(void*));
void FinishDelegateSignature(UFunction* Function);

// Takes a getter and a setter instead of an accessor because C++ cannot form the address of a
// bitfield.
FProperty* MakeBitfieldBoolProperty(const char* Name, EPropertyFlags Flags, bool (*Get)(const void*), void (*Set)(void*, bool));
void SetPropertyMetaData(UStruct* Owner, const char* PropName, const char* Key, const char* Value);

// Runs a type's registration function at static initialisation.
struct FRegisterCompiledInType
{
	template <typename F>
	explicit FRegisterCompiledInType(F* Fn)
	{
		Fn();
	}
};

struct FRegisterCompiledInPackage
{
	explicit FRegisterCompiledInPackage(const char* PackageName);
};
