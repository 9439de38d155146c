/*
 * Implements strings over char data: C-string helpers, the FString class around a std::string, and
 * conversions between text and numbers. Where a null pointer should read as an empty string, the
 * helpers pass it through NonNull. FString's searches, prefix and suffix tests and replacements
 * all come down to MatchesAt, which compares under the chosen case rule but leaves range checks to
 * its callers. The numeric LexFromString functions take whatever leading value they can read,
 * while LexTryParseString hands the trimmed text to LexParse and reports failure.
 */
#include "Containers/StringType.h"
#include "Misc/LexParse.h"

#include <cerrno>
#include <climits>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <ostream>

namespace
{
	// The C library calls below can't take null. The result is a static string, so it needs no
	// freeing.
	const TCHAR* NonNull(const TCHAR* String)
	{
		return String ? String : "";
	}

	// Subtracts as unsigned char so that bytes above 127 sort after ASCII even where char is
	// signed. For 'a' and 'C' the result is 97 - 99 = -2.
	int32 CompareFolded(TCHAR A, TCHAR B)
	{
		return static_cast<unsigned char>(FChar::ToLower(A)) - static_cast<unsigned char>(FChar::ToLower(B));
	}

	bool CharsEqual(TCHAR A, TCHAR B, ESearchCase::Type SearchCase)
	{
		return SearchCase == ESearchCase::CaseSensitive ? A == B : FChar::ToLower(A) == FChar::ToLower(B);
	}

	// The caller must ensure that Position + Needle.size() does not pass the end of Haystack. An
	// empty needle matches, because the loop does not run.
	bool MatchesAt(const std::string& Haystack, int32 Position, const std::string& Needle, ESearchCase::Type SearchCase)
	{
		for (SIZE_T I = 0; I < Needle.size(); ++I)
		{
			if (!CharsEqual(Haystack[Position + I], Needle[I], SearchCase))
			{
				return false;
			}
		}
		return true;
	}

	// The range test has to come before narrowing: 3000000000 becomes 2147483647 instead of
	// wrapping to a negative number.
	int64 ClampToInt32(long long Value)
	{
		return Value < INT32_MIN ? INT32_MIN : (Value > INT32_MAX ? INT32_MAX : Value);
	}

	// Groups the digits of an unsigned decimal string in threes: "1234567" -> "1,234,567".
	std::string GroupDigits(const std::string& Digits)
	{
		std::string Result;
		const SIZE_T Count = Digits.size();
		for (SIZE_T I = 0; I < Count; ++I)
		{
			// A comma goes in where the number of digits still to come is a multiple of three.
			// With 7 digits that is at I = 1 and I = 4; I > 0 keeps "123456" from starting with
			// one.
			if (I > 0 && (Count - I) % 3 == 0)
			{
				Result += ',';
			}
			Result += Digits[I];
		}
		return Result;
	}

	std::string TrimmedCopy(const TCHAR* String)
	{
		std::string Text = NonNull(String);
		SIZE_T First = 0;
		while (First < Text.size() && FChar::IsWhitespace(Text[First]))
		{
			++First;
		}
		SIZE_T Last = Text.size();
		while (Last > First && FChar::IsWhitespace(Text[Last - 1]))
		{
			--Last;
		}
		return Text.substr(First, Last - First);
	}
}

// ---------------------------------------------------------------------------------------------
// FCString

int32 FCString::Strlen(const TCHAR* String)
{
	return static_cast<int32>(std::strlen(NonNull(String)));
}

int32 FCString::Strcmp(const TCHAR* A, const TCHAR* B)
{
	return std::strcmp(NonNull(A), NonNull(B));
}

int32 FCString::Stricmp(const TCHAR* A, const TCHAR* B)
{
	A = NonNull(A);
	B = NonNull(B);
	for (;; ++A, ++B)
	{
		const int32 Difference = CompareFolded(*A, *B);
		// Testing A alone for the terminator is enough: a zero difference means B has ended too.
		if (Difference != 0 || *A == 0)
		{
			return Difference;
		}
	}
}

int32 FCString::Strncmp(const TCHAR* A, const TCHAR* B, SIZE_T Count)
{
	return std::strncmp(NonNull(A), NonNull(B), Count);
}

