#pragma once

// Parsing of command lines and console input: "-Key=Value" pairs, "-Flag" switches, leading
// command words and whitespace-separated tokens (double quotes group words into one token).
// All matching of keys, flags and commands ignores case.

#include "CoreTypes.h"
#include "Containers/StringType.h"
#include "UObject/NameTypes.h"

struct CORE_API FParse
{
	// Finds Match (e.g. "Seconds=") where it starts a word and reads the value after it: a
	// quoted value up to the closing quote, otherwise up to whitespace (and, when
	// bShouldStopOnSeparator, up to ',' or ')'). False if Match does not occur.
	static bool Value(const TCHAR* Stream, const TCHAR* Match, FString& OutValue, bool bShouldStopOnSeparator = true);
	static bool Value(const TCHAR* Stream, const TCHAR* Match, int32& OutValue);
	static bool Value(const TCHAR* Stream, const TCHAR* Match, uint32& OutValue);
	static bool Value(const TCHAR* Stream, const TCHAR* Match, int64& OutValue);
	static bool Value(const TCHAR* Stream, const TCHAR* Match, float& OutValue);
	static bool Value(const TCHAR* Stream, const TCHAR* Match, double& OutValue);
	static bool Value(const TCHAR* Stream, const TCHAR* Match, FName& OutValue);
	// Reads on/off, true/false, yes/no or a number after Match.
	static bool Bool(const TCHAR* Stream, const TCHAR* Match, bool& OutValue);

	// True if the stream holds "-Param" or "/Param" as a whole switch ("-version", not
	// "-versioned"); "-Param=..." counts as well.
	static bool Param(const TCHAR* Stream, const TCHAR* Param);

	// If the stream (after leading whitespace) starts with the word Match, moves past it and
	// the whitespace after it and returns true; otherwise leaves the stream alone.
	static bool Command(const TCHAR** Stream, const TCHAR* Match, bool bParseMightTriggerExecution = true);
	static bool Command(const TCHAR*& Stream, const TCHAR* Match) { return Command(&Stream, Match); }

	// Reads the next whitespace-separated token. A token starting with a quote runs to the
	// closing quote (quotes removed; with UseEscape, \" inside is a quote); an unquoted token
	// may contain a quoted part, kept as written. False when no token is left.
	static bool Token(const TCHAR*& Stream, FString& OutToken, bool UseEscape);
	static FString Token(const TCHAR*& Stream, bool UseEscape);

	// Reads up to the end of the line and moves past the line break.
	static bool Line(const TCHAR*& Stream, FString& OutLine, bool bExact = false);
};
