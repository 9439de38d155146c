#pragma once

// Text helpers shared by the math types' ToString / InitFromString.

#include "CoreTypes.h"
#include "Containers/StringType.h"

namespace MathText
{
// printf-style formatting into an FString.
FString Format(const char* Fmt, ...) __attribute__((format(printf, 1, 2)));

// Finds Key (such as "X=") in Text, not as the tail of a longer word, case-insensitively,
// and reads the number after it.
bool ReadNumber(const char* Text, const char* Key, double& OutValue);
}
