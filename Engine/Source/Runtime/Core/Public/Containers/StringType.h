#pragma once

// FString: the engine's mutable string, UTF-8 in a std::string. Comparison with == and <,
// hashing, searching and replacing ignore ASCII case by default, which is what names of
// assets, commands and keys want; Equals() and Compare() are case-sensitive unless asked.

#include <compare>
#include <functional>
#include <iosfwd>
#include <string>
#include <string_view>
#include <type_traits>

#include "CoreTypes.h"
#include "Containers/Array.h"
#include "Templates/CoreTemplates.h"

namespace ESearchCase
{
	enum Type
	{
		CaseSensitive,
		IgnoreCase,
	};
}

namespace ESearchDir
{
	enum Type
	{
		FromStart,
		FromEnd,
	};
}

// Conversion macros of a wide-character build; with UTF-8 text they leave the pointer alone.
#define TCHAR_TO_UTF8(Str) (Str)
#define UTF8_TO_TCHAR(Str) (Str)
#define TCHAR_TO_ANSI(Str) (Str)
#define ANSI_TO_TCHAR(Str) (Str)

// Character classes and case mapping, ASCII only: bytes of multi-byte UTF-8 sequences are
// never letters, digits or whitespace and are left unchanged by case mapping.
struct FChar
{
	static constexpr bool IsDigit(TCHAR C) { return C >= '0' && C <= '9'; }
	static constexpr bool IsUpper(TCHAR C) { return C >= 'A' && C <= 'Z'; }
	static constexpr bool IsLower(TCHAR C) { return C >= 'a' && C <= 'z'; }
	static constexpr bool IsAlpha(TCHAR C) { return IsUpper(C) || IsLower(C); }
	static constexpr bool IsAlnum(TCHAR C) { return IsAlpha(C) || IsDigit(C); }
	static constexpr bool IsHexDigit(TCHAR C) { return IsDigit(C) || (C >= 'a' && C <= 'f') || (C >= 'A' && C <= 'F'); }
	static constexpr bool IsWhitespace(TCHAR C)
	{
		return C == ' ' || C == '\t' || C == '\n' || C == '\r' || C == '\v' || C == '\f';
	}
	static constexpr bool IsLinebreak(TCHAR C) { return C == '\n' || C == '\r'; }
	static constexpr bool IsPunct(TCHAR C)
	{
		return (C >= '!' && C <= '/') || (C >= ':' && C <= '@') || (C >= '[' && C <= '`') || (C >= '{' && C <= '~');
	}
	static constexpr TCHAR ToUpper(TCHAR C) { return IsLower(C) ? static_cast<TCHAR>(C - 'a' + 'A') : C; }
	static constexpr TCHAR ToLower(TCHAR C) { return IsUpper(C) ? static_cast<TCHAR>(C - 'A' + 'a') : C; }
	static constexpr int32 ConvertCharDigitToInt(TCHAR C) { return C - '0'; }
};

// C-string helpers. Null pointers are treated as empty strings.
struct CORE_API FCString
{
	static int32 Strlen(const TCHAR* String);
	static int32 Strcmp(const TCHAR* A, const TCHAR* B);
	static int32 Stricmp(const TCHAR* A, const TCHAR* B);
	static int32 Strncmp(const TCHAR* A, const TCHAR* B, SIZE_T Count);
	static int32 Strnicmp(const TCHAR* A, const TCHAR* B, SIZE_T Count);
	static const TCHAR* Strstr(const TCHAR* Haystack, const TCHAR* Needle);
	static const TCHAR* Stristr(const TCHAR* Haystack, const TCHAR* Needle);

	// Number parsing as strtol/strtod: leading whitespace skipped, parsing stops at the first
	// character that does not fit, 0 when nothing parses. Out-of-range values are clamped.
	static int32 Atoi(const TCHAR* String);
	static int64 Atoi64(const TCHAR* String);
	static float Atof(const TCHAR* String);
	static double Atod(const TCHAR* String);
	static int32 Strtoi(const TCHAR* String, TCHAR** End, int32 Base);
	static int64 Strtoi64(const TCHAR* String, TCHAR** End, int32 Base);
	static uint64 Strtoui64(const TCHAR* String, TCHAR** End, int32 Base);

	// "true", "yes", "on" (any case) or a non-zero number.
	static bool ToBool(const TCHAR* String);
	// Optional sign, digits, at most one '.', and at least one digit.
	static bool IsNumeric(const TCHAR* String);
};

class FString;

