#pragma once

// Strict, locale-free reading of numbers and booleans from text: the whole text must be the
// value, with no spaces around it. Integers are decimal with an optional sign ("010" is ten);
// floating-point values are decimal or exponent notation and must be finite ("inf", "nan" and
// values beyond the type's range are refused). Booleans are true/false, yes/no, on/off or 1/0,
// in any case. Every text-to-number conversion of the engine goes through these.

#include "CoreTypes.h"
#include "Containers/StringType.h"

namespace LexParse
{
	CORE_API bool Int64(const FString& Text, int64& Out);
	CORE_API bool UInt64(const FString& Text, uint64& Out);
	CORE_API bool Double(const FString& Text, double& Out);
	// A double that also fits a float.
	CORE_API bool Float(const FString& Text, float& Out);
	CORE_API bool Bool(const FString& Text, bool& Out);
}
