/*
 * Answers questions about reflected types and builds by hand the classes that describe them. A
 * struct holds its own properties and a link to its parent, so single lookups climb from the most
 * derived type, while GetAllProperties lists parents first. Functions allocate, run and free
 * parameter blocks laid out by those same properties; classes add function maps, interfaces and a
 * default object made on demand. The intrinsic classes and the core package need each other, so
 * their pointers are stored before they are registered.
 */
#include "UObject/Class.h"
#include "UObject/Package.h"
#include "UObject/UObjectGlobals.h"
#include "UObject/PropertyTypes.h"
#include "UObjectArray.h"

#include <new>

// ---------------------------------------------------------------------------------------------
// UStruct

UStruct::~UStruct()
{
	// The struct owns its properties, so a property may be added to one struct only, and once;
	// otherwise it would be deleted twice.
	for (FProperty* P : Properties)
	{
		delete P;
	}
}

bool UStruct::IsChildOf(const UStruct* SomeBase) const
{
	if (SomeBase == nullptr)
	{
		return false;
	}
	for (const UStruct* S = this; S != nullptr; S = S->SuperStruct)
	{
		if (S == SomeBase)
		{
			return true;
		}
	}
	return false;
}

TArray<FProperty*> UStruct::GetAllProperties() const
{
	TArray<FProperty*> Result;
	if (SuperStruct != nullptr)
	{
		Result = SuperStruct->GetAllProperties();
	}
	for (FProperty* P : Properties)
	{
		Result.Add(P);
	}
	return Result;
}

FProperty* UStruct::FindPropertyByName(FName InName) const
{
	// Starts at the most derived struct, so a property here hides one of the same name in a
	// parent.
	for (const UStruct* S = this; S != nullptr; S = S->SuperStruct)
	{
		for (FProperty* P : S->Properties)
		{
			if (P->GetFName() == InName)
			{
				return P;
			}
		}
	}
	return nullptr;
}

// Takes ownership: the destructor deletes what was added here. Property must not be null, as it is
// dereferenced at once.
void UStruct::AddProperty(FProperty* Property)
{
	Property->SetOwnerStruct(this);
	Properties.Add(Property);
}

bool UStruct::HasReferences() const
{
	for (const UStruct* S = this; S != nullptr; S = S->SuperStruct)
	{
		for (FProperty* P : S->Properties)
		{
			if (P->ContainsObjectReference())
			{
				return true;
			}
		}
	}
	return false;
}

FProperty* FindFProperty(const UStruct* Owner, FName Name)
{
	return Owner ? Owner->FindPropertyByName(Name) : nullptr;
}

// A native comparison, when the struct has one, decides alone. Otherwise the properties, inherited
// ones included, must match one by one; a struct without properties compares equal.
bool UScriptStruct::CompareScriptStruct(const void* A, const void* B) const
{
	if (Ops.Identical)
	{
		return Ops.Identical(A, B);
	}
	for (FProperty* P : GetAllProperties())
	{
		if (P->ContainerPtrToValuePtr(A) == nullptr)
		{
			continue;
		}
		if (!P->Identical(P->ContainerPtrToValuePtr(A), P->ContainerPtrToValuePtr(B)))
		{
			return false;
		}
	}
	return true;
}

// ---------------------------------------------------------------------------------------------
// UFunction

UClass* UFunction::GetOwnerClass() const
{
	UObject* Outer = GetOuter();
	return (Outer && Outer->IsA(UClass::StaticClass())) ? static_cast<UClass*>(Outer) : nullptr;
}

FProperty* UFunction::GetReturnProperty() const
{
	for (FProperty* P : GetAllProperties())
	{
		if (P->HasAnyPropertyFlags(CPF_ReturnParm))
		{
			return P;
		}
	}
	return nullptr;
}

// Out parameters stay in the list, since only the return value is filtered out; a caller that
// wants inputs must skip them itself, as CallFunctionByNameWithArguments does.
TArray<FProperty*> UFunction::GetParameters() const
{
	TArray<FProperty*> Result;
	for (FProperty* P : GetAllProperties())
	{
		if (!P->HasAnyPropertyFlags(CPF_ReturnParm))
		{
			Result.Add(P);
		}
	}
	return Result;
}

// ScriptFunc takes precedence when both are set; with neither, the call does nothing and Parms
// stays as the caller filled it.
void UFunction::Invoke(UObject* Context, void* Parms) const
{
	if (ScriptFunc)
	{
		ScriptFunc(Context, Parms);
	}
	else if (NativeFunc != nullptr)
	{
		NativeFunc(Context, Parms);
	}
}