namespace VarnockPrivate
{
	// Turns one printf argument into something that can travel through C varargs: strings
	// become const TCHAR*, enums their integer value. Anything else non-trivial is an error.
	template<typename T>
	auto ToPrintfArg(const T& Value);
}

class CORE_API FString
{
public:
	FString() = default;
	FString(const TCHAR* String) : Data(String ? String : "") {}
	FString(const TCHAR* String, int32 Count) : Data(String ? String : "", String && Count > 0 ? Count : 0) {}
	FString(const std::string& String) : Data(String) {}
	FString(std::string&& String) : Data(MoveTemp(String)) {}
	explicit FString(std::string_view String) : Data(String) {}
	FString(const FString&) = default;
	FString(FString&&) noexcept = default;
	FString& operator=(const FString&) = default;
	FString& operator=(FString&&) noexcept = default;
	FString& operator=(const TCHAR* String)
	{
		Data = String ? String : "";
		return *this;
	}

	// Access
	const TCHAR* operator*() const { return Data.c_str(); }
	const std::string& ToStdString() const { return Data; }
	std::string_view ToStringView() const { return Data; }
	int32 Len() const { return static_cast<int32>(Data.size()); }
	bool IsEmpty() const { return Data.empty(); }
	bool IsValidIndex(int32 Index) const { return Index >= 0 && Index < Len(); }

	TCHAR& operator[](int32 Index)
	{
		check(IsValidIndex(Index));
		return Data[Index];
	}

	const TCHAR& operator[](int32 Index) const
	{
		check(IsValidIndex(Index));
		return Data[Index];
	}

	// Empty releases the storage; Reset keeps it.
	void Empty(int32 Slack = 0);
	void Reset(int32 NewReservedSize = 0);
	void Reserve(int32 CharacterCount);
	void Shrink() { Data.shrink_to_fit(); }

	// Appending
	FString& Append(const FString& Text);
	FString& Append(const TCHAR* Text);
	FString& Append(const TCHAR* Text, int32 Count);
	FString& AppendChar(TCHAR Character);
	FString& AppendChars(const TCHAR* Text, int32 Count) { return Append(Text, Count); }
	FString& AppendInt(int32 Number);

	FString& operator+=(const FString& Text) { return Append(Text); }
	FString& operator+=(const TCHAR* Text) { return Append(Text); }
	FString& operator+=(TCHAR Character) { return AppendChar(Character); }

	// Path join: exactly one '/' between the parts (none added to an empty left side).
	FString& operator/=(const FString& Path);
	FString& operator/=(const TCHAR* Path) { return *this /= FString(Path); }

	friend FString operator+(const FString& A, const FString& B) { return FString(A).Append(B); }
	friend FString operator+(FString&& A, const FString& B) { return MoveTemp(A.Append(B)); }
	friend FString operator+(const FString& A, const TCHAR* B) { return FString(A).Append(B); }
	friend FString operator+(FString&& A, const TCHAR* B) { return MoveTemp(A.Append(B)); }
	friend FString operator+(const TCHAR* A, const FString& B) { return FString(A).Append(B); }
	friend FString operator+(const FString& A, TCHAR B) { return FString(A).AppendChar(B); }
	friend FString operator+(FString&& A, TCHAR B) { return MoveTemp(A.AppendChar(B)); }
	friend FString operator+(TCHAR A, const FString& B) { return Chr(A).Append(B); }
	friend FString operator/(const FString& A, const FString& B) { return FString(A) /= B; }
	friend FString operator/(const FString& A, const TCHAR* B) { return FString(A) /= B; }

	// Comparison: == and ordering ignore case (ASCII).
	friend bool operator==(const FString& A, const FString& B) { return A.Equals(B, ESearchCase::IgnoreCase); }
	friend bool operator==(const FString& A, const TCHAR* B) { return FCString::Stricmp(*A, B) == 0; }
	friend std::weak_ordering operator<=>(const FString& A, const FString& B)
	{
		return FCString::Stricmp(*A, *B) <=> 0;
	}
	friend std::weak_ordering operator<=>(const FString& A, const TCHAR* B) { return FCString::Stricmp(*A, B) <=> 0; }

	bool Equals(const FString& Other, ESearchCase::Type SearchCase = ESearchCase::CaseSensitive) const;
	int32 Compare(const FString& Other, ESearchCase::Type SearchCase = ESearchCase::CaseSensitive) const;

