#pragma once

// Log verbosity levels, most severe first. A category prints messages at or above its level.

#include "CoreTypes.h"

class FString;

namespace ELogVerbosity
{
	enum Type : uint8
	{
		NoLogging = 0,
		Fatal,
		Error,
		Warning,
		Display,
		Log,
		Verbose,
		VeryVerbose,
		All = VeryVerbose,
		NumVerbosity,
		VerbosityMask = 0xf,
	};
}

// "Fatal", "Error", ... "VeryVerbose"; "NoLogging" for level 0.
CORE_API const TCHAR* ToString(ELogVerbosity::Type Verbosity);

// Case-insensitive inverse of ToString; false (Out unchanged) for an unknown word.
CORE_API bool ParseLogVerbosityFromString(const FString& Text, ELogVerbosity::Type& OutVerbosity);