// The block must go back through FreeParms, which destroys the values and frees with the same
// 16-byte alignment.
void* UFunction::AllocateParms() const
{
	const size_t Size = size_t(PropertiesSize > 0 ? PropertiesSize : 1);
	void* Parms = ::operator new(Size, std::align_val_t(16));
	// Zeroing has to come before initialization, or it would wipe out the values set there.
	std::memset(Parms, 0, Size);
	if (InitParms != nullptr)
	{
		InitParms(Parms);
	}
	else
	{
		for (FProperty* P : GetAllProperties())
		{
			if (void* V = P->ContainerPtrToValuePtr(Parms))
			{
				P->InitializeValue(V);
			}
		}
	}
	return Parms;
}

void UFunction::FreeParms(void* Parms) const
{
	if (Parms == nullptr)
	{
		return;
	}
	if (DestroyParms != nullptr)
	{
		DestroyParms(Parms);
	}
	else
	{
		for (FProperty* P : GetAllProperties())
		{
			if (void* V = P->ContainerPtrToValuePtr(Parms))
			{
				P->DestroyValue(V);
			}
		}
	}
	::operator delete(Parms, std::align_val_t(16));
}

// ---------------------------------------------------------------------------------------------
// UEnum

FName UEnum::GetNameByIndex(int32 Index) const
{
	return Names.IsValidIndex(Index) ? Names[Index].Key : FName();
}

int64 UEnum::GetValueByIndex(int32 Index) const
{
	return Names.IsValidIndex(Index) ? Names[Index].Value : INDEX_NONE;
}

int32 UEnum::GetIndexByValue(int64 Value) const
{
	for (int32 I = 0; I < Names.Num(); ++I)
	{
		if (Names[I].Value == Value)
		{
			return I;
		}
	}
	return INDEX_NONE;
}

FString UEnum::GetShortName(const FString& FullName)
{
	// Searching from the end keeps only the last part: in EMode::Fast the colons start at 5, so
	// Mid(7) gives Fast.
	const int32 Colons = FullName.Find(TEXT("::"), ESearchCase::CaseSensitive, ESearchDir::FromEnd);
	return Colons == INDEX_NONE ? FullName : FullName.Mid(Colons + 2);
}

int32 UEnum::GetIndexByName(FName InName) const
{
	const FString Wanted = InName.ToString();
	const FString WantedShort = GetShortName(Wanted);
	for (int32 I = 0; I < Names.Num(); ++I)
	{
		if (Names[I].Key == InName)
		{
			return I;
		}
	}
	// This pass drops the scope on both sides, so Fast finds EMode::Fast. It runs only after the
	// exact pass has failed, so a full match beats an earlier entry with the same short name.
	for (int32 I = 0; I < Names.Num(); ++I)
	{
		if (GetShortName(Names[I].Key.ToString()) == WantedShort)
		{
			return I;
		}
	}
	return INDEX_NONE;
}

FName UEnum::GetNameByValue(int64 Value) const
{
	return GetNameByIndex(GetIndexByValue(Value));
}

FString UEnum::GetNameStringByIndex(int32 Index) const
{
	return Names.IsValidIndex(Index) ? GetShortName(Names[Index].Key.ToString()) : FString();
}

FString UEnum::GetNameStringByValue(int64 Value) const
{
	return GetNameStringByIndex(GetIndexByValue(Value));
}

int64 UEnum::GetValueByName(FName InName) const
{
	return GetValueByIndex(GetIndexByName(InName));
}

int64 UEnum::GetValueByNameString(const FString& InName) const
{
	return GetValueByName(FName(*InName));
}

FText UEnum::GetDisplayNameTextByValue(int64 Value) const
{
	const int32 Index = GetIndexByValue(Value);
	// DisplayNames is read by the same index as Names but may be shorter or hold blanks; those
	// entries fall back to the short name, and an unknown value gives an empty text.
	if (DisplayNames.IsValidIndex(Index) && !DisplayNames[Index].IsEmpty())
	{
		return FText::FromString(DisplayNames[Index]);
	}
	return FText::FromString(GetNameStringByIndex(Index));
}

FString UEnum::GenerateFullEnumName(const TCHAR* InEnumName) const
{
	return CppForm == EEnumCppForm::Regular ? FString(InEnumName) : GetName() + TEXT("::") + InEnumName;
}

// ---------------------------------------------------------------------------------------------
// UClass

UClass* UClass::GetNativeClass() const
{
	const UClass* C = this;
	while (C != nullptr && !C->HasAnyClassFlags(CLASS_Native))
	{
		C = C->GetSuperClass();
	}
	return const_cast<UClass*>(C);
}

