/*
 * Creates, finds and loads objects on top of FUObjectArray. Creation runs a native constructor
 * while its initializer sits on a stack, then the blueprint steps, then PostInitProperties. Lookup
 * splits an absolute path into package and object part and walks down the outers by name. Loading
 * tries that lookup first and asks the registered loaders only for an absolute path that was not
 * found.
 */
#include "UObject/UObjectGlobals.h"
#include "UObject/Package.h"
#include "UObjectArray.h"

#include <cstring>
#include <map>
#include <new>
#include <vector>

DEFINE_LOG_CATEGORY_STATIC(LogUObjectGlobals, Log, All);

namespace
{
	std::vector<FObjectInitializer*>& InitializerStack()
	{
		static std::vector<FObjectInitializer*>* Stack = new std::vector<FObjectInitializer*>();
		return *Stack;
	}

	// Objects are freed by the collector with the same alignment.
	constexpr size_t ObjectAlignment = 16;
}

FObjectInitializer* FObjectInitializer::Current()
{
	auto& Stack = InitializerStack();
	return Stack.empty() ? nullptr : Stack.back();
}

const FObjectInitializer& FObjectInitializer::Get()
{
	FObjectInitializer* X = Current();
	check(X != nullptr);
	return *X;
}

UPackage* GetTransientPackage()
{
	static UPackage* Package = nullptr;
	if (Package == nullptr)
	{
		Package = CreatePackage(TEXT("/Engine/Transient"));
		Package->SetPackageFlags(PKG_Transient);
		// Package is just a cached raw pointer; rooting keeps the collector from freeing the
		// object even if it is marked as garbage.
		Package->AddToRoot();
	}
	return Package;
}

UObject* StaticConstructObject_Internal(const FStaticConstructObjectParameters& Params)
{
	UClass* Class = Params.Class;
	if (Class == nullptr)
	{
		return nullptr;
	}
	if (Class->HasAnyClassFlags(CLASS_Abstract) && !(Params.SetFlags & RF_ClassDefaultObject))
	{
		VN_LOG(LogUObjectGlobals, Error, TEXT("Cannot create an object of abstract class %s"), *Class->GetName());
		return nullptr;
	}
	UClass* Native = Class->GetNativeClass();
	if (Native == nullptr || Native->ClassConstructor == nullptr)
	{
		VN_LOG(LogUObjectGlobals, Error, TEXT("Class %s has no constructor"), *Class->GetName());
		return nullptr;
	}
	UObject* Outer = Params.Outer ? Params.Outer : GetTransientPackage();
	FName Name = Params.Name;
	if (Name.IsNone())
	{
		// Numbers count up per class from 0, so unnamed objects of a class Foo become Foo_0, Foo_1
		// and so on.
		Name = FName(*FString::Printf(TEXT("%s_%d"), *Class->GetName(), FUObjectArray::Get().NextNameNumber(Class)));
	}

	const size_t Size = size_t(Class->GetStructureSize() > 0 ? Class->GetStructureSize() : 1);
	void* Memory = ::operator new(Size, std::align_val_t(ObjectAlignment));
	std::memset(Memory, 0, Size);

	FObjectInitializer X(static_cast<UObject*>(Memory), Class, Outer, Name, Params.SetFlags);
	// A constructor may create further objects: each nested call pushes its own initializer and
	// pops it again, so Current() gives the innermost one. X lives in this frame, so its pointer
	// must leave the stack before the function returns.
	InitializerStack().push_back(&X);
	Native->ClassConstructor(X);
	InitializerStack().pop_back();
	check(X.bClaimed);
	UObject* Object = X.Obj;

	// Blueprint steps, the eldest blueprint ancestor's first.
	TArray<UClass*> Chain;
	// Walks from Class up to, but not including, Native and inserts at the front. With C derived
	// from B and B from Native, the chain is B, C, so C's steps run last and can override what B's
	// set.
	for (UClass* C = Class; C != nullptr && C != Native; C = C->GetSuperClass())
	{
		Chain.Insert(C, 0);
	}
	for (UClass* C : Chain)
	{
		for (const auto& Step : C->ConstructionSteps)
		{
			Step(Object);
		}
	}
	// Comes last so that it sees the values the construction steps set.
	Object->PostInitProperties();
	return Object;
}

