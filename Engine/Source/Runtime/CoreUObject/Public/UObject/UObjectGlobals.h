#pragma once

#include "UObject/Class.h"
#include "UObject/Package.h"

// The object under construction. NewObject pushes one before running the class constructor,
// so that UObject's constructor and CreateDefaultSubobject know which object, class, outer and
// name they are building.
class FObjectInitializer
{
public:
	FObjectInitializer() = default;
	FObjectInitializer(UObject* InObj, UClass* InClass, UObject* InOuter, FName InName, EObjectFlags InFlags)
		: Obj(InObj), Class(InClass), Outer(InOuter), Name(InName), Flags(InFlags) {}

	UObject* GetObj() const { return Obj; }
	UClass* GetClass() const { return Class; }

	template <typename T>
	T* CreateDefaultSubobject(UObject* Outer, FName SubobjectName, bool bTransient = false) const
	{
		return static_cast<T*>(Outer->CreateDefaultSubobject(SubobjectName, T::StaticClass(), T::StaticClass(), true, bTransient));
	}

	// The innermost construction in progress, or null.
	static FObjectInitializer* Current();
	static const FObjectInitializer& Get();

	UObject* Obj = nullptr;
	UClass* Class = nullptr;
	UObject* Outer = nullptr;
	FName Name;
	EObjectFlags Flags = RF_NoFlags;
	bool bClaimed = false;
};

struct FStaticConstructObjectParameters
{
	UClass* Class = nullptr;
	UObject* Outer = nullptr;
	FName Name;
	EObjectFlags SetFlags = RF_NoFlags;
};

UObject* StaticConstructObject_Internal(const FStaticConstructObjectParameters& Params);

UPackage* GetTransientPackage();

template <typename T>
T* NewObject(UObject* Outer = nullptr)
{
	FStaticConstructObjectParameters P;
	P.Class = T::StaticClass();
	P.Outer = Outer;
	return static_cast<T*>(StaticConstructObject_Internal(P));
}

// Null when Class is null or not a T.
template <typename T>
T* NewObject(UObject* Outer, UClass* Class, FName Name = NAME_None, EObjectFlags Flags = RF_NoFlags)
{
	if (Class == nullptr || !Class->IsChildOf(T::StaticClass()))
	{
		return nullptr;
	}
	FStaticConstructObjectParameters P;
	P.Class = Class;
	P.Outer = Outer;
	P.Name = Name;
	P.SetFlags = Flags;
	return static_cast<T*>(StaticConstructObject_Internal(P));
}

template <typename T>
T* UObject::CreateDefaultSubobject(FName SubobjectName, bool bTransient)
{
	return static_cast<T*>(CreateDefaultSubobject(SubobjectName, T::StaticClass(), T::StaticClass(), true, bTransient));
}

// Finding objects by name. A path is "/Package/Path.Object[:Sub.Sub]"; a name without a package
// is looked up inside Outer (or, with no outer, among packages and top-level objects).
UObject* StaticFindObject(UClass* Class, UObject* InOuter, const TCHAR* Name, bool bExactClass = false);
UObject* StaticFindObjectFast(UClass* Class, UObject* InOuter, FName InName, bool bExactClass = false);

template <typename T>
T* FindObject(UObject* Outer, const TCHAR* Name, bool bExactClass = false)
{
	return static_cast<T*>(StaticFindObject(T::StaticClass(), Outer, Name, bExactClass));
}

// Finds the asset in memory, or loads it through the registered asset loaders. Logs and returns
// null when it cannot be found or is of another class.
UObject* StaticLoadObject(UClass* Class, UObject* InOuter, const TCHAR* Name, FString* OutError = nullptr);
UClass* StaticLoadClass(UClass* BaseClass, UObject* InOuter, const TCHAR* Name, FString* OutError = nullptr);

template <typename T>
T* LoadObject(UObject* Outer, const TCHAR* Name)
{
	return static_cast<T*>(StaticLoadObject(T::StaticClass(), Outer, Name));
}

template <typename T>
UClass* LoadClass(UObject* Outer, const TCHAR* Name)
{
	return StaticLoadClass(T::StaticClass(), Outer, Name);
}

// Finds a registered native or loaded class by its name ("WaveManager") or path
// ("/Script/Varnock.WaveManager").
UClass* FindClassByName(const FString& NameOrPath);
UScriptStruct* FindStructByName(const FString& NameOrPath);
UEnum* FindEnumByName(const FString& NameOrPath);

// Asset loading is done by whoever registers a loader (the engine's content loader, or a test).
// A loader returns the object it made for the path, or null; it may set OutError.
struct FAssetLoaders
{
	using FLoader = TFunction<UObject*(const FString& PackagePath, const FString& ObjectName, FString& OutError)>;
	static int32 Add(FLoader Loader);
	static void Remove(int32 Id);
	static UObject* Load(const FString& PackagePath, const FString& ObjectName, FString& OutError);
};

// Splits "/Game/A/B.C:D" into package "/Game/A/B" and object "C:D"; a path without a dot names
// the package's main asset, the object named after the last path part.
void SplitObjectPath(const FString& Path, FString& OutPackage, FString& OutObject);

// The object-array walk of every live object (garbage excluded).
void ForEachObject(const TFunction<void(UObject*)>& Visit, bool bIncludeGarbage = false);
int32 GetNumLiveObjects();