int32 FCString::Strnicmp(const TCHAR* A, const TCHAR* B, SIZE_T Count)
{
	A = NonNull(A);
	B = NonNull(B);
	for (SIZE_T I = 0; I < Count; ++I, ++A, ++B)
	{
		const int32 Difference = CompareFolded(*A, *B);
		if (Difference != 0 || *A == 0)
		{
			return Difference;
		}
	}
	return 0;
}

const TCHAR* FCString::Strstr(const TCHAR* Haystack, const TCHAR* Needle)
{
	if (!Haystack)
	{
		return nullptr;
	}
	return std::strstr(Haystack, NonNull(Needle));
}

const TCHAR* FCString::Stristr(const TCHAR* Haystack, const TCHAR* Needle)
{
	if (!Haystack)
	{
		return nullptr;
	}
	Needle = NonNull(Needle);
	const SIZE_T NeedleLength = std::strlen(Needle);
	for (const TCHAR* Start = Haystack;; ++Start)
	{
		// Comparing before the terminator test lets an empty needle match in an empty haystack.
		// Strnicmp stops at the haystack's terminator, so nothing past it is read.
		if (Strnicmp(Start, Needle, NeedleLength) == 0)
		{
			return Start;
		}
		if (*Start == 0)
		{
			return nullptr;
		}
	}
}

// Out-of-range text gives the nearest int32 limit, and text without a leading number gives 0.
int32 FCString::Atoi(const TCHAR* String)
{
	return static_cast<int32>(ClampToInt32(std::strtoll(NonNull(String), nullptr, 10)));
}

int64 FCString::Atoi64(const TCHAR* String)
{
	return std::strtoll(NonNull(String), nullptr, 10);
}

float FCString::Atof(const TCHAR* String)
{
	return std::strtof(NonNull(String), nullptr);
}

double FCString::Atod(const TCHAR* String)
{
	return std::strtod(NonNull(String), nullptr);
}

// End, when given, receives the place where parsing stopped; for a null String that lies in
// NonNull's static string.
int32 FCString::Strtoi(const TCHAR* String, TCHAR** End, int32 Base)
{
	return static_cast<int32>(ClampToInt32(std::strtoll(NonNull(String), End, Base)));
}

int64 FCString::Strtoi64(const TCHAR* String, TCHAR** End, int32 Base)
{
	return std::strtoll(NonNull(String), End, Base);
}

uint64 FCString::Strtoui64(const TCHAR* String, TCHAR** End, int32 Base)
{
	return std::strtoull(NonNull(String), End, Base);
}

// Beyond the three words, text is true when Atoi finds a non-zero integer: " Yes " and "2" are
// true, "false", "0.5" and null are not.
bool FCString::ToBool(const TCHAR* String)
{
	const std::string Text = TrimmedCopy(String);
	if (Stricmp(Text.c_str(), "true") == 0 || Stricmp(Text.c_str(), "yes") == 0 || Stricmp(Text.c_str(), "on") == 0)
	{
		return true;
	}
	return Atoi(Text.c_str()) != 0;
}

// Allows one leading sign, digits and at most one dot, and needs at least one digit: "-.5" passes,
// while "1e5", " 1", "." and "" do not.
bool FCString::IsNumeric(const TCHAR* String)
{
	String = NonNull(String);
	if (*String == '-' || *String == '+')
	{
		++String;
	}
	bool bHasDot = false;
	bool bHasDigit = false;
	for (; *String; ++String)
	{
		if (*String == '.')
		{
			if (bHasDot)
			{
				return false;
			}
			bHasDot = true;
		}
		else if (FChar::IsDigit(*String))
		{
			bHasDigit = true;
		}
		else
		{
			return false;
		}
	}
	return bHasDigit;
}

// ---------------------------------------------------------------------------------------------
// FString

void FString::Empty(int32 Slack)
{
	// Swapping with a temporary frees the old buffer, which clear() would not do; Reset uses
	// clear() to keep it for reuse.
	std::string().swap(Data);
	if (Slack > 0)
	{
		Data.reserve(Slack);
	}
}

void FString::Reset(int32 NewReservedSize)
{
	Data.clear();
	if (NewReservedSize > 0)
	{
		Data.reserve(NewReservedSize);
	}
}

void FString::Reserve(int32 CharacterCount)
{
	if (CharacterCount > 0)
	{
		Data.reserve(CharacterCount);
	}
}

FString& FString::Append(const FString& Text)
{
	Data += Text.Data;
	return *this;
}