UObject* UClass::GetDefaultObject(bool bCreateIfNeeded)
{
	if (ClassDefaultObject == nullptr && bCreateIfNeeded)
	{
		// Construction can come back here while ClassDefaultObject is still null, and without this
		// list it would recurse without end. One list serves all classes, since making one default
		// object may ask for another.
		static TArray<UClass*> InProgress;
		if (InProgress.Contains(this))
		{
			return nullptr; // asked for by its own constructor
		}
		InProgress.Add(this);
		FStaticConstructObjectParameters P;
		P.Class = this;
		P.Outer = GetOuter();
		P.Name = FName(*(FString(TEXT("Default__")) + GetName()));
		P.SetFlags = RF_ClassDefaultObject | RF_Public;
		UObject* Object = StaticConstructObject_Internal(P);
		InProgress.Remove(this);
		if (Object != nullptr)
		{
			Object->AddToRoot();
			ClassDefaultObject = Object;
		}
	}
	return ClassDefaultObject;
}

void UClass::AddFunction(UFunction* Function)
{
	FuncMap.Add(Function->GetFName(), Function);
}

UFunction* UClass::FindFunctionByName(FName InName, bool bIncludeSuper) const
{
	for (const UClass* C = this; C != nullptr; C = bIncludeSuper ? C->GetSuperClass() : nullptr)
	{
		if (UFunction* const* Found = C->FuncMap.Find(InName))
		{
			return *Found;
		}
	}
	// Interfaces are tried only once the class search has failed, so a class's own function beats
	// an interface's. An interface's parents are searched even when bIncludeSuper is false.
	for (const UClass* C = this; C != nullptr; C = bIncludeSuper ? C->GetSuperClass() : nullptr)
	{
		for (const FImplementedInterface& I : C->Interfaces)
		{
			if (I.Class != nullptr)
			{
				if (UFunction* F = I.Class->FindFunctionByName(InName, true))
				{
					return F;
				}
			}
		}
	}
	return nullptr;
}

bool UClass::ImplementsInterface(const UClass* SomeInterface) const
{
	if (SomeInterface == nullptr)
	{
		return false;
	}
	for (const UClass* C = this; C != nullptr; C = C->GetSuperClass())
	{
		for (const FImplementedInterface& I : C->Interfaces)
		{
			if (I.Class != nullptr && I.Class->IsChildOf(SomeInterface))
			{
				return true;
			}
		}
	}
	return false;
}

void* UClass::GetNativeInterfaceAddress(UObject* Object, const UClass* InterfaceClass) const
{
	for (const UClass* C = this; C != nullptr; C = C->GetSuperClass())
	{
		for (const FImplementedInterface& I : C->Interfaces)
		{
			// Entries without CastToInterface are skipped, so ImplementsInterface can be true
			// while this returns null. IsChildOf rejects a null InterfaceClass, which therefore
			// gives null too.
			if (I.CastToInterface != nullptr && I.Class != nullptr && I.Class->IsChildOf(InterfaceClass))
			{
				return I.CastToInterface(Object);
			}
		}
	}
	return nullptr;
}

FString UClass::GetPrefixCPP() const
{
	if (IsBlueprint())
	{
		return FString();
	}
	if (HasAnyClassFlags(CLASS_Interface))
	{
		return FString(TEXT("U"));
	}
	for (const UClass* C = this; C != nullptr; C = C->GetSuperClass())
	{
		// The package is checked as well, so a class named Actor from another module does not give
		// its children the A prefix.
		if (C->GetName() == TEXT("Actor") && C->GetPackage() && C->GetPackage()->GetName() == TEXT("/Script/Engine"))
		{
			return FString(TEXT("A"));
		}
	}
	return FString(TEXT("U"));
}

// Reads the direct parent only, so a parent must be linked before its children for values set
// further up to arrive.
void UClass::Internal_Link()
{
	if (UClass* SuperClass = GetSuperClass())
	{
		if (ClassConfigName.IsNone())
		{
			ClassConfigName = SuperClass->ClassConfigName;
		}
		// Flags that pass from a class to its children.
		ClassFlags = ClassFlags | (SuperClass->ClassFlags & (CLASS_Config | CLASS_Transient | CLASS_DefaultConfig));
	}
}

// ---------------------------------------------------------------------------------------------
// The object system's own classes, built by hand: everything else is made by the header tool.

