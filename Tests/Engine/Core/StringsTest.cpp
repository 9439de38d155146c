/*
 * Pins down the string class, the C-string number helpers and the command-line parser by comparing
 * their results with literal text and numbers. Much of it is tables of inputs and expected
 * results, run through one loop that prints the failing input. Two conventions run through the
 * cases: operators and searches ignore case unless told otherwise, while Equals and Compare
 * respect it; and failed searches or parses are reported by the return value. The parser's Command
 * and Token calls move the caller's text pointer forward, so the order of those checks matters.
 */
#include "Containers/StringType.h"
#include "Misc/Parse.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <climits>
#include <string>

TEST(StringTest, EqualityIgnoresCaseButEqualsDoesNot)
{
	const FString Name = "PlayerStart";
	EXPECT_TRUE(Name == "playerstart");
	EXPECT_TRUE("PLAYERSTART" == Name);
	EXPECT_TRUE(Name == FString("playerSTART"));
	EXPECT_FALSE(Name != "playerstart");
	EXPECT_FALSE(Name == "PlayerStart2");

	EXPECT_FALSE(Name.Equals("playerstart"));
	EXPECT_TRUE(Name.Equals("PlayerStart"));
	EXPECT_TRUE(Name.Equals("playerstart", ESearchCase::IgnoreCase));
	EXPECT_NE(Name.Compare("playerstart"), 0);
	EXPECT_EQ(Name.Compare("playerstart", ESearchCase::IgnoreCase), 0);

	// Ordering ignores case as well: by raw character codes 'B' would come before 'a'. Strings
	// differing only in case are equal, so neither is less than the other.
	EXPECT_TRUE(FString("apple") < FString("Banana"));
	EXPECT_FALSE(FString("APPLE") < FString("apple"));
	// Strings that compare equal must hash equal, or a hashed container would miss a key spelled
	// in another case.
	EXPECT_EQ(GetTypeHash(FString("Key")), GetTypeHash(FString("KEY")));
	EXPECT_EQ(std::hash<FString>()("Key"), std::hash<FString>()("kEY"));
}

TEST(StringTest, FindTable)
{
	struct FCase
	{
		const TCHAR* Haystack;
		const TCHAR* Needle;
		ESearchCase::Type Case;
		ESearchDir::Type Dir;
		// Searching from the start, this is the first index tried; searching from the end, it is
		// the limit a match must end by. INDEX_NONE searches the whole string.
		int32 Start;
		int32 Expected;
	};
	// From index 1 in "abcabc" the match at 0 is skipped and 3 is found. From the end with limit
	// 5, the match at 3 would end at 6, so 0 is the answer. An empty needle is found at 0, even in
	// an empty string.
	const FCase Cases[] = {
		{"Hello World", "world", ESearchCase::IgnoreCase, ESearchDir::FromStart, INDEX_NONE, 6},
		{"Hello World", "world", ESearchCase::CaseSensitive, ESearchDir::FromStart, INDEX_NONE, INDEX_NONE},
		{"abcabc", "abc", ESearchCase::IgnoreCase, ESearchDir::FromStart, 1, 3},
		{"abcabc", "abc", ESearchCase::IgnoreCase, ESearchDir::FromEnd, INDEX_NONE, 3},
		{"abcabc", "abc", ESearchCase::IgnoreCase, ESearchDir::FromEnd, 5, 0}, // match must end by 5
		{"abc", "", ESearchCase::IgnoreCase, ESearchDir::FromStart, INDEX_NONE, 0},
		{"", "", ESearchCase::IgnoreCase, ESearchDir::FromStart, INDEX_NONE, 0},
		{"", "a", ESearchCase::IgnoreCase, ESearchDir::FromStart, INDEX_NONE, INDEX_NONE},
		{"ab", "abc", ESearchCase::IgnoreCase, ESearchDir::FromStart, INDEX_NONE, INDEX_NONE},
		{"abc", "c", ESearchCase::IgnoreCase, ESearchDir::FromStart, 10, INDEX_NONE},
	};
	for (const FCase& Case : Cases)
	{
		EXPECT_EQ(FString(Case.Haystack).Find(Case.Needle, Case.Case, Case.Dir, Case.Start), Case.Expected)
			<< "'" << Case.Haystack << "' in search of '" << Case.Needle << "'";
	}
	EXPECT_TRUE(FString("Spawner_01").Contains("SPAWNER"));
	EXPECT_FALSE(FString("Spawner_01").Contains("SPAWNER", ESearchCase::CaseSensitive));
}