FString& FString::Append(const TCHAR* Text)
{
	Data += NonNull(Text);
	return *this;
}

// Copies exactly Count characters without stopping at a terminator, so Text must hold at least
// that many. Null text or a count below 1 adds nothing.
FString& FString::Append(const TCHAR* Text, int32 Count)
{
	if (Text && Count > 0)
	{
		Data.append(Text, Count);
	}
	return *this;
}

FString& FString::AppendChar(TCHAR Character)
{
	Data += Character;
	return *this;
}

FString& FString::AppendInt(int32 Number)
{
	Data += std::to_string(Number);
	return *this;
}

// Joins two path parts with one separator, accepting either slash kind: "a" with "b", and "a/"
// with "/b", both give "a/b". If one side is empty the other is kept as it is, with no separator
// added.
FString& FString::operator/=(const FString& Path)
{
	if (Path.IsEmpty())
	{
		return *this;
	}
	if (IsEmpty())
	{
		Data = Path.Data;
		return *this;
	}
	const bool bLeftSlash = Data.back() == '/' || Data.back() == '\\';
	const bool bRightSlash = Path.Data.front() == '/' || Path.Data.front() == '\\';
	if (bLeftSlash && bRightSlash)
	{
		Data.append(Path.Data, 1, std::string::npos);
	}
	else
	{
		if (!bLeftSlash && !bRightSlash)
		{
			Data += '/';
		}
		Data += Path.Data;
	}
	return *this;
}

bool FString::Equals(const FString& Other, ESearchCase::Type SearchCase) const
{
	if (SearchCase == ESearchCase::CaseSensitive)
	{
		return Data == Other.Data;
	}
	// The lengths must be compared first: Strnicmp looks at Data.size() characters only and would
	// call "ab" equal to "abc".
	return Data.size() == Other.Data.size() && FCString::Strnicmp(Data.c_str(), Other.Data.c_str(), Data.size()) == 0;
}

int32 FString::Compare(const FString& Other, ESearchCase::Type SearchCase) const
{
	return SearchCase == ESearchCase::CaseSensitive ? FCString::Strcmp(**this, *Other) : FCString::Stricmp(**this, *Other);
}

// Returns the index where the match begins. Going forward, StartPosition is the first index tried;
// going backward, it limits where the match may end. Looking for "abc" in "abcabc" from the end
// with StartPosition 5 tries index 2 first and finds the match at 0.
int32 FString::Find(const FString& SubString, ESearchCase::Type SearchCase, ESearchDir::Type SearchDir, int32 StartPosition) const
{
	const int32 HaystackLength = Len();
	const int32 NeedleLength = SubString.Len();
	if (SearchDir == ESearchDir::FromStart)
	{
		const int32 Start = StartPosition == INDEX_NONE ? 0 : std::max(0, StartPosition);
		// The bound keeps the whole needle inside the string, as MatchesAt requires; a needle
		// longer than the text skips the loop.
		for (int32 Position = Start; Position + NeedleLength <= HaystackLength; ++Position)
		{
			if (MatchesAt(Data, Position, SubString.Data, SearchCase))
			{
				return Position;
			}
		}
		return INDEX_NONE;
	}

	// From the end: the match must finish at or before StartPosition.
	const int32 End = (StartPosition == INDEX_NONE || StartPosition > HaystackLength) ? HaystackLength : StartPosition;
	for (int32 Position = End - NeedleLength; Position >= 0; --Position)
	{
		if (MatchesAt(Data, Position, SubString.Data, SearchCase))
		{
			return Position;
		}
	}
	return INDEX_NONE;
}

bool FString::FindChar(TCHAR Character, int32& OutIndex) const
{
	const SIZE_T Position = Data.find(Character);
	OutIndex = Position == std::string::npos ? INDEX_NONE : static_cast<int32>(Position);
	return OutIndex != INDEX_NONE;
}

bool FString::FindLastChar(TCHAR Character, int32& OutIndex) const
{
	const SIZE_T Position = Data.rfind(Character);
	OutIndex = Position == std::string::npos ? INDEX_NONE : static_cast<int32>(Position);
	return OutIndex != INDEX_NONE;
}

// An empty prefix gives false, so RemoveFromStart reports no change for it. The length test must
// come before MatchesAt.
bool FString::StartsWith(const FString& Prefix, ESearchCase::Type SearchCase) const
{
	return !Prefix.IsEmpty() && Prefix.Len() <= Len() && MatchesAt(Data, 0, Prefix.Data, SearchCase);
}