UPackage* GetCoreUObjectPackage()
{
	static UPackage* Package = nullptr;
	if (Package == nullptr)
	{
		// Assigned before registering, because UPackage::StaticClass comes back here for its
		// outer; that second call must find this pointer and return it.
		Package = new UPackage();
		Package->Internal_Register(UPackage::StaticClass(), nullptr, FName(TEXT("/Script/CoreUObject")), RF_Public | RF_MarkAsRootSet);
		Package->SetPackageFlags(PKG_CompiledIn);
	}
	return Package;
}

template <typename T>
static void IntrinsicConstructor(const FObjectInitializer& X)
{
	new (X.GetObj()) T();
}

template <typename T>
static UClass* MakeIntrinsicClass(UClass*& Slot, const TCHAR* Name, UClass* (*SuperFn)(), EClassFlags Flags)
{
	// The slot is filled first: registering and fetching the parent can ask for this same class
	// again, and must receive the unfinished one instead of starting another.
	Slot = new UClass();
	// UClass describes itself, so its own class is the slot just filled.
	UClass* Meta = (FString(Name) == TEXT("Class")) ? Slot : UClass::StaticClass();
	Slot->Internal_Register(Meta, GetCoreUObjectPackage(), FName(Name), RF_Public | RF_MarkAsRootSet);
	Slot->SetSuperStruct(SuperFn ? SuperFn() : nullptr);
	Slot->SetStructureSize(int32(sizeof(T)), int32(alignof(T)));
	Slot->ClassFlags = Flags | CLASS_Native;
	Slot->ClassConstructor = &IntrinsicConstructor<T>;
	return Slot;
}

// SuperType is a function, called only after the slot is filled, so asking for one class builds
// its ancestors on demand. The static starts as plain null and is filled by reference;
// initializing it from the call itself would make re-entry undefined behaviour.
#define VARNOCK_INTRINSIC_CLASS(Type, Name, SuperType, Flags) \
	UClass* Type::StaticClass() \
	{ \
		static UClass* Class = nullptr; \
		if (Class == nullptr) \
		{ \
			MakeIntrinsicClass<Type>(Class, TEXT(Name), SuperType, Flags); \
		} \
		return Class; \
	}

static UClass* NoSuper() { return nullptr; }
VARNOCK_INTRINSIC_CLASS(UObject, "Object", &NoSuper, CLASS_None)
VARNOCK_INTRINSIC_CLASS(UField, "Field", &UObject::StaticClass, CLASS_Abstract)
VARNOCK_INTRINSIC_CLASS(UStruct, "Struct", &UField::StaticClass, CLASS_None)
VARNOCK_INTRINSIC_CLASS(UScriptStruct, "ScriptStruct", &UStruct::StaticClass, CLASS_None)
VARNOCK_INTRINSIC_CLASS(UFunction, "Function", &UStruct::StaticClass, CLASS_None)
VARNOCK_INTRINSIC_CLASS(UDelegateFunction, "DelegateFunction", &UFunction::StaticClass, CLASS_None)
VARNOCK_INTRINSIC_CLASS(UEnum, "Enum", &UField::StaticClass, CLASS_None)
VARNOCK_INTRINSIC_CLASS(UClass, "Class", &UStruct::StaticClass, CLASS_None)
VARNOCK_INTRINSIC_CLASS(UInterface, "Interface", &UObject::StaticClass, CLASS_Abstract | CLASS_Interface)
VARNOCK_INTRINSIC_CLASS(UPackage, "Package", &UObject::StaticClass, CLASS_None)

// ---------------------------------------------------------------------------------------------
// Packages

UPackage* FindPackage(const FString& PackageName)
{
	// The core package is created here on first use, whereas other names are only looked up.
	if (PackageName == TEXT("/Script/CoreUObject"))
	{
		return GetCoreUObjectPackage();
	}
	UObject* Found = FUObjectArray::Get().FindByName(nullptr, FName(*PackageName), UPackage::StaticClass(), false);
	return static_cast<UPackage*>(Found);
}

UPackage* CreatePackage(const TCHAR* PackageName)
{
	if (UPackage* Existing = FindPackage(FString(PackageName)))
	{
		return Existing;
	}
	UPackage* Package = new UPackage();
	Package->Internal_Register(UPackage::StaticClass(), nullptr, FName(PackageName), RF_Public);
	return Package;
}

UPackage* FindOrCreateScriptPackage(const TCHAR* PackageName)
{
	UPackage* Package = CreatePackage(PackageName);
	Package->SetPackageFlags(PKG_CompiledIn);
	Package->AddToRoot();
	return Package;
}

TArray<UObject*> GetObjectsInPackage(const UPackage* Package)
{
	TArray<UObject*> Result;
	FUObjectArray::Get().ForEachWithOuter(Package, [&Result](UObject* O) { Result.Add(O); });
	return Result;
}