TEST(StringTest, PrefixesAndSuffixes)
{
	const FString Path = "/Game/Maps/Arena";
	EXPECT_TRUE(Path.StartsWith("/game"));
	EXPECT_FALSE(Path.StartsWith("/game", ESearchCase::CaseSensitive));
	EXPECT_TRUE(Path.EndsWith("ARENA"));
	// An empty prefix does not count as a match here, although Find reports an empty needle at 0.
	EXPECT_FALSE(Path.StartsWith(""));
	// A suffix longer than the text has to be refused before comparing, since its start would fall
	// in front of the string.
	EXPECT_FALSE(FString("ab").EndsWith("xab"));

	FString Trimmed = "Prefix_Name";
	// Edits the string in place and reports whether anything was removed; the match ignores case.
	EXPECT_TRUE(Trimmed.RemoveFromStart("prefix_"));
	EXPECT_STREQ(*Trimmed, "Name");
	EXPECT_FALSE(Trimmed.RemoveFromEnd("x"));
}

TEST(StringTest, ReplaceTable)
{
	struct FCase
	{
		const TCHAR* Source;
		const TCHAR* From;
		const TCHAR* To;
		ESearchCase::Type Case;
		const TCHAR* Expected;
	};
	// In "aaa" the match at 0 uses up two characters and the search goes on at 2, leaving one "a",
	// hence "ba". An empty search text leaves the source as it is.
	const FCase Cases[] = {
		{"Red red RED", "red", "blue", ESearchCase::IgnoreCase, "blue blue blue"},
		{"Red red RED", "red", "blue", ESearchCase::CaseSensitive, "Red blue RED"},
		{"aaa", "aa", "b", ESearchCase::IgnoreCase, "ba"}, // no overlapping matches
		{"abc", "", "x", ESearchCase::IgnoreCase, "abc"},
		{"a.b.c", ".", "", ESearchCase::IgnoreCase, "abc"},
		{"x", "x", "xx", ESearchCase::IgnoreCase, "xx"}, // replacement text is not searched again
	};
	for (const FCase& Case : Cases)
	{
		const FString Source = Case.Source;
		EXPECT_STREQ(*Source.Replace(Case.From, Case.To, Case.Case), Case.Expected) << Case.Source;
		EXPECT_STREQ(*Source, Case.Source) << "Replace must not modify the source";
	}
	FString Inline = "one two one";
	// The in-place form returns the number of replacements, not the new text.
	EXPECT_EQ(Inline.ReplaceInline("one", "1"), 2);
	EXPECT_STREQ(*Inline, "1 two 1");
}

TEST(StringTest, ParseIntoArrayTable)
{
	struct FCase
	{
		const TCHAR* Source;
		const TCHAR* Delimiter;
		bool bCullEmpty;
		std::vector<std::string> Expected;
	};
	const FCase Cases[] = {
		{"a,b,,c", ",", true, {"a", "b", "c"}},
		{"a,b,,c", ",", false, {"a", "b", "", "c"}},
		{",a,", ",", false, {"", "a", ""}},
		{"", ",", true, {}},
		{"one::two", "::", true, {"one", "two"}},
		{"noDelimiter", ",", true, {"noDelimiter"}},
	};
	for (const FCase& Case : Cases)
	{
		// Starts with an old element so that a parse which appends and does not clear first gives
		// the wrong count, most plainly for the empty source, which must leave nothing.
		TArray<FString> Parts = {"stale"};
		const int32 Count = FString(Case.Source).ParseIntoArray(Parts, Case.Delimiter, Case.bCullEmpty);
		// Stops the test on a wrong count, because the loop below indexes both lists up to Count.
		ASSERT_EQ(Count, static_cast<int32>(Case.Expected.size())) << Case.Source;
		ASSERT_EQ(Parts.Num(), Count);
		for (int32 Index = 0; Index < Count; ++Index)
		{
			EXPECT_STREQ(*Parts[Index], Case.Expected[Index].c_str()) << Case.Source;
		}
	}

	TArray<FString> Words;
	// Runs of mixed whitespace act as one separator, and those at the ends add no empty words.
	EXPECT_EQ(FString("  spawn  grunt\t3\n").ParseIntoArrayWS(Words), 3);
	EXPECT_STREQ(*Words[1], "grunt");
	TArray<FString> Lines;
	// "\r\n" is a single line break, so no empty line appears between "a" and "b".
	EXPECT_EQ(FString("a\r\nb\nc").ParseIntoArrayLines(Lines), 3);
	EXPECT_STREQ(*Lines[1], "b");
}

