/*
 * Holds an enum value in a single uint8 and casts it back on request. Construction and assignment
 * narrow to that byte, so only values from 0 to 255 come back unchanged. A default-constructed one
 * holds 0, whether or not the enum names that value.
 */
#pragma once

// TEnumAsByte: stores an old-style (unscoped or namespaced) enum in one byte, the way enum
// properties of objects are laid out.

#include <type_traits>

#include "CoreTypes.h"
#include "Templates/CoreTemplates.h"

template<typename TEnum>
class TEnumAsByte
{
public:
	using EnumType = TEnum;

	constexpr TEnumAsByte() = default;
	constexpr TEnumAsByte(TEnum InValue) : Value(static_cast<uint8>(InValue)) {}
	// Explicit, so a plain number is not turned into an enum value unasked.
	explicit constexpr TEnumAsByte(int32 InValue) : Value(static_cast<uint8>(InValue)) {}
	explicit constexpr TEnumAsByte(uint8 InValue) : Value(InValue) {}

	constexpr TEnumAsByte& operator=(TEnum InValue)
	{
		Value = static_cast<uint8>(InValue);
		return *this;
	}

	constexpr operator TEnum() const { return static_cast<TEnum>(Value); }
	constexpr TEnum GetValue() const { return static_cast<TEnum>(Value); }
	constexpr uint8 GetIntValue() const { return Value; }

	constexpr bool operator==(TEnum Other) const { return Value == static_cast<uint8>(Other); }
	constexpr bool operator==(TEnumAsByte Other) const { return Value == Other.Value; }

	friend uint32 GetTypeHash(TEnumAsByte In) { return In.Value; }

private:
	uint8 Value = 0;
};