	// Searching. An empty needle matches at the start position.
	int32 Find(const FString& SubString, ESearchCase::Type SearchCase = ESearchCase::IgnoreCase,
		ESearchDir::Type SearchDir = ESearchDir::FromStart, int32 StartPosition = INDEX_NONE) const;
	bool Contains(const FString& SubString, ESearchCase::Type SearchCase = ESearchCase::IgnoreCase,
		ESearchDir::Type SearchDir = ESearchDir::FromStart) const
	{
		return Find(SubString, SearchCase, SearchDir) != INDEX_NONE;
	}
	bool FindChar(TCHAR Character, int32& OutIndex) const;
	bool FindLastChar(TCHAR Character, int32& OutIndex) const;

	// An empty prefix or suffix never matches.
	bool StartsWith(const FString& Prefix, ESearchCase::Type SearchCase = ESearchCase::IgnoreCase) const;
	bool EndsWith(const FString& Suffix, ESearchCase::Type SearchCase = ESearchCase::IgnoreCase) const;
	bool RemoveFromStart(const FString& Prefix, ESearchCase::Type SearchCase = ESearchCase::IgnoreCase);
	bool RemoveFromEnd(const FString& Suffix, ESearchCase::Type SearchCase = ESearchCase::IgnoreCase);

	// Replacing; an empty From changes nothing.
	FString Replace(const FString& From, const FString& To, ESearchCase::Type SearchCase = ESearchCase::IgnoreCase) const;
	int32 ReplaceInline(const FString& From, const FString& To, ESearchCase::Type SearchCase = ESearchCase::IgnoreCase);
	void ReplaceCharInline(TCHAR From, TCHAR To, ESearchCase::Type SearchCase = ESearchCase::CaseSensitive);

	// Substrings; counts are clamped to the string.
	FString Left(int32 Count) const;
	FString Right(int32 Count) const;
	FString Mid(int32 Start, int32 Count = 0x7fffffff) const;
	FString LeftChop(int32 Count) const;  // all but the last Count characters
	FString RightChop(int32 Count) const; // all but the first Count characters
	void LeftInline(int32 Count) { *this = Left(Count); }
	void RightInline(int32 Count) { *this = Right(Count); }
	void MidInline(int32 Start, int32 Count = 0x7fffffff) { *this = Mid(Start, Count); }
	void LeftChopInline(int32 Count) { *this = LeftChop(Count); }
	void RightChopInline(int32 Count) { *this = RightChop(Count); }

	// Editing
	void InsertAt(int32 Index, TCHAR Character);
	void InsertAt(int32 Index, const FString& Text);
	void RemoveAt(int32 Index, int32 Count = 1);
	FString ToUpper() const;
	FString ToLower() const;
	void ToUpperInline();
	void ToLowerInline();
	FString TrimStart() const;
	FString TrimEnd() const;
	FString TrimStartAndEnd() const;
	void TrimStartInline() { *this = TrimStart(); }
	void TrimEndInline() { *this = TrimEnd(); }
	void TrimStartAndEndInline() { *this = TrimStartAndEnd(); }
	FString TrimQuotes(bool* bQuotesRemoved = nullptr) const;
	FString Reverse() const;
	void ReverseString() { *this = Reverse(); }
	FString LeftPad(int32 ChCount) const;  // pads with spaces on the left up to ChCount characters
	FString RightPad(int32 ChCount) const;

	// Splits at the first (or last) occurrence of InS; false if it does not occur.
	bool Split(const FString& InS, FString* LeftS, FString* RightS, ESearchCase::Type SearchCase = ESearchCase::IgnoreCase,
		ESearchDir::Type SearchDir = ESearchDir::FromStart) const;

	// Splits on a delimiter (matched case-sensitively) into OutArray, which is reset first.
	int32 ParseIntoArray(TArray<FString>& OutArray, const TCHAR* Delimiter, bool bCullEmpty = true) const;
	int32 ParseIntoArray(TArray<FString>& OutArray, const TCHAR* const* Delimiters, int32 NumDelimiters, bool bCullEmpty = true) const;
	// Splits on whitespace, plus an optional extra delimiter.
	int32 ParseIntoArrayWS(TArray<FString>& OutArray, const TCHAR* ExtraDelimiter = nullptr, bool bCullEmpty = true) const;
	int32 ParseIntoArrayLines(TArray<FString>& OutArray, bool bCullEmpty = true) const;

	bool IsNumeric() const { return FCString::IsNumeric(**this); }
	bool ToBool() const { return FCString::ToBool(**this); }