bool FString::EndsWith(const FString& Suffix, ESearchCase::Type SearchCase) const
{
	return !Suffix.IsEmpty() && Suffix.Len() <= Len() && MatchesAt(Data, Len() - Suffix.Len(), Suffix.Data, SearchCase);
}

bool FString::RemoveFromStart(const FString& Prefix, ESearchCase::Type SearchCase)
{
	if (!StartsWith(Prefix, SearchCase))
	{
		return false;
	}
	Data.erase(0, Prefix.Data.size());
	return true;
}

bool FString::RemoveFromEnd(const FString& Suffix, ESearchCase::Type SearchCase)
{
	if (!EndsWith(Suffix, SearchCase))
	{
		return false;
	}
	Data.resize(Data.size() - Suffix.Data.size());
	return true;
}

FString FString::Replace(const FString& From, const FString& To, ESearchCase::Type SearchCase) const
{
	FString Result = *this;
	Result.ReplaceInline(From, To, SearchCase);
	return Result;
}

// Searches the unchanged Data while building Result, so inserted text is not searched again and To
// may contain From. Replacing "aa" by "b" in "aaa" matches at 0, resumes at 2, finds no more and
// appends the tail "a", giving "ba" and a count of 1.
int32 FString::ReplaceInline(const FString& From, const FString& To, ESearchCase::Type SearchCase)
{
	// An empty From would match at the same position without end.
	if (From.IsEmpty() || IsEmpty())
	{
		return 0;
	}
	const FString FromCopy = From; // From or To may be this string
	const FString ToCopy = To;
	std::string Result;
	int32 Replaced = 0;
	int32 Position = 0;
	while (true)
	{
		const int32 Match = Find(FromCopy, SearchCase, ESearchDir::FromStart, Position);
		if (Match == INDEX_NONE)
		{
			break;
		}
		Result.append(Data, Position, Match - Position);
		Result += ToCopy.Data;
		Position = Match + FromCopy.Len();
		++Replaced;
	}
	if (Replaced > 0)
	{
		Result.append(Data, Position, std::string::npos);
		Data = MoveTemp(Result);
	}
	return Replaced;
}

void FString::ReplaceCharInline(TCHAR From, TCHAR To, ESearchCase::Type SearchCase)
{
	for (TCHAR& Character : Data)
	{
		if (CharsEqual(Character, From, SearchCase))
		{
			Character = To;
		}
	}
}

FString FString::Left(int32 Count) const
{
	return FString(Data.substr(0, std::clamp(Count, 0, Len())));
}

FString FString::Right(int32 Count) const
{
	const int32 Clamped = std::clamp(Count, 0, Len());
	return FString(Data.substr(Len() - Clamped));
}

// A negative Start uses up part of Count: Mid(-2, 5) on "Hello" becomes Start 0 and Count 3 and
// gives "Hel".
FString FString::Mid(int32 Start, int32 Count) const
{
	if (Start < 0)
	{
		// Characters before the string count against Count.
		Count = Count > INT32_MIN - Start ? Count + Start : 0;
		Start = 0;
	}
	if (Start >= Len() || Count <= 0)
	{
		return FString();
	}
	// Subtracting from Len() instead of adding Count to Start avoids overflow when Count is very
	// large.
	return FString(Data.substr(Start, std::min(Count, Len() - Start)));
}

FString FString::LeftChop(int32 Count) const
{
	return Left(Len() - std::clamp(Count, 0, Len()));
}

FString FString::RightChop(int32 Count) const
{
	return Right(Len() - std::clamp(Count, 0, Len()));
}

void FString::InsertAt(int32 Index, TCHAR Character)
{
	check(Index >= 0 && Index <= Len());
	Data.insert(Data.begin() + Index, Character);
}

void FString::InsertAt(int32 Index, const FString& Text)
{
	check(Index >= 0 && Index <= Len());
	Data = Data.substr(0, Index) + Text.Data + Data.substr(Index); // Text may be this string
}

void FString::RemoveAt(int32 Index, int32 Count)
{
	check(Index >= 0 && Count >= 0 && Index + Count <= Len());
	Data.erase(Index, Count);
}

FString FString::ToUpper() const
{
	FString Result = *this;
	Result.ToUpperInline();
	return Result;
}