TEST(StringTest, SanitizeFloatTable)
{
	struct FCase
	{
		double Value;
		const TCHAR* Expected;
	};
	// At least one decimal is kept and further trailing zeros are dropped. Six decimals are the
	// limit: 0.000001 survives while 0.0000001 rounds to "0.0".
	const FCase Cases[] = {
		{1.0, "1.0"},
		{2.5, "2.5"},
		{0.1, "0.1"},
		{-3.25, "-3.25"},
		{100.0, "100.0"},
		{1234567.0, "1234567.0"},
		{0.000001, "0.000001"},
		{0.0000001, "0.0"},
		{0.0, "0.0"},
	};
	for (const FCase& Case : Cases)
	{
		EXPECT_STREQ(*FString::SanitizeFloat(Case.Value), Case.Expected) << Case.Value;
	}
	// The second argument is the least number of decimals: 0 lets a whole number drop its point,
	// and 3 pads 3.5 to "3.500".
	EXPECT_STREQ(*FString::SanitizeFloat(3.0, 0), "3");
	EXPECT_STREQ(*FString::SanitizeFloat(3.5, 3), "3.500");
	EXPECT_STREQ(*FString::SanitizeFloat(0.1f), "0.1"); // a float argument does not show its binary noise
}

TEST(StringTest, SubstringsClamp)
{
	const FString Text = "Hello";
	EXPECT_STREQ(*Text.Left(2), "He");
	EXPECT_STREQ(*Text.Left(99), "Hello");
	EXPECT_STREQ(*Text.Left(-1), "");
	EXPECT_STREQ(*Text.Right(3), "llo");
	EXPECT_STREQ(*Text.Mid(1, 3), "ell");
	EXPECT_STREQ(*Text.Mid(3), "lo");
	// The range -2 to 1 is cut to the part inside the text, so the two positions before the start
	// use up count and only "He" is left.
	EXPECT_STREQ(*Text.Mid(-2, 4), "He");
	EXPECT_STREQ(*Text.Mid(9), "");
	EXPECT_STREQ(*Text.LeftChop(2), "Hel");
	EXPECT_STREQ(*Text.RightChop(2), "llo");
	EXPECT_STREQ(*Text.RightChop(9), "");
	EXPECT_STREQ(*FString(" \t padded \n").TrimStartAndEnd(), "padded");
	EXPECT_STREQ(*FString("  x ").TrimStart(), "x ");
	EXPECT_STREQ(*FString("  x ").TrimEnd(), "  x");
	EXPECT_STREQ(*FString("MiXeD").ToUpper(), "MIXED");
	EXPECT_STREQ(*FString("MiXeD").ToLower(), "mixed");
}

TEST(StringTest, SplitAtFirstOrLast)
{
	const FString Pair = "Key=Value=More";
	FString Left, Right;
	// Cuts at the first delimiter, which goes into neither half; later ones stay in the right
	// half. The FromEnd call below cuts at the last one.
	ASSERT_TRUE(Pair.Split("=", &Left, &Right));
	EXPECT_STREQ(*Left, "Key");
	EXPECT_STREQ(*Right, "Value=More");
	ASSERT_TRUE(Pair.Split("=", &Left, &Right, ESearchCase::IgnoreCase, ESearchDir::FromEnd));
	EXPECT_STREQ(*Left, "Key=Value");
	EXPECT_STREQ(*Right, "More");
	EXPECT_FALSE(Pair.Split(":", &Left, &Right));
	EXPECT_STREQ(*Left, "Key=Value") << "outputs untouched on failure";

	FString Self = "a.b";
	// The source is also an output here, so the halves must be worked out before either is
	// written. A null pointer means that half is not wanted.
	ASSERT_TRUE(Self.Split(".", &Self, nullptr));
	EXPECT_STREQ(*Self, "a");
}

