#pragma once

#include "UObject/Object.h"
#include <type_traits>

// A reflected object reference. It reads like a raw pointer; the collector clears it when the
// object it points at is freed.
template <typename T>
class TObjectPtr
{
public:
	TObjectPtr() = default;
	TObjectPtr(std::nullptr_t) {}
	TObjectPtr(T* In) : Ptr(In) {}
	template <typename U, typename = std::enable_if_t<std::is_convertible_v<U*, T*>>>
	TObjectPtr(const TObjectPtr<U>& Other) : Ptr(Other.Get()) {}

	TObjectPtr& operator=(T* In) { Ptr = In; return *this; }
	TObjectPtr& operator=(std::nullptr_t) { Ptr = nullptr; return *this; }

	T* Get() const { return Ptr; }
	operator T*() const { return Ptr; }
	T* operator->() const { return Ptr; }
	T& operator*() const { return *Ptr; }
	explicit operator bool() const { return Ptr != nullptr; }

	// The slot the collector clears.
	T*& GetRefForCollector() { return Ptr; }

	friend bool operator==(const TObjectPtr& A, const TObjectPtr& B) { return A.Ptr == B.Ptr; }
	friend bool operator==(const TObjectPtr& A, T* B) { return A.Ptr == B; }
	friend bool operator==(const TObjectPtr& A, std::nullptr_t) { return A.Ptr == nullptr; }

private:
	T* Ptr = nullptr;
};

template <typename T>
inline uint32 GetTypeHash(const TObjectPtr<T>& P) { return GetTypeHash(static_cast<const void*>(P.Get())); }

template <typename T>
inline bool IsValid(const TObjectPtr<T>& P) { return IsValid(P.Get()); }
