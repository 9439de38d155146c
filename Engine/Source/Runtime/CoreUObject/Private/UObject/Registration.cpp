/*
 * Builds the reflection objects for native classes, structs, enums, functions and delegate
 * signatures from C strings, sizes and function pointers. Each builder allocates the object,
 * registers it under its package or, for a function, its class, and then fills in layout, flags
 * and callbacks. The objects carry RF_MarkAsRootSet, which keeps them from garbage collection, and
 * nothing here deletes them. A class takes one step more, as FinishNativeClass links it after
 * creation. Enums can also be found by C++ type through a shared map.
 */
#include "UObject/GeneratedCppIncludes.h"
#include "UObject/Package.h"

#include <typeindex>
#include <unordered_map>

// Creates the class and fills in its fields but does not link it; that waits for
// FinishNativeClass. CLASS_Native is added whatever Flags holds, and a null or empty ConfigName
// leaves ClassConfigName as constructed.
UClass* Internal_NewNativeClass(const char* Name, const char* Package, UClass* Super, int32 Size, int32 Align,
	UClass::FClassConstructor Constructor, EClassFlags Flags, const char* ConfigName)
{
	UClass* Class = new UClass();
	Class->Internal_Register(UClass::StaticClass(), FindOrCreateScriptPackage(Package), FName(Name), RF_Public | RF_MarkAsRootSet);
	Class->SetSuperStruct(Super);
	Class->SetStructureSize(Size, Align);
	Class->ClassConstructor = Constructor;
	Class->ClassFlags = Flags | CLASS_Native;
	if (ConfigName != nullptr && ConfigName[0] != '\0')
	{
		Class->ClassConfigName = FName(ConfigName);
	}
	return Class;
}

void FinishNativeClass(UClass* Class)
{
	Class->Internal_Link();
}

// The cast function is stored because, with multiple inheritance, the interface part of an object
// can lie at a different address from its UObject part.
void AddInterface(UClass* Class, UClass* Interface, void* (*CastToInterface)(UObject*))
{
	FImplementedInterface I;
	I.Class = Interface;
	I.CastToInterface = CastToInterface;
	Class->Interfaces.Add(I);
}

UScriptStruct* Internal_NewNativeStruct(const char* Name, const char* Package, UScriptStruct* Super, int32 Size, int32 Align, const FStructOps& Ops)
{
	UScriptStruct* Struct = new UScriptStruct();
	Struct->Internal_Register(UScriptStruct::StaticClass(), FindOrCreateScriptPackage(Package), FName(Name), RF_Public | RF_MarkAsRootSet);
	Struct->SetSuperStruct(Super);
	Struct->SetStructureSize(Size, Align);
	Struct->Ops = Ops;
	Struct->StructFlags = STRUCT_Native;
	return Struct;
}

void FinishNativeStruct(UScriptStruct*)
{
}

UEnum* Internal_NewNativeEnum(const char* Name, const char* Package, EEnumCppForm Form,
	std::initializer_list<std::pair<const char*, int64>> Names, std::initializer_list<const char*> DisplayNames)
{
	UEnum* Enum = new UEnum();
	Enum->Internal_Register(UEnum::StaticClass(), FindOrCreateScriptPackage(Package), FName(Name), RF_Public | RF_MarkAsRootSet);
	Enum->CppForm = Form;
	for (const auto& Pair : Names)
	{
		Enum->Names.Add(TPair<FName, int64>(FName(Pair.first), Pair.second));
	}
	for (const char* Display : DisplayNames)
	{
		// A null display name still adds an empty entry, so the entries after it keep their
		// positions.
		Enum->DisplayNames.Add(FString(Display ? Display : ""));
	}
	return Enum;
}

namespace
{
	std::unordered_map<std::type_index, UEnum*>& EnumsByType()
	{
		// Created on first use, so enums can be registered during static initialization whatever
		// the order of the source files. It is never destroyed, which keeps lookups valid during
		// shutdown too.
		static auto* Map = new std::unordered_map<std::type_index, UEnum*>();
		return *Map;
	}
}

void RegisterEnumTypeInfo(const std::type_info& Type, UEnum* Enum)
{
	// Registering the same type again replaces the earlier enum.
	EnumsByType()[std::type_index(Type)] = Enum;
}

UEnum* FindEnumByTypeInfo(const std::type_info& Type)
{
	auto Found = EnumsByType().find(std::type_index(Type));
	return Found == EnumsByType().end() ? nullptr : Found->second;
}

UFunction* NewNativeFunction(UClass* Class, const char* Name, EFunctionFlags Flags, UFunction::FNativeFuncPtr Func,
	int32 ParmsSize, int32 ParmsAlign, void (*Init)(void*), void (*Destroy)(void*))
{
	UFunction* F = new UFunction();
	F->Internal_Register(UFunction::StaticClass(), Class, FName(Name), RF_Public | RF_MarkAsRootSet);
	F->FunctionFlags = Flags;
	F->NativeFunc = Func;
	F->SetStructureSize(ParmsSize, ParmsAlign);
	F->InitParms = Init;
	F->DestroyParms = Destroy;
	Class->AddFunction(F);
	return F;
}

// Describes a parameter block and its flags only; no NativeFunc is set, as it is for a function
// made by NewNativeFunction.
UFunction* NewDelegateSignature(const char* Name, const char* Package, bool bMulticast,
	int32 ParmsSize, int32 ParmsAlign, void (*Init)(void*), void (*Destroy)(void*))
{
	UDelegateFunction* F = new UDelegateFunction();
	F->Internal_Register(UDelegateFunction::StaticClass(), FindOrCreateScriptPackage(Package), FName(Name), RF_Public | RF_MarkAsRootSet);
	F->FunctionFlags = FUNC_Delegate | (bMulticast ? FUNC_MulticastDelegate : FUNC_None);
	F->SetStructureSize(ParmsSize, ParmsAlign);
	F->InitParms = Init;
	F->DestroyParms = Destroy;
	return F;
}

void FinishDelegateSignature(UFunction*)
{
}

FProperty* MakeBitfieldBoolProperty(const char* Name, EPropertyFlags Flags, bool (*Get)(const void*), void (*Set)(void*, bool))
{
	return new FBoolProperty(FName(Name), Flags, Get, Set);
}

void SetPropertyMetaData(UStruct* Owner, const char* PropName, const char* Key, const char* Value)
{
	// A name that matches no property is ignored without a message.
	if (FProperty* P = Owner->FindPropertyByName(FName(PropName)))
	{
		P->MetaData.Add(FName(Key), FString(Value ? Value : ""));
	}
}

FRegisterCompiledInPackage::FRegisterCompiledInPackage(const char* PackageName)
{
	FindOrCreateScriptPackage(PackageName);
}
