/*
 * Wraps a class pointer that is checked against T on the way in: at run time for a raw UClass*, at
 * compile time for another TSubclassOf.
 */
#pragma once

#include "UObject/Class.h"
#include <type_traits>

// A class that is T or derives from it; anything else assigned to it becomes none.
template <typename T>
class TSubclassOf
{
public:
	TSubclassOf() = default;
	TSubclassOf(std::nullptr_t) {}
	TSubclassOf(UClass* In) : Class(Accept(In)) {}
	// Needs no Accept, since a U* that converts to T* already implies a suitable class.
	template <typename U, typename = std::enable_if_t<std::is_convertible_v<U*, T*>>>
	TSubclassOf(const TSubclassOf<U>& Other) : Class(Other.Get()) {}

	TSubclassOf& operator=(UClass* In) { Class = Accept(In); return *this; }

	UClass* Get() const { return Class; }
	operator UClass*() const { return Class; }
	UClass* operator*() const { return Class; }
	UClass* operator->() const { return Class; }
	explicit operator bool() const { return Class != nullptr; }

	// The cast relies on Accept having kept out classes not derived from T.
	T* GetDefaultObject() const { return Class ? static_cast<T*>(Class->GetDefaultObject()) : nullptr; }

	bool operator==(const TSubclassOf& O) const { return Class == O.Class; }
	bool operator==(const UClass* O) const { return Class == O; }
	// Writes through this reference bypass Accept, so store only null or a class derived from T.
	UClass*& GetRefForCollector() { return Class; }

private:
	static UClass* Accept(UClass* In) { return (In && In->IsChildOf(T::StaticClass())) ? In : nullptr; }
	UClass* Class = nullptr;
};

template <typename T>
inline uint32 GetTypeHash(const TSubclassOf<T>& C) { return GetTypeHash(static_cast<const void*>(C.Get())); }
