#pragma once

#include "UObject/Object.h"

class FProperty;
class UClass;
class UInterface;

// Anything that reflection names inside a package: structures, classes, functions, enums.
class UField : public UObject
{
public:
	using Super = UObject;
	static UClass* StaticClass();
};

// A reflected aggregate: its own properties in declaration order, and its super structure.
class UStruct : public UField
{
public:
	using Super = UField;
	static UClass* StaticClass();
	~UStruct() override;

	UStruct* GetSuperStruct() const { return SuperStruct; }
	void SetSuperStruct(UStruct* In) { SuperStruct = In; }
	bool IsChildOf(const UStruct* SomeBase) const;
	template <typename T>
	bool IsChildOf() const { return IsChildOf(T::StaticClass()); }

	// Properties declared by this structure only, in declaration order.
	const TArray<FProperty*>& GetOwnProperties() const { return Properties; }
	// Every property, the super structure's first.
	TArray<FProperty*> GetAllProperties() const;
	FProperty* FindPropertyByName(FName Name) const;
	void AddProperty(FProperty* Property); // takes ownership
	// True when any property (here or in a super) holds object references.
	bool HasReferences() const;

	int32 GetStructureSize() const { return PropertiesSize; }
	int32 GetMinAlignment() const { return MinAlignment; }
	void SetStructureSize(int32 Size, int32 Align) { PropertiesSize = Size; MinAlignment = Align; }

	TMap<FName, FString>& GetMetaData() { return MetaData; }
	const FString* FindMetaData(FName Key) const { return MetaData.Find(Key); }
	bool HasMetaData(FName Key) const { return MetaData.Contains(Key); }

protected:
	UStruct* SuperStruct = nullptr;
	TArray<FProperty*> Properties;
	int32 PropertiesSize = 0;
	int32 MinAlignment = 1;
	TMap<FName, FString> MetaData;
};

// What the engine needs to make, copy and free values of a reflected structure.
struct FStructOps
{
	void (*Construct)(void* Dest) = nullptr;
	void (*Destruct)(void* Dest) = nullptr;
	void (*Copy)(void* Dest, const void* Src) = nullptr;
	bool (*Identical)(const void* A, const void* B) = nullptr; // optional
};

class UScriptStruct : public UStruct
{
public:
	using Super = UStruct;
	static UClass* StaticClass();

	FStructOps Ops;
	EStructFlags StructFlags = STRUCT_NoFlags;

	UScriptStruct* GetSuperScriptStruct() const { return static_cast<UScriptStruct*>(SuperStruct); }
	void InitializeStruct(void* Dest) const { Ops.Construct(Dest); }
	void DestroyStruct(void* Dest) const { Ops.Destruct(Dest); }
	void CopyScriptStruct(void* Dest, const void* Src) const { Ops.Copy(Dest, Src); }
	bool CompareScriptStruct(const void* A, const void* B) const;
};

// A reflected function: its parameters are its properties (in order, the return value last,
// named "ReturnValue"), laid out in a parameter block of GetStructureSize() bytes.
class UFunction : public UStruct
{
public:
	using Super = UStruct;
	static UClass* StaticClass();

	using FNativeFuncPtr = void (*)(UObject* Context, void* Parms);
	// A function body made at run time: blueprint overrides, tests, content behaviours.
	using FScriptFunc = TFunction<void(UObject* Context, void* Parms)>;

	EFunctionFlags FunctionFlags = FUNC_None;
	FNativeFuncPtr NativeFunc = nullptr;
	FScriptFunc ScriptFunc;
	void (*InitParms)(void* Parms) = nullptr;
	void (*DestroyParms)(void* Parms) = nullptr;

	bool HasAnyFunctionFlags(EFunctionFlags F) const { return (uint32(FunctionFlags) & uint32(F)) != 0; }
	bool HasAllFunctionFlags(EFunctionFlags F) const { return (uint32(FunctionFlags) & uint32(F)) == uint32(F); }
	UClass* GetOwnerClass() const;
	FProperty* GetReturnProperty() const;
	// Parameters that are not the return value, in order.
	TArray<FProperty*> GetParameters() const;
	int32 NumParms() const { return Properties.Num(); }
	int32 ParmsSize() const { return PropertiesSize; }

	// Runs the body: a run-time body first, else the native thunk; an event without either
	// (a blueprint event nobody implemented) does nothing.
	void Invoke(UObject* Context, void* Parms) const;

	// A parameter block built, run and freed around a call, for callers that only know the
	// function at run time (delegates, the console).
	void* AllocateParms() const;
	void FreeParms(void* Parms) const;
};