FString FString::ToLower() const
{
	FString Result = *this;
	Result.ToLowerInline();
	return Result;
}

void FString::ToUpperInline()
{
	for (TCHAR& Character : Data)
	{
		Character = FChar::ToUpper(Character);
	}
}

void FString::ToLowerInline()
{
	for (TCHAR& Character : Data)
	{
		Character = FChar::ToLower(Character);
	}
}

FString FString::TrimStart() const
{
	SIZE_T First = 0;
	while (First < Data.size() && FChar::IsWhitespace(Data[First]))
	{
		++First;
	}
	return FString(Data.substr(First));
}

FString FString::TrimEnd() const
{
	SIZE_T Last = Data.size();
	while (Last > 0 && FChar::IsWhitespace(Data[Last - 1]))
	{
		--Last;
	}
	return FString(Data.substr(0, Last));
}

FString FString::TrimStartAndEnd() const
{
	return FString(TrimmedCopy(Data.c_str()));
}

// Removes at most one quote from each end, and each end is handled by itself, so an unpaired quote
// goes too.
FString FString::TrimQuotes(bool* bQuotesRemoved) const
{
	SIZE_T First = 0;
	SIZE_T Last = Data.size();
	if (Last > First && Data[First] == '"')
	{
		++First;
	}
	// First may have moved already, so a lone quote is not removed twice.
	if (Last > First && Data[Last - 1] == '"')
	{
		--Last;
	}
	if (bQuotesRemoved)
	{
		*bQuotesRemoved = First != 0 || Last != Data.size();
	}
	return FString(Data.substr(First, Last - First));
}

FString FString::Reverse() const
{
	return FString(std::string(Data.rbegin(), Data.rend()));
}

FString FString::LeftPad(int32 ChCount) const
{
	// ChCount is the total width, not the number of spaces: "42" padded to 5 gets 3.
	const int32 Pad = ChCount - Len();
	return Pad > 0 ? ChrN(Pad, ' ') + *this : *this;
}

FString FString::RightPad(int32 ChCount) const
{
	const int32 Pad = ChCount - Len();
	return Pad > 0 ? *this + ChrN(Pad, ' ') : *this;
}

// Cuts at one occurrence of InS and drops it: "a=b=c" at "=" gives "a" and "b=c" from the start.
// Either output may be null, and neither is written when InS is not found.
bool FString::Split(const FString& InS, FString* LeftS, FString* RightS, ESearchCase::Type SearchCase, ESearchDir::Type SearchDir) const
{
	const int32 Index = Find(InS, SearchCase, SearchDir);
	if (Index == INDEX_NONE)
	{
		return false;
	}
	// Build both halves before writing: an output may be this string.
	FString LeftPart = Left(Index);
	FString RightPart = Mid(Index + InS.Len());
	if (LeftS)
	{
		*LeftS = MoveTemp(LeftPart);
	}
	if (RightS)
	{
		*RightS = MoveTemp(RightPart);
	}
	return true;
}

int32 FString::ParseIntoArray(TArray<FString>& OutArray, const TCHAR* Delimiter, bool bCullEmpty) const
{
	const TCHAR* Delimiters[] = {Delimiter};
	return ParseIntoArray(OutArray, Delimiters, 1, bCullEmpty);
}

// At each position the delimiters are tried in array order and the first that fits wins, so a
// longer one must come before its own prefix. Splitting "a,,b" at "," gives "a", "" and "b", or
// "a" and "b" when culling.
int32 FString::ParseIntoArray(TArray<FString>& OutArray, const TCHAR* const* Delimiters, int32 NumDelimiters, bool bCullEmpty) const
{
	const std::string Source = Data; // OutArray may hold this string
	OutArray.Reset();
	SIZE_T TokenStart = 0;
	SIZE_T Position = 0;
	auto EmitToken = [&](SIZE_T TokenEnd) {
		if (!bCullEmpty || TokenEnd > TokenStart)
		{
			OutArray.Add(FString(Source.substr(TokenStart, TokenEnd - TokenStart)));
		}
	};
	while (Position < Source.size())
	{
		SIZE_T MatchLength = 0;
		for (int32 I = 0; I < NumDelimiters && MatchLength == 0; ++I)
		{
			const SIZE_T Length = std::strlen(NonNull(Delimiters[I]));
			// The Length test skips empty entries and keeps a null one from reaching compare(),
			// which can't take it.
			if (Length > 0 && Source.compare(Position, Length, Delimiters[I]) == 0)
			{
				MatchLength = Length;
			}
		}
		if (MatchLength > 0)
		{
			EmitToken(Position);
			Position += MatchLength;
			TokenStart = Position;
		}
		else
		{
			++Position;
		}
	}
	// Text after the last delimiter is a token too: without culling, "a," yields "a" and "", and
	// an empty string yields one empty token.
	EmitToken(Source.size());
	return OutArray.Num();
}

