/*
 * Formats values printf-style into an FString and finds numbers by key in such text.
 */
#include "MathText.h"

#include <cctype>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <strings.h>

namespace MathText
{
FString Format(const char* Fmt, ...)
{
	// Output beyond 511 characters is cut off.
	char Buffer[512];
	va_list Args;
	va_start(Args, Fmt);
	std::vsnprintf(Buffer, sizeof(Buffer), Fmt, Args);
	va_end(Args);
	return FString(Buffer);
}

bool ReadNumber(const char* Text, const char* Key, double& OutValue)
{
	if (Text == nullptr)
	{
		return false;
	}
	const size_t KeyLen = std::strlen(Key);
	for (const char* At = Text; *At != '\0'; ++At)
	{
		// Stops "X=" from matching inside "MaxX=3".
		if (At != Text && std::isalnum(static_cast<unsigned char>(At[-1])))
		{
			continue;
		}
		if (strncasecmp(At, Key, KeyLen) != 0)
		{
			continue;
		}
		char* End = nullptr;
		const double Value = std::strtod(At + KeyLen, &End);
		// A key with no number after it does not end the search. OutValue changes only on success,
		// so callers can preset defaults.
		if (End != At + KeyLen)
		{
			OutValue = Value;
			return true;
		}
	}
	return false;
}
}
