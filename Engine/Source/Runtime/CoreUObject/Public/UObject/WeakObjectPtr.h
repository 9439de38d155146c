#pragma once

#include "UObject/Object.h"
#include <type_traits>

// A reference that never keeps an object alive and reads as none once the object is garbage
// or freed: it remembers the object's slot and that slot's serial number.
struct FWeakObjectPtr
{
	FWeakObjectPtr() = default;
	FWeakObjectPtr(std::nullptr_t) {}
	FWeakObjectPtr(const UObject* Object) { *this = Object; }
	FWeakObjectPtr& operator=(const UObject* Object);

	// The object, or null when it is gone (or garbage, unless asked for even then).
	UObject* Get(bool bEvenIfPendingKill = false) const;
	bool IsValid(bool bEvenIfPendingKill = false) const { return Get(bEvenIfPendingKill) != nullptr; }
	// Was set to an object that is gone now.
	bool IsStale() const { return ObjectIndex != INDEX_NONE && Get(true) == nullptr; }
	bool IsExplicitlyNull() const { return ObjectIndex == INDEX_NONE; }
	void Reset() { ObjectIndex = INDEX_NONE; ObjectSerialNumber = 0; }

	bool operator==(const FWeakObjectPtr& O) const { return ObjectIndex == O.ObjectIndex && ObjectSerialNumber == O.ObjectSerialNumber; }
	bool operator!=(const FWeakObjectPtr& O) const { return !(*this == O); }
	friend uint32 GetTypeHash(const FWeakObjectPtr& P) { return uint32(P.ObjectIndex) * 31u + uint32(P.ObjectSerialNumber); }

private:
	int32 ObjectIndex = INDEX_NONE;
	int32 ObjectSerialNumber = 0;
};

// Objects always start with their UObject part, so a pointer converts by address even where
// the class is only declared.
template <typename T>
inline const UObject* ToObjectAddress(const T* P) { return static_cast<const UObject*>(static_cast<const void*>(P)); }

template <typename T>
class TWeakObjectPtr
{
public:
	TWeakObjectPtr() = default;
	TWeakObjectPtr(std::nullptr_t) {}
	template <typename U, typename = std::enable_if_t<std::is_convertible_v<U*, const T*>>>
	TWeakObjectPtr(U* Object) : Weak(ToObjectAddress<T>(Object)) {}
	template <typename U, typename = std::enable_if_t<std::is_convertible_v<U*, T*>>>
	TWeakObjectPtr(const TWeakObjectPtr<U>& Other) : Weak(Other.GetWeak()) {}

	template <typename U, typename = std::enable_if_t<std::is_convertible_v<U*, const T*>>>
	TWeakObjectPtr& operator=(U* Object)
	{
		Weak = ToObjectAddress<T>(Object);
		return *this;
	}
	TWeakObjectPtr& operator=(std::nullptr_t) { Weak.Reset(); return *this; }

	T* Get(bool bEvenIfPendingKill = false) const { return static_cast<T*>(static_cast<void*>(Weak.Get(bEvenIfPendingKill))); }
	bool IsValid(bool bEvenIfPendingKill = false) const { return Weak.IsValid(bEvenIfPendingKill); }
	bool IsStale() const { return Weak.IsStale(); }
	bool IsExplicitlyNull() const { return Weak.IsExplicitlyNull(); }
	void Reset() { Weak.Reset(); }
	explicit operator bool() const { return IsValid(); }
	T* operator->() const { return Get(); }
	T& operator*() const { return *Get(); }

	const FWeakObjectPtr& GetWeak() const { return Weak; }

	bool operator==(const TWeakObjectPtr& O) const { return Weak == O.Weak; }
	bool operator!=(const TWeakObjectPtr& O) const { return Weak != O.Weak; }
	bool operator==(const T* O) const { return Get(true) == O; }
	friend uint32 GetTypeHash(const TWeakObjectPtr& P) { return GetTypeHash(P.Weak); }

private:
	FWeakObjectPtr Weak;
};

// Keeps an object alive for as long as it is held: the object is in the root set.
template <typename T>
class TStrongObjectPtr
{
public:
	TStrongObjectPtr() = default;
	explicit TStrongObjectPtr(T* In) { Reset(In); }
	TStrongObjectPtr(const TStrongObjectPtr& O) { Reset(O.Get()); }
	TStrongObjectPtr& operator=(const TStrongObjectPtr& O) { Reset(O.Get()); return *this; }
	~TStrongObjectPtr() { Reset(); }

	void Reset(T* In = nullptr)
	{
		if (In) { In->AddToRoot(); }
		if (T* Old = Ptr.Get(true)) { Old->RemoveFromRoot(); }
		Ptr = In;
	}
	T* Get() const { return Ptr.Get(); }
	T* operator->() const { return Get(); }
	explicit operator bool() const { return Get() != nullptr; }

private:
	TWeakObjectPtr<T> Ptr;
};