TEST(StringTest, BuildingAndJoining)
{
	FString Text = "Score";
	Text += ": ";
	Text.AppendInt(-42);
	Text += '!';
	EXPECT_STREQ(*Text, "Score: -42!");
	EXPECT_STREQ(*(FString("a") + "b" + 'c' + FString("d")), "abcd");
	EXPECT_STREQ(*("x" + FString("y")), "xy");
	// Joining with / leaves exactly one slash between parts, whether neither, one or both sides
	// bring their own. An empty left side adds none, so the path does not turn absolute.
	EXPECT_STREQ(*(FString("Content") / "Maps" / "/Arena"), "Content/Maps/Arena");
	EXPECT_STREQ(*(FString("Content/") / "/Maps"), "Content/Maps");
	EXPECT_STREQ(*(FString() / "Maps"), "Maps");
	EXPECT_STREQ(*FString::Join(TArray<FString>({"a", "b", "c"}), ", "), "a, b, c");
	EXPECT_STREQ(*FString::ChrN(3, '-'), "---");
	// The smallest int32 has no positive counterpart, so a conversion that simply negates it would
	// overflow.
	EXPECT_STREQ(*FString::FromInt(INT32_MIN), "-2147483648");
	EXPECT_STREQ(*FString::FormatAsNumber(-1234567), "-1,234,567");
	EXPECT_STREQ(*FString("7").LeftPad(3), "  7");
}

TEST(StringTest, PrintfTakesStringsAsTcharPointers)
{
	const FString Name = "Grunt";
	EXPECT_STREQ(*FString::Printf("%s has %d HP (%.1f%%)", *Name, 40, 50.0f), "Grunt has 40 HP (50.0%)");
	EXPECT_STREQ(*FString::Printf("[%s]", Name), "[Grunt]"); // an FString argument is passed as its text
	// The cast comes before the shift because shifting a 32-bit 1 by 40 is undefined.
	EXPECT_STREQ(*FString::Printf("%lld", static_cast<long long>(1) << 40), "1099511627776");
	EXPECT_STREQ(*FString::Printf("no arguments"), "no arguments");
	// Two copies make 2000 characters, which checks that long output is neither cut off nor
	// limited to a small buffer.
	const FString Long = FString::ChrN(1000, 'x');
	EXPECT_EQ(FString::Printf("%s%s", *Long, *Long).Len(), 2000);
}

TEST(StringTest, NumberConversions)
{
	struct FNumericCase
	{
		const TCHAR* Text;
		bool bNumeric;
	};
	// Numeric means an optional sign, digits and at most one point, with at least one digit and
	// nothing else; even a leading space is refused.
	const FNumericCase NumericCases[] = {
		{"12", true}, {"-3.5", true}, {"+.5", true}, {"1.2.3", false}, {"", false},
		{"-", false}, {"12a", false}, {" 1", false},
	};
	for (const FNumericCase& Case : NumericCases)
	{
		EXPECT_EQ(FString(Case.Text).IsNumeric(), Case.bNumeric) << "'" << Case.Text << "'";
	}

	EXPECT_EQ(FCString::Atoi("42abc"), 42);
	EXPECT_EQ(FCString::Atoi("abc"), 0);
	// Too large a value stops at the int32 maximum and does not wrap round.
	EXPECT_EQ(FCString::Atoi("99999999999"), INT32_MAX);
	EXPECT_EQ(FCString::Atoi64("-9000000000"), -9000000000LL);
	EXPECT_FLOAT_EQ(FCString::Atof("2.5e1"), 25.0f);
	EXPECT_EQ(FCString::Strtoi("ff", nullptr, 16), 255);
	EXPECT_TRUE(FCString::ToBool("Yes"));
	EXPECT_TRUE(FCString::ToBool("2"));
	EXPECT_FALSE(FCString::ToBool("off"));

	int32 Parsed = 0;
	// Stricter than Atoi: outer spaces are allowed, but the rest must be a number that fits. "17x"
	// and 3000000000, which is above 2147483647, are refused and leave the earlier 17 in place.
	EXPECT_TRUE(LexTryParseString(Parsed, " 17 "));
	EXPECT_EQ(Parsed, 17);
	EXPECT_FALSE(LexTryParseString(Parsed, "17x"));
	EXPECT_FALSE(LexTryParseString(Parsed, "3000000000"));
	EXPECT_EQ(Parsed, 17);
	float ParsedFloat = 0.0f;
	EXPECT_TRUE(LexTryParseString(ParsedFloat, "0.25"));
	EXPECT_EQ(ParsedFloat, 0.25f);
	bool bParsed = false;
	LexFromString(bParsed, "true");
	EXPECT_TRUE(bParsed);
	EXPECT_STREQ(*LexToString(true), "true");
	EXPECT_STREQ(*LexToString(1.5f), "1.500000");
	EXPECT_STREQ(*LexToString(static_cast<uint64>(UINT64_MAX)), "18446744073709551615");
}

