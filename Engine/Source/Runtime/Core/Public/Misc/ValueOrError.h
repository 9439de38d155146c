#pragma once

// The one way errors cross a module: a value, or an error that says where it went wrong and
// what is wrong. The place is where in the input the fault sits ("Actors[2].Properties.Speed",
// "argument 2"); it may be empty when the message says it all.

#include "CoreTypes.h"
#include "Containers/StringType.h"

#include <optional>
#include <utility>

struct CORE_API FError
{
	FString Place;
	FString Message;

	// "Place: Message", or the message alone when there is no place.
	FString ToString() const;
};

// Lets a function that returns TValueOrError<T> write `return MakeError(...)`.
inline FError MakeError(FString Message) { return FError{FString(), std::move(Message)}; }
inline FError MakeError(FString Place, FString Message) { return FError{std::move(Place), std::move(Message)}; }

template <typename T>
class TValueOrError
{
public:
	TValueOrError(T InValue) : Value(std::move(InValue)) {}
	TValueOrError(FError InError) : Error(std::move(InError)) {}

	bool HasValue() const { return Value.has_value(); }
	bool HasError() const { return !Value.has_value(); }
	explicit operator bool() const { return HasValue(); }

	// Only when there is one.
	T& GetValue() { check(Value.has_value()); return *Value; }
	const T& GetValue() const { check(Value.has_value()); return *Value; }
	const FError& GetError() const { check(!Value.has_value()); return Error; }

	T& operator*() { return GetValue(); }
	const T& operator*() const { return GetValue(); }
	T* operator->() { return &GetValue(); }
	const T* operator->() const { return &GetValue(); }

	// The value, or Fallback when there is an error.
	T Get(T Fallback) const { return Value.has_value() ? *Value : std::move(Fallback); }

private:
	std::optional<T> Value;
	FError Error;
};
