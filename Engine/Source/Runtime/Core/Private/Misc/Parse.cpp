/*
 * Picks settings out of command-line style text: values after a key, dash or slash switches,
 * leading commands, tokens and lines. Value, Bool and Param search from the start of the text and
 * leave the stream where it is, while Command, Token and Line move the caller's pointer past what
 * they consume, so repeated calls walk the text. The typed Value overloads fetch text through the
 * FString one and then convert it, leaving OutValue alone when the key is missing.
 */
#include "Misc/Parse.h"

#include <cstring>

namespace
{
	bool IsWordCharacter(TCHAR Character)
	{
		return FChar::IsAlnum(Character) || Character == '_';
	}

	// The first occurrence of Match in Stream that is not preceded by a word character, so that
	// "Rate=" does not match inside "-FrameRate=".
	const TCHAR* FindAtWordStart(const TCHAR* Stream, const TCHAR* Match)
	{
		if (!Stream || !Match || !*Match)
		{
			return nullptr;
		}
		for (const TCHAR* Found = FCString::Stristr(Stream, Match); Found; Found = FCString::Stristr(Found + 1, Match))
		{
			// A Match that itself starts with a non-word character, such as "-Rate=", brings its
			// own boundary and is accepted anywhere.
			if (Found == Stream || !IsWordCharacter(Found[-1]) || !IsWordCharacter(Match[0]))
			{
				return Found;
			}
		}
		return nullptr;
	}

	void SkipWhitespace(const TCHAR*& Stream)
	{
		while (*Stream && FChar::IsWhitespace(*Stream))
		{
			++Stream;
		}
	}
}

bool FParse::Value(const TCHAR* Stream, const TCHAR* Match, FString& OutValue, bool bShouldStopOnSeparator)
{
	const TCHAR* Found = FindAtWordStart(Stream, Match);
	if (!Found)
	{
		return false;
	}
	// The value starts right after Match, so "Rate= 5" is found with an empty value.
	const TCHAR* Start = Found + std::strlen(Match);
	FString Result;
	if (*Start == '"')
	{
		++Start;
		const TCHAR* End = Start;
		// Whitespace and separators are kept inside quotes. With no closing quote the value runs
		// to the end of the text.
		while (*End && *End != '"')
		{
			++End;
		}
		Result = FString(Start, static_cast<int32>(End - Start));
	}
	else
	{
		const TCHAR* End = Start;
		// For "(X=1,Y=2)" and "X=", stopping on separators gives "1"; otherwise the value is
		// "1,Y=2)".
		while (*End && !FChar::IsWhitespace(*End) && !(bShouldStopOnSeparator && (*End == ',' || *End == ')')))
		{
			++End;
		}
		Result = FString(Start, static_cast<int32>(End - Start));
	}
	OutValue = MoveTemp(Result);
	return true;
}

bool FParse::Value(const TCHAR* Stream, const TCHAR* Match, int32& OutValue)
{
	FString Text;
	if (!Value(Stream, Match, Text))
	{
		return false;
	}
	// True means only that the key was found; text that is not a number is not reported.
	OutValue = FCString::Atoi(*Text);
	return true;
}

bool FParse::Value(const TCHAR* Stream, const TCHAR* Match, uint32& OutValue)
{
	FString Text;
	if (!Value(Stream, Match, Text))
	{
		return false;
	}
	OutValue = static_cast<uint32>(FCString::Strtoui64(*Text, nullptr, 10));
	return true;
}

bool FParse::Value(const TCHAR* Stream, const TCHAR* Match, int64& OutValue)
{
	FString Text;
	if (!Value(Stream, Match, Text))
	{
		return false;
	}
	OutValue = FCString::Atoi64(*Text);
	return true;
}

bool FParse::Value(const TCHAR* Stream, const TCHAR* Match, float& OutValue)
{
	FString Text;
	if (!Value(Stream, Match, Text))
	{
		return false;
	}
	OutValue = FCString::Atof(*Text);
	return true;
}

bool FParse::Value(const TCHAR* Stream, const TCHAR* Match, double& OutValue)
{
	FString Text;
	if (!Value(Stream, Match, Text))
	{
		return false;
	}
	OutValue = FCString::Atod(*Text);
	return true;
}

