/*
 * Holds asset references as paths and turns them into live objects on demand. Both templates ask
 * FSoftObjectPath to resolve or load, then check the result against T, so an object of the wrong
 * type reads as null. The object pointer also keeps a weak cache to skip repeated path lookups,
 * while the class pointer resolves its path on each call. Neither keeps its target alive.
 */
#pragma once

#include "UObject/SoftObjectPath.h"
#include "UObject/Class.h"

// A reference to an asset by path: Get() answers only from memory, LoadSynchronous() loads.
template <typename T>
class TSoftObjectPtr
{
public:
	TSoftObjectPtr() = default;
	TSoftObjectPtr(std::nullptr_t) {}
	TSoftObjectPtr(const FSoftObjectPath& InPath) : Path(InPath) {}
	TSoftObjectPtr(const T* Object) : Path(static_cast<const UObject*>(Object)), Cached(Object) {}

	TSoftObjectPtr& operator=(const T* Object) { Path = FSoftObjectPath(static_cast<const UObject*>(Object)); Cached = Object; return *this; }
	// The cache must be dropped with the old path, or Get() would go on returning the old object
	// while it lives.
	TSoftObjectPtr& operator=(const FSoftObjectPath& InPath) { Path = InPath; Cached.Reset(); return *this; }

	T* Get() const
	{
		// A cached object that has become garbage reads as null here, so the lookup falls through
		// to the path and can find a replacement of the same name.
		if (T* Hit = Cached.Get()) { return Hit; }
		UObject* Found = Path.ResolveObject();
		T* Typed = (Found && Found->IsA(T::StaticClass())) ? static_cast<T*>(Found) : nullptr;
		Cached = Typed;
		return Typed;
	}
	// Null when the asset cannot be loaded or is not a T.
	T* LoadSynchronous() const
	{
		if (T* Hit = Get()) { return Hit; }
		UObject* Loaded = Path.TryLoad();
		T* Typed = (Loaded && Loaded->IsA(T::StaticClass())) ? static_cast<T*>(Loaded) : nullptr;
		Cached = Typed;
		return Typed;
	}

	bool IsNull() const { return Path.IsNull(); }
	bool IsValid() const { return Get() != nullptr; }
	// Also true when the path resolves to an object that is not a T, since Get() reads that as
	// null.
	bool IsPending() const { return !IsNull() && Get() == nullptr; }
	const FSoftObjectPath& ToSoftObjectPath() const { return Path; }
	FString ToString() const { return Path.ToString(); }
	FString GetAssetName() const { return Path.GetAssetName(); }
	FString GetLongPackageName() const { return Path.GetLongPackageName(); }
	void Reset() { Path.Reset(); Cached.Reset(); }
	explicit operator bool() const { return IsValid(); }
	T* operator->() const { return Get(); }

	// Only paths are compared, so two references to an unloaded asset can be equal.
	bool operator==(const TSoftObjectPtr& O) const { return Path == O.Path; }

private:
	FSoftObjectPath Path;
	mutable TWeakObjectPtr<T> Cached;
};

// A class referenced by path ("/Game/Characters/BP_Hero.BP_Hero_C").
template <typename T>
class TSoftClassPtr
{
public:
	TSoftClassPtr() = default;
	TSoftClassPtr(std::nullptr_t) {}
	TSoftClassPtr(const FSoftObjectPath& InPath) : Path(InPath) {}
	TSoftClassPtr(const UClass* Class) : Path(static_cast<const UObject*>(Class)) {}

	UClass* Get() const { return Accept(Path.ResolveObject()); }
	UClass* LoadSynchronous() const
	{
		if (UClass* Hit = Get()) { return Hit; }
		return Accept(Path.TryLoad());
	}
	bool IsNull() const { return Path.IsNull(); }
	bool IsValid() const { return Get() != nullptr; }
	bool IsPending() const { return !IsNull() && Get() == nullptr; }
	const FSoftObjectPath& ToSoftObjectPath() const { return Path; }
	FString ToString() const { return Path.ToString(); }
	FString GetAssetName() const { return Path.GetAssetName(); }
	void Reset() { Path.Reset(); }
	bool operator==(const TSoftClassPtr& O) const { return Path == O.Path; }

private:
	// Checks twice: the object must itself be a class, and that class must be T or derive from it.
	// A path naming an ordinary asset therefore gives null.
	static UClass* Accept(UObject* O)
	{
		UClass* C = (O && O->IsA(UClass::StaticClass())) ? static_cast<UClass*>(O) : nullptr;
		return (C && C->IsChildOf(T::StaticClass())) ? C : nullptr;
	}
	FSoftObjectPath Path;
};