int32 FString::ParseIntoArrayWS(TArray<FString>& OutArray, const TCHAR* ExtraDelimiter, bool bCullEmpty) const
{
	const TCHAR* Delimiters[] = {" ", "\t", "\r", "\n", ExtraDelimiter};
	return ParseIntoArray(OutArray, Delimiters, ExtraDelimiter ? 5 : 4, bCullEmpty);
}

int32 FString::ParseIntoArrayLines(TArray<FString>& OutArray, bool bCullEmpty) const
{
	// "\r\n" is listed first so that the pair counts as one break; after "\r" it would yield an
	// extra empty line.
	const TCHAR* Delimiters[] = {"\r\n", "\r", "\n"};
	return ParseIntoArray(OutArray, Delimiters, 3, bCullEmpty);
}

FString FString::FromInt(int32 Number)
{
	return FString(std::to_string(Number));
}

FString FString::Chr(TCHAR Character)
{
	return FString(std::string(1, Character));
}

FString FString::ChrN(int32 Count, TCHAR Character)
{
	return FString(std::string(Count > 0 ? Count : 0, Character));
}

// Prints six decimals, then strips trailing zeros down to the minimum: 1.5 starts as "1.500000"
// and ends as "1.5", while 2.0 ends as "2.0" with a minimum of 1 and "2" with 0.
FString FString::SanitizeFloat(double Value, int32 MinFractionalDigits)
{
	std::string Text = *Printf("%f", Value);
	const SIZE_T Dot = Text.find('.');
	if (Dot == std::string::npos)
	{
		return FString(Text); // inf, nan
	}
	const SIZE_T MinDigits = static_cast<SIZE_T>(std::max(0, MinFractionalDigits));
	SIZE_T End = Text.size();
	while (End > Dot + 1 + MinDigits && Text[End - 1] == '0')
	{
		--End;
	}
	Text.resize(End);
	// Runs only when more than the six printed decimals are asked for.
	while (Text.size() - Dot - 1 < MinDigits)
	{
		Text += '0';
	}
	if (Text.back() == '.')
	{
		Text.pop_back();
	}
	return FString(Text);
}

FString FString::FormatAsNumber(int32 Number)
{
	// Widened first because negating INT32_MIN would overflow as an int32; it comes out as
	// "-2,147,483,648".
	const int64 Wide = Number;
	const std::string Digits = std::to_string(Wide < 0 ? -Wide : Wide);
	std::string Result = Wide < 0 ? "-" : "";
	Result += GroupDigits(Digits);
	return FString(MoveTemp(Result));
}

FString FString::PrintfImpl(const TCHAR* Format, ...)
{
	va_list Args;
	va_start(Args, Format);
	va_list ArgsCopy;
	// The first vsnprintf only measures but still uses up Args, so the writing pass needs a copy
	// taken before it.
	va_copy(ArgsCopy, Args);
	const int Needed = std::vsnprintf(nullptr, 0, NonNull(Format), Args);
	va_end(Args);
	FString Result;
	if (Needed > 0)
	{
		// vsnprintf also writes a terminating zero, so 5 characters of output need a size of 6;
		// the extra one is cut off below.
		Result.Data.resize(static_cast<SIZE_T>(Needed) + 1);
		std::vsnprintf(Result.Data.data(), Result.Data.size(), NonNull(Format), ArgsCopy);
		Result.Data.resize(static_cast<SIZE_T>(Needed));
	}
	va_end(ArgsCopy);
	return Result;
}

uint32 GetTypeHash(const FString& String)
{
	// FNV-1a over the lower-cased bytes, so strings equal under == hash the same.
	uint32 Hash = 2166136261u;
	for (const TCHAR Character : String.Data)
	{
		Hash ^= static_cast<unsigned char>(FChar::ToLower(Character));
		// Unsigned multiplication wraps modulo 2^32, which the hash depends on.
		Hash *= 16777619u;
	}
	return Hash;
}