bool FParse::Value(const TCHAR* Stream, const TCHAR* Match, FName& OutValue)
{
	FString Text;
	if (!Value(Stream, Match, Text))
	{
		return false;
	}
	OutValue = FName(*Text);
	return true;
}

bool FParse::Bool(const TCHAR* Stream, const TCHAR* Match, bool& OutValue)
{
	FString Text;
	if (!Value(Stream, Match, Text))
	{
		return false;
	}
	OutValue = Text.ToBool();
	return true;
}

bool FParse::Param(const TCHAR* Stream, const TCHAR* Param)
{
	if (!Stream || !Param || !*Param)
	{
		return false;
	}
	const SIZE_T Length = std::strlen(Param);
	for (const TCHAR* Found = FCString::Stristr(Stream, Param); Found; Found = FCString::Stristr(Found + 1, Param))
	{
		const bool bHasDash = Found > Stream && (Found[-1] == '-' || Found[-1] == '/');
		// The dash must begin a word, so "my-log" does not count as the switch "log".
		const bool bDashStartsWord = bHasDash && (Found - 1 == Stream || FChar::IsWhitespace(Found[-2]) || Found[-2] == '"');
		// "-logging" does not match "log", but "-log=1" does, as '=' is not a word character.
		if (bDashStartsWord && !IsWordCharacter(Found[Length]))
		{
			return true;
		}
	}
	return false;
}

bool FParse::Command(const TCHAR** Stream, const TCHAR* Match, bool bParseMightTriggerExecution)
{
	if (!Stream || !*Stream || !Match || !*Match)
	{
		return false;
	}
	const TCHAR* Start = *Stream;
	SkipWhitespace(Start);
	const SIZE_T Length = std::strlen(Match);
	// The prefix matched, so Start[Length] is at worst the terminator. "OPENMAP" is refused for
	// "OPEN", and a refusal leaves *Stream unmoved.
	if (FCString::Strnicmp(Start, Match, Length) != 0 || IsWordCharacter(Start[Length]))
	{
		return false;
	}
	Start += Length;
	SkipWhitespace(Start);
	*Stream = Start;
	return true;
}

bool FParse::Token(const TCHAR*& Stream, FString& OutToken, bool UseEscape)
{
	OutToken.Reset();
	if (!Stream)
	{
		return false;
	}
	SkipWhitespace(Stream);
	if (*Stream == '"')
	{
		++Stream;
		while (*Stream && *Stream != '"')
		{
			// Only an escaped quote is unescaped: the backslash is skipped and the quote appended
			// below. Other backslashes stay in the token.
			if (UseEscape && Stream[0] == '\\' && Stream[1] == '"')
			{
				++Stream;
			}
			OutToken.AppendChar(*Stream);
			++Stream;
		}
		if (*Stream == '"')
		{
			++Stream;
		}
	}
	else
	{
		// A token that does not start with a quote keeps any quotes inside it, and they protect
		// whitespace: Key="a b" stays one token.
		bool bInQuotes = false;
		while (*Stream && (bInQuotes || !FChar::IsWhitespace(*Stream)))
		{
			if (*Stream == '"')
			{
				bInQuotes = !bInQuotes;
			}
			OutToken.AppendChar(*Stream);
			++Stream;
		}
	}
	// An empty quoted token also returns false, although Stream has moved past it.
	return !OutToken.IsEmpty();
}

FString FParse::Token(const TCHAR*& Stream, bool UseEscape)
{
	FString Result;
	Token(Stream, Result, UseEscape);
	return Result;
}

bool FParse::Line(const TCHAR*& Stream, FString& OutLine, bool bExact)
{
	OutLine.Reset();
	// False means the end of the text; a blank line returns true with OutLine empty.
	if (!Stream || !*Stream)
	{
		return false;
	}
	while (*Stream && *Stream != '\n' && *Stream != '\r')
	{
		OutLine.AppendChar(*Stream);
		++Stream;
	}
	// Taking '\r' and then '\n' makes a CRLF pair one line break, while either alone also ends the
	// line.
	if (*Stream == '\r')
	{
		++Stream;
	}
	if (*Stream == '\n')
	{
		++Stream;
	}
	if (!bExact)
	{
		OutLine.TrimStartAndEndInline();
	}
	return true;
}