TEST(ParseTest, ValueReadsKeyValuePairs)
{
	const TCHAR* CommandLine = "Arena -Seconds=30 -FrameRate=60 -Name=\"Big Arena\" -Scale=1.5,2";
	FString Text;
	ASSERT_TRUE(FParse::Value(CommandLine, "name=", Text));
	EXPECT_STREQ(*Text, "Big Arena");
	int32 Seconds = 0;
	ASSERT_TRUE(FParse::Value(CommandLine, "-Seconds=", Seconds));
	EXPECT_EQ(Seconds, 30);
	int32 Rate = 0;
	EXPECT_FALSE(FParse::Value(CommandLine, "Rate=", Rate)) << "must not match inside FrameRate=";
	float Scale = 0.0f;
	ASSERT_TRUE(FParse::Value(CommandLine, "Scale=", Scale));
	EXPECT_FLOAT_EQ(Scale, 1.5f);
	// Passing false lets the value run on past the comma, giving "1.5,2"; the float read above
	// takes only 1.5.
	ASSERT_TRUE(FParse::Value(CommandLine, "Scale=", Text, false));
	EXPECT_STREQ(*Text, "1.5,2");
	EXPECT_FALSE(FParse::Value(CommandLine, "Missing=", Text));
	bool bFlag = false;
	EXPECT_TRUE(FParse::Bool("-Sound=on", "Sound=", bFlag));
	EXPECT_TRUE(bFlag);
}

// A switch needs a leading - or / and must match as a whole word, ignoring case. An equals sign
// ends the word, so -Mode=Fast counts as "mode".
TEST(ParseTest, ParamMatchesWholeSwitches)
{
	const TCHAR* CommandLine = "game -Version -nosound /log -Mode=Fast";
	EXPECT_TRUE(FParse::Param(CommandLine, "version"));
	EXPECT_TRUE(FParse::Param(CommandLine, "NOSOUND"));
	EXPECT_TRUE(FParse::Param(CommandLine, "log"));
	EXPECT_TRUE(FParse::Param(CommandLine, "mode"));
	EXPECT_FALSE(FParse::Param(CommandLine, "sound")) << "inside -nosound";
	EXPECT_FALSE(FParse::Param(CommandLine, "Vers")) << "prefix of -Version";
	EXPECT_FALSE(FParse::Param(CommandLine, "game")) << "not a switch";
}

TEST(ParseTest, CommandConsumesALeadingWord)
{
	// Command moves Input only when the whole word matches. The two failed tries must leave it
	// alone for OPEN to succeed, after which it points at the argument with the spaces skipped.
	const TCHAR* Input = "  open Arena?Listen";
	EXPECT_FALSE(FParse::Command(&Input, "op"));
	EXPECT_FALSE(FParse::Command(&Input, "close"));
	ASSERT_TRUE(FParse::Command(&Input, "OPEN"));
	EXPECT_STREQ(Input, "Arena?Listen");
}

TEST(ParseTest, TokensSplitOnWhitespaceAndHonourQuotes)
{
	// Each Token call carries on where the last stopped. Quotes around a whole token are removed,
	// but quotes inside one, as in key="a b", are kept and only protect the space. With true, \"
	// becomes a plain quote. Trailing spaces alone yield no token.
	const TCHAR* Stream = "  say \"hello there\" key=\"a b\" \"esc \\\"q\\\"\"  ";
	FString Token;
	ASSERT_TRUE(FParse::Token(Stream, Token, false));
	EXPECT_STREQ(*Token, "say");
	ASSERT_TRUE(FParse::Token(Stream, Token, false));
	EXPECT_STREQ(*Token, "hello there");
	ASSERT_TRUE(FParse::Token(Stream, Token, false));
	EXPECT_STREQ(*Token, "key=\"a b\"");
	ASSERT_TRUE(FParse::Token(Stream, Token, true));
	EXPECT_STREQ(*Token, "esc \"q\"");
	EXPECT_FALSE(FParse::Token(Stream, Token, false));
}