std::ostream& operator<<(std::ostream& Stream, const FString& String)
{
	return Stream << String.ToStdString();
}

// ---------------------------------------------------------------------------------------------
// Lexical conversions

FString LexToString(int32 Value) { return FString(std::to_string(Value)); }
FString LexToString(int64 Value) { return FString(std::to_string(Value)); }
FString LexToString(uint32 Value) { return FString(std::to_string(Value)); }
FString LexToString(uint64 Value) { return FString(std::to_string(Value)); }
FString LexToString(float Value) { return FString::Printf("%f", Value); }
FString LexToString(double Value) { return FString::Printf("%f", Value); }
FString LexToString(bool Value) { return FString(Value ? "true" : "false"); }
FString LexToSanitizedString(float Value) { return FString::SanitizeFloat(Value); }
FString LexToSanitizedString(double Value) { return FString::SanitizeFloat(Value); }

void LexFromString(int8& OutValue, const TCHAR* String) { OutValue = static_cast<int8>(FCString::Atoi(String)); }
void LexFromString(int16& OutValue, const TCHAR* String) { OutValue = static_cast<int16>(FCString::Atoi(String)); }
void LexFromString(int32& OutValue, const TCHAR* String) { OutValue = FCString::Atoi(String); }
void LexFromString(int64& OutValue, const TCHAR* String) { OutValue = FCString::Atoi64(String); }
void LexFromString(uint8& OutValue, const TCHAR* String) { OutValue = static_cast<uint8>(FCString::Atoi(String)); }
void LexFromString(uint16& OutValue, const TCHAR* String) { OutValue = static_cast<uint16>(FCString::Atoi(String)); }
void LexFromString(uint32& OutValue, const TCHAR* String) { OutValue = static_cast<uint32>(FCString::Strtoui64(String, nullptr, 10)); }
void LexFromString(uint64& OutValue, const TCHAR* String) { OutValue = FCString::Strtoui64(String, nullptr, 10); }
void LexFromString(float& OutValue, const TCHAR* String) { OutValue = FCString::Atof(String); }
void LexFromString(double& OutValue, const TCHAR* String) { OutValue = FCString::Atod(String); }
void LexFromString(bool& OutValue, const TCHAR* String) { OutValue = FCString::ToBool(String); }
void LexFromString(FString& OutValue, const TCHAR* String) { OutValue = String; }

// Surrounding whitespace is allowed; the rest must be the whole value (see Misc/LexParse.h).
namespace
{
	template <typename T, typename ParseFunction>
	bool ParseTrimmed(const TCHAR* String, T& OutValue, ParseFunction Parse)
	{
		return Parse(FString(TrimmedCopy(String)), OutValue);
	}

	// Parses as int64 and checks the limits of T before narrowing, so 4294967296 is refused for
	// uint32 instead of becoming 0. On failure OutValue keeps its value. The limits of T must fit
	// in int64.
	template <typename T>
	bool ParseIntegerInRange(const TCHAR* String, T& OutValue)
	{
		int64 Parsed = 0;
		if (!ParseTrimmed(String, Parsed, LexParse::Int64) || Parsed < int64(std::numeric_limits<T>::min()) ||
			Parsed > int64(std::numeric_limits<T>::max()))
		{
			return false;
		}
		OutValue = static_cast<T>(Parsed);
		return true;
	}
}

bool LexTryParseString(int32& OutValue, const TCHAR* String) { return ParseIntegerInRange(String, OutValue); }
// No wider type is used here, so the range is left to LexParse::Int64.
bool LexTryParseString(int64& OutValue, const TCHAR* String) { return ParseTrimmed(String, OutValue, LexParse::Int64); }
bool LexTryParseString(uint32& OutValue, const TCHAR* String) { return ParseIntegerInRange(String, OutValue); }
bool LexTryParseString(float& OutValue, const TCHAR* String) { return ParseTrimmed(String, OutValue, LexParse::Float); }
bool LexTryParseString(double& OutValue, const TCHAR* String) { return ParseTrimmed(String, OutValue, LexParse::Double); }
bool LexTryParseString(bool& OutValue, const TCHAR* String) { return ParseTrimmed(String, OutValue, LexParse::Bool); }
