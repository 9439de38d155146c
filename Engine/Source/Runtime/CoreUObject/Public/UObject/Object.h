#pragma once

#include "CoreMinimal.h"
#include "UObject/ObjectMacros.h"

class UClass;
class UFunction;
class UPackage;
class UWorld;
class FObjectInitializer;
class FOutputDevice;
struct FReferenceCollector;

// Every engine and game object. Objects are created with NewObject (or as default subobjects
// inside a constructor), are found by name inside their outer, and are freed only by the
// garbage collector (UObject/GarbageCollection.h): when nothing reaches them any more, or when
// marked as garbage. A garbage object reads as invalid at once, keeps its memory until the next
// collection, and every reference to it that the collector sees is cleared before it goes.
class UObject
{
public:
	using ThisClass = UObject;

	UObject();
	explicit UObject(const FObjectInitializer& ObjectInitializer);
	virtual ~UObject();

	UObject(const UObject&) = delete;
	UObject& operator=(const UObject&) = delete;

	static UClass* StaticClass();

	UClass* GetClass() const { return ClassPrivate; }
	FName GetFName() const { return NamePrivate; }
	FString GetName() const { return NamePrivate.ToString(); }
	UObject* GetOuter() const { return OuterPrivate; }
	// "/Script/Varnock.WaveManager", "/Game/Maps/Play.Play:PersistentLevel.Spawner_0"
	FString GetPathName(const UObject* StopOuter = nullptr) const;
	FString GetFullName() const;
	UPackage* GetPackage() const;
	UPackage* GetOutermost() const { return GetPackage(); }
	template <typename T>
	T* GetTypedOuter() const;
	UObject* GetTypedOuter(UClass* Target) const;

	bool IsA(const UClass* SomeBase) const;
	template <typename T>
	bool IsA() const { return IsA(T::StaticClass()); }

	EObjectFlags GetFlags() const { return ObjectFlags; }
	bool HasAnyFlags(EObjectFlags Flags) const { return (uint32(ObjectFlags) & uint32(Flags)) != 0; }
	bool HasAllFlags(EObjectFlags Flags) const { return (uint32(ObjectFlags) & uint32(Flags)) == uint32(Flags); }
	void SetFlags(EObjectFlags Flags) { ObjectFlags = ObjectFlags | Flags; }
	void ClearFlags(EObjectFlags Flags) { ObjectFlags = ObjectFlags & ~Flags; }
	bool IsTemplate() const { return HasAnyFlags(RF_ClassDefaultObject | RF_ArchetypeObject); }

	// Garbage: the object is on its way out; weak pointers and delegate bindings to it read as
	// none from now on, and the collector frees it (and the objects inside it) at the next pass.
	void MarkAsGarbage();
	bool IsGarbage() const { return HasAnyFlags(RF_Garbage); }
	bool IsPendingKill() const { return IsGarbage(); }
	bool IsValidLowLevel() const;

	void AddToRoot();
	void RemoveFromRoot();
	bool IsRooted() const { return HasAnyFlags(RF_MarkAsRootSet); }

	int32 GetUniqueID() const { return InternalIndex; }

	// The world that the object lives in, through its outer chain; none for class defaults.
	virtual UWorld* GetWorld() const;

	virtual void PostInitProperties() {}
	virtual void PostLoad() {}
	// Called by the collector just before the object's memory goes.
	virtual void BeginDestroy() {}
	// Reports the objects this one keeps outside its reflected properties, so that the collector
	// keeps them (and clears the report's references to objects it frees). Call the base.
	virtual void AddReferencedObjects(FReferenceCollector& /*Collector*/) {}

	// Reflection.
	UFunction* FindFunction(FName InName) const;
	UFunction* FindFunctionChecked(FName InName) const;
	virtual void ProcessEvent(UFunction* Function, void* Parms);
	// The object's native part of an interface, or null when the class implements it only in a
	// blueprint (or not at all).
	void* GetInterfaceAddress(UClass* InterfaceClass);
	void* GetNativeInterfaceAddress(UClass* InterfaceClass);
	const void* GetNativeInterfaceAddress(UClass* InterfaceClass) const;

	// Runs "FunctionName Arg1 Arg2 ..." as a reflected call: only Exec functions unless forced.
	// Returns false when the object has no such function.
	bool CallFunctionByNameWithArguments(const TCHAR* Cmd, FOutputDevice& Ar, UObject* Executor, bool bForceCallWithNonExec = false);

	// Subobjects made inside a constructor: they belong to this object and die with it.
	template <typename T>
	T* CreateDefaultSubobject(FName SubobjectName, bool bTransient = false);
	UObject* CreateDefaultSubobject(FName SubobjectName, UClass* ReturnType, UClass* ClassToCreateByDefault, bool bIsRequired, bool bIsTransient);

	// Engine internals: the object array slot and the registration done at construction.
	void Internal_Register(UClass* InClass, UObject* InOuter, FName InName, EObjectFlags InFlags);
	void Internal_SetClass(UClass* InClass) { ClassPrivate = InClass; }
	void Rename(FName NewName);

private:
	UClass* ClassPrivate = nullptr;
	UObject* OuterPrivate = nullptr;
	FName NamePrivate;
	EObjectFlags ObjectFlags = RF_NoFlags;
	int32 InternalIndex = INDEX_NONE;
	int32 RootCount = 0;

	friend class FUObjectArray;
	friend class FObjectInitializer;
};

// A live object: not null and not on its way out.
inline bool IsValid(const UObject* Test) { return Test != nullptr && !Test->IsGarbage(); }

template <typename T>
T* UObject::GetTypedOuter() const
{
	return static_cast<T*>(GetTypedOuter(T::StaticClass()));
}