// Cuts at the first dot: "/Game/A/B.C:D" gives package "/Game/A/B" and object "C:D". Without a dot
// the last path part doubles as the object name, so "/Game/A/B" gives "/Game/A/B" and "B".
void SplitObjectPath(const FString& Path, FString& OutPackage, FString& OutObject)
{
	FString Clean = Path;
	// Class-qualified paths: Class'/Game/X.Y'
	const int32 Quote = Clean.Find(TEXT("'"));
	if (Quote != INDEX_NONE && Clean.EndsWith(TEXT("'")))
	{
		// For Class'/Game/X.Y' the first quote is at 5 and the length is 16, so 16 - 5 - 2 = 9
		// characters are kept from index 6.
		Clean = Clean.Mid(Quote + 1, Clean.Len() - Quote - 2);
	}
	const int32 Dot = Clean.Find(TEXT("."));
	if (Dot == INDEX_NONE)
	{
		OutPackage = Clean;
		const int32 Slash = Clean.Find(TEXT("/"), ESearchCase::CaseSensitive, ESearchDir::FromEnd);
		OutObject = Slash == INDEX_NONE ? Clean : Clean.Mid(Slash + 1);
	}
	else
	{
		OutPackage = Clean.Left(Dot);
		OutObject = Clean.Mid(Dot + 1);
	}
}

static UObject* FindInside(UObject* Outer, const FString& SubPath, UClass* Class, bool bExactClass)
{
	// "A:B.C" or "A.B": each part is looked up inside the one before; the class applies to the last.
	FString Rest = SubPath;
	Rest.ReplaceInline(TEXT(":"), TEXT("."));
	TArray<FString> Parts;
	Rest.ParseIntoArray(Parts, TEXT("."), true);
	UObject* Current = Outer;
	for (int32 I = 0; I < Parts.Num(); ++I)
	{
		const bool bLast = I == Parts.Num() - 1;
		Current = FUObjectArray::Get().FindByName(Current, FName(*Parts[I]), bLast ? Class : nullptr, bLast && bExactClass);
		if (Current == nullptr)
		{
			return nullptr;
		}
	}
	return Current;
}

UObject* StaticFindObject(UClass* Class, UObject* InOuter, const TCHAR* Name, bool bExactClass)
{
	if (Name == nullptr || *Name == '\0')
	{
		return nullptr;
	}
	FString Text(Name);
	if (InOuter == nullptr && Text.StartsWith(TEXT("/")))
	{
		FString PackageName, ObjectPart;
		SplitObjectPath(Text, PackageName, ObjectPart);
		UPackage* Package = FindPackage(PackageName);
		if (Package == nullptr)
		{
			return nullptr;
		}
		// A path without an object part can mean the package itself, but only when Class is given
		// and the package fits it. With a null Class, "/Game/A/B" looks for B inside the package.
		if (Text.Find(TEXT(".")) == INDEX_NONE && Class != nullptr && Package->IsA(Class))
		{
			return Package;
		}
		return FindInside(Package, ObjectPart, Class, bExactClass);
	}
	return FindInside(InOuter, Text, Class, bExactClass);
}

UObject* StaticFindObjectFast(UClass* Class, UObject* InOuter, FName InName, bool bExactClass)
{
	return FUObjectArray::Get().FindByName(InOuter, InName, Class, bExactClass);
}

UObject* StaticLoadObject(UClass* Class, UObject* InOuter, const TCHAR* Name, FString* OutError)
{
	FString Error;
	// Searches without a class so that an object of the wrong type is found and named in the error
	// below, instead of being sent to the loaders or reported as missing.
	UObject* Found = StaticFindObject(nullptr, InOuter, Name);
	if (Found == nullptr && InOuter == nullptr && Name != nullptr && Name[0] == '/')
	{
		FString PackageName, ObjectName;
		SplitObjectPath(FString(Name), PackageName, ObjectName);
		Found = FAssetLoaders::Load(PackageName, ObjectName, Error);
		const bool bNamedObject = FString(Name).Find(TEXT(".")) != INDEX_NONE;
		if (Found != nullptr && bNamedObject && Found->GetFName() != FName(*ObjectName))
		{
			// The loader made the package's assets; pick the one asked for. A path without an
			// object part takes the package's main asset, whatever its name (a blueprint's class
			// is "B_C" in package "/Game/A/B").
			Found = StaticFindObject(nullptr, nullptr, Name);
		}
	}
	if (Found != nullptr && Class != nullptr && !Found->IsA(Class))
	{
		Error = FString::Printf(TEXT("%s is a %s, not a %s"), Name, *Found->GetClass()->GetName(), *Class->GetName());
		Found = nullptr;
	}
	if (Found == nullptr)
	{
		if (Error.IsEmpty())
		{
			Error = FString::Printf(TEXT("Failed to find object '%s'"), Name ? Name : TEXT(""));
		}
		if (OutError)
		{
			*OutError = Error;
		}
	}
	return Found;
}