// The signature of a dynamic delegate: registered in its package as "Name__DelegateSignature".
class UDelegateFunction : public UFunction
{
public:
	using Super = UFunction;
	static UClass* StaticClass();
};

class UEnum : public UField
{
public:
	using Super = UField;
	static UClass* StaticClass();

	EEnumCppForm CppForm = EEnumCppForm::Regular;
	// Full enumerator names as registered ("EGamePhase::NONE" for scoped enums, "Classic" for plain
	// ones) with their values, in declaration order.
	TArray<TPair<FName, int64>> Names;
	TArray<FString> DisplayNames; // per enumerator, from UMETA(DisplayName); empty when none

	int32 NumEnums() const { return Names.Num(); }
	FName GetNameByIndex(int32 Index) const;
	int64 GetValueByIndex(int32 Index) const;
	int32 GetIndexByValue(int64 Value) const;
	int32 GetIndexByName(FName Name) const; // accepts "E::X" and "X"
	FName GetNameByValue(int64 Value) const;
	FString GetNameStringByValue(int64 Value) const; // short name "X"
	FString GetNameStringByIndex(int32 Index) const;
	int64 GetValueByName(FName Name) const;           // INDEX_NONE when unknown
	int64 GetValueByNameString(const FString& Name) const;
	FText GetDisplayNameTextByValue(int64 Value) const;
	bool IsValidEnumValue(int64 Value) const { return GetIndexByValue(Value) != INDEX_NONE; }
	FString GenerateFullEnumName(const TCHAR* InEnumName) const;
	static FString GetShortName(const FString& FullName);
};

struct FImplementedInterface
{
	UClass* Class = nullptr;
	// Casts an object of the implementing class to its native interface part; null for an
	// interface that a blueprint implements without native code.
	void* (*CastToInterface)(UObject* Object) = nullptr;
};

class UClass : public UStruct
{
public:
	using Super = UStruct;
	static UClass* StaticClass();

	using FClassConstructor = void (*)(const FObjectInitializer&);

	FClassConstructor ClassConstructor = nullptr;
	EClassFlags ClassFlags = CLASS_None;
	FName ClassConfigName;
	UObject* ClassDefaultObject = nullptr;
	TArray<FImplementedInterface> Interfaces;
	// Steps run on every new object of this class after the native constructor, parents' first:
	// the property overrides and added components of blueprint classes.
	TArray<TFunction<void(UObject*)>> ConstructionSteps;
	// The native class whose constructor builds objects of this class.
	UClass* GetNativeClass() const;

	UClass* GetSuperClass() const { return static_cast<UClass*>(SuperStruct); }
	bool HasAnyClassFlags(EClassFlags F) const { return (uint32(ClassFlags) & uint32(F)) != 0; }
	bool HasAllClassFlags(EClassFlags F) const { return (uint32(ClassFlags) & uint32(F)) == uint32(F); }
	bool IsNative() const { return HasAnyClassFlags(CLASS_Native); }
	bool IsBlueprint() const { return HasAnyClassFlags(CLASS_Blueprint); }

	// The class default object, made on first use with the constructor's defaults (and, for a
	// blueprint class, its overrides).
	UObject* GetDefaultObject(bool bCreateIfNeeded = true);
	template <typename T>
	T* GetDefaultObject() { return static_cast<T*>(GetDefaultObject()); }

	// Functions declared by this class only.
	const TMap<FName, UFunction*>& GetOwnFunctions() const { return FuncMap; }
	void AddFunction(UFunction* Function);
	// This class, its super classes, then the interfaces they implement.
	UFunction* FindFunctionByName(FName Name, bool bIncludeSuper = true) const;

	bool ImplementsInterface(const UClass* SomeInterface) const;
	// Through the native classes of the chain only.
	void* GetNativeInterfaceAddress(UObject* Object, const UClass* InterfaceClass) const;

	// "AActor" for a native actor class: the name with its C++ prefix.
	FString GetPrefixCPP() const;

	// Stand-alone registration helpers for the classes made by the header tool and for
	// blueprint classes.
	void Internal_Link();

private:
	TMap<FName, UFunction*> FuncMap;
};

// The interface half that reflection names ("Damageable" for IDamageable).
class UInterface : public UObject
{
public:
	using Super = UObject;
	static UClass* StaticClass();
};

class IInterface
{
public:
	virtual ~IInterface() = default;
};

// A native type's reflected enum, made by the header tool for every UENUM.
template <typename TEnum>
UEnum* StaticEnum();

template <typename TClass>
UClass* StaticClassOf() { return TClass::StaticClass(); }