	// Construction helpers
	static FString FromInt(int32 Number);
	static FString Chr(TCHAR Character);
	static FString ChrN(int32 Count, TCHAR Character);
	// Fixed notation with trailing zeros dropped, keeping at least MinFractionalDigits:
	// 1 -> "1.0", 2.5 -> "2.5", 0.1 -> "0.1".
	static FString SanitizeFloat(double Value, int32 MinFractionalDigits = 1);
	// 1234567 -> "1,234,567".
	static FString FormatAsNumber(int32 Number);

	// printf-style formatting. %s takes const TCHAR* (an FString argument is passed as one).
	template<typename... ArgTypes>
	static FString Printf(const TCHAR* Format, const ArgTypes&... Args)
	{
		return PrintfImpl(Format, VarnockPrivate::ToPrintfArg(Args)...);
	}

	// Formats with a C va_list; used by Printf and the logging macros.
	static FString PrintfImpl(const TCHAR* Format, ...);

	template<typename RangeType>
	static FString Join(const RangeType& Items, const TCHAR* Separator)
	{
		FString Result;
		bool bFirst = true;
		for (const auto& Item : Items)
		{
			if (!bFirst)
			{
				Result += Separator;
			}
			Result += Item;
			bFirst = false;
		}
		return Result;
	}

	friend uint32 GetTypeHash(const FString& String);

private:
	std::string Data;
};

// Writes the string as it is (for test failure messages).
CORE_API std::ostream& operator<<(std::ostream& Stream, const FString& String);

template<>
struct std::hash<FString>
{
	std::size_t operator()(const FString& String) const { return GetTypeHash(String); }
};

namespace VarnockPrivate
{
	template<typename T>
	auto ToPrintfArg(const T& Value)
	{
		if constexpr (std::is_same_v<T, FString>)
		{
			return *Value;
		}
		else if constexpr (std::is_same_v<T, std::string>)
		{
			return Value.c_str();
		}
		else if constexpr (std::is_array_v<T>)
		{
			return static_cast<const std::remove_extent_t<T>*>(Value);
		}
		else if constexpr (std::is_enum_v<T>)
		{
			return static_cast<std::underlying_type_t<T>>(Value);
		}
		else
		{
			static_assert(std::is_arithmetic_v<T> || std::is_pointer_v<T> || std::is_null_pointer_v<T>,
				"printf-style arguments must be numbers, pointers or strings (pass *Name.ToString() for names)");
			return Value;
		}
	}
}

// Conversions to and from text for generic code (config values, console variables).
CORE_API FString LexToString(int32 Value);
CORE_API FString LexToString(int64 Value);
CORE_API FString LexToString(uint32 Value);
CORE_API FString LexToString(uint64 Value);
CORE_API FString LexToString(float Value);  // "%f": 1.5 -> "1.500000"
CORE_API FString LexToString(double Value); // "%f"
CORE_API FString LexToString(bool Value);   // "true" / "false"
inline FString LexToString(const FString& Value) { return Value; }
inline FString LexToString(const TCHAR* Value) { return FString(Value); }
CORE_API FString LexToSanitizedString(float Value);
CORE_API FString LexToSanitizedString(double Value);

// Lenient parsing as FCString::Atoi / Atof / ToBool (nothing parsable gives 0 / false).
CORE_API void LexFromString(int8& OutValue, const TCHAR* String);
CORE_API void LexFromString(int16& OutValue, const TCHAR* String);
CORE_API void LexFromString(int32& OutValue, const TCHAR* String);
CORE_API void LexFromString(int64& OutValue, const TCHAR* String);
CORE_API void LexFromString(uint8& OutValue, const TCHAR* String);
CORE_API void LexFromString(uint16& OutValue, const TCHAR* String);
CORE_API void LexFromString(uint32& OutValue, const TCHAR* String);
CORE_API void LexFromString(uint64& OutValue, const TCHAR* String);
CORE_API void LexFromString(float& OutValue, const TCHAR* String);
CORE_API void LexFromString(double& OutValue, const TCHAR* String);
CORE_API void LexFromString(bool& OutValue, const TCHAR* String);
CORE_API void LexFromString(FString& OutValue, const TCHAR* String);

// Strict parsing: the whole string (after trimming whitespace) must be a number of the type.
CORE_API bool LexTryParseString(int32& OutValue, const TCHAR* String);
CORE_API bool LexTryParseString(int64& OutValue, const TCHAR* String);
CORE_API bool LexTryParseString(uint32& OutValue, const TCHAR* String);
CORE_API bool LexTryParseString(float& OutValue, const TCHAR* String);
CORE_API bool LexTryParseString(double& OutValue, const TCHAR* String);
CORE_API bool LexTryParseString(bool& OutValue, const TCHAR* String);