UClass* StaticLoadClass(UClass* BaseClass, UObject* InOuter, const TCHAR* Name, FString* OutError)
{
	// Asking for UClass means the result is null or really a class, which the static_cast below
	// relies on.
	UObject* Found = StaticLoadObject(UClass::StaticClass(), InOuter, Name, OutError);
	UClass* Class = static_cast<UClass*>(Found);
	if (Class != nullptr && BaseClass != nullptr && !Class->IsChildOf(BaseClass))
	{
		if (OutError)
		{
			*OutError = FString::Printf(TEXT("%s is not a child of %s"), *Class->GetName(), *BaseClass->GetName());
		}
		return nullptr;
	}
	return Class;
}

template <typename T>
static T* FindTypeByName(const FString& NameOrPath)
{
	if (NameOrPath.StartsWith(TEXT("/")))
	{
		return static_cast<T*>(StaticFindObject(T::StaticClass(), nullptr, *NameOrPath));
	}
	T* Found = nullptr;
	ForEachObject([&](UObject* O) {
		// ForEachObject has no early stop, so the scan runs on after a hit and the null test keeps
		// the first match in slot order. A short name can exist in several packages; a path picks
		// one.
		if (Found == nullptr && O->GetClass()->IsChildOf(T::StaticClass()) && O->GetName() == NameOrPath)
		{
			Found = static_cast<T*>(O);
		}
	});
	return Found;
}

UClass* FindClassByName(const FString& NameOrPath) { return FindTypeByName<UClass>(NameOrPath); }
UScriptStruct* FindStructByName(const FString& NameOrPath) { return FindTypeByName<UScriptStruct>(NameOrPath); }
UEnum* FindEnumByName(const FString& NameOrPath) { return FindTypeByName<UEnum>(NameOrPath); }

namespace
{
	std::map<int32, FAssetLoaders::FLoader>& Loaders()
	{
		static auto* Map = new std::map<int32, FAssetLoaders::FLoader>();
		return *Map;
	}
}

int32 FAssetLoaders::Add(FLoader Loader)
{
	static int32 NextId = 1;
	// Ids only grow and are the map's keys, which is why reverse iteration in Load goes from
	// newest to oldest.
	const int32 Id = NextId++;
	Loaders()[Id] = MoveTemp(Loader);
	return Id;
}

void FAssetLoaders::Remove(int32 Id)
{
	Loaders().erase(Id);
}

UObject* FAssetLoaders::Load(const FString& PackagePath, const FString& ObjectName, FString& OutError)
{
	// The most recently added loader is asked first, so a test's loader can stand in front of
	// the content loader.
	auto& Map = Loaders();
	for (auto It = Map.rbegin(); It != Map.rend(); ++It)
	{
		FString Error;
		// A loader has three answers: an object ends the search, null with an error ends it as a
		// failure, and null with an empty error passes the request to the next loader.
		if (UObject* O = It->second(PackagePath, ObjectName, Error))
		{
			return O;
		}
		if (!Error.IsEmpty())
		{
			OutError = Error;
			return nullptr;
		}
	}
	return nullptr;
}

void ForEachObject(const TFunction<void(UObject*)>& Visit, bool bIncludeGarbage)
{
	FUObjectArray& Array = FUObjectArray::Get();
	// Num() is read again on each pass and slots are fetched by index, so Visit may create objects
	// even if Items reallocates. Objects put in later slots are visited too, those put in slots
	// already passed are not.
	for (int32 I = 0; I < Array.Num(); ++I)
	{
		UObject* O = Array.GetObjectAt(I);
		if (O != nullptr && (bIncludeGarbage || !O->IsGarbage()))
		{
			Visit(O);
		}
	}
}

int32 GetNumLiveObjects()
{
	int32 Count = 0;
	ForEachObject([&Count](UObject*) { ++Count; });
	return Count;
}
