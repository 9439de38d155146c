// Strict reading of numbers and booleans from console and content text.

#include <gtest/gtest.h>

#include "CoreMinimal.h"
#include "Misc/LexParse.h"

namespace
{
	TEST(LexParseTest, IntegersAreDecimalAndWhole)
	{
		struct FCase
		{
			const TCHAR* Text;
			bool bOk;
			// Compared only where the text is accepted; in the refused rows the 0 is a filler.
			int64 Value;
		};
		// The two longest rows sit on either side of the int64 limit: the larger one is refused,
		// not clamped to the maximum.
		const FCase Cases[] = {
			{ TEXT("42"), true, 42 },
			{ TEXT("-7"), true, -7 },
			{ TEXT("+7"), true, 7 },
			{ TEXT("010"), true, 10 }, // not octal
			{ TEXT("9223372036854775807"), true, INT64_MAX },
			{ TEXT("9223372036854775808"), false, 0 },
			{ TEXT("0x10"), false, 0 },
			{ TEXT(" 5"), false, 0 },
			{ TEXT("5 "), false, 0 },
			{ TEXT("+-5"), false, 0 },
			{ TEXT("1.0"), false, 0 },
			{ TEXT(""), false, 0 },
		};
		for (const FCase& Case : Cases)
		{
			int64 Value = 0;
			EXPECT_EQ(LexParse::Int64(Case.Text, Value), Case.bOk) << Case.Text;
			if (Case.bOk)
			{
				EXPECT_EQ(Value, Case.Value) << Case.Text;
			}
		}
		uint64 Unsigned = 0;
		// A minus sign is refused instead of wrapping round to a huge value.
		EXPECT_FALSE(LexParse::UInt64(TEXT("-1"), Unsigned));
		EXPECT_TRUE(LexParse::UInt64(TEXT("18446744073709551615"), Unsigned));
		EXPECT_EQ(Unsigned, UINT64_MAX);
	}

	TEST(LexParseTest, FloatingPointValuesMustBeFiniteAndFitTheirType)
	{
		struct FCase
		{
			const TCHAR* Text;
			bool bDouble;
			bool bFloat;
		};
		// A float ends near 3.4e38 and a double near 1.8e308, so 1e39 fits only the double and
		// 1e400 fits neither.
		const FCase Cases[] = {
			{ TEXT("1.5"), true, true },
			{ TEXT("-2e3"), true, true },
			{ TEXT(".5"), true, true },
			{ TEXT("1e39"), true, false }, // beyond a float
			{ TEXT("1e308"), true, false },
			{ TEXT("1e400"), false, false },
			{ TEXT("inf"), false, false },
			{ TEXT("-inf"), false, false },
			{ TEXT("nan"), false, false },
			{ TEXT("1.5x"), false, false },
			{ TEXT("1,5"), false, false }, // no locale
		};
		for (const FCase& Case : Cases)
		{
			double D = 0.0;
			float F = 0.0f;
			EXPECT_EQ(LexParse::Double(Case.Text, D), Case.bDouble) << Case.Text;
			EXPECT_EQ(LexParse::Float(Case.Text, F), Case.bFloat) << Case.Text;
		}
		double D = 0.0;
		ASSERT_TRUE(LexParse::Double(TEXT("0.1"), D));
		// Exact equality holds because the text must give the same nearest double as the literal.
		EXPECT_EQ(D, 0.1);
	}

	TEST(LexParseTest, BooleansTakeTheUsualWordsInAnyCase)
	{
		for (const TCHAR* Text : { TEXT("true"), TEXT("True"), TEXT("YES"), TEXT("on"), TEXT("1") })
		{
			// Starts at the opposite of the expected result, so reporting success without writing
			// the value would fail.
			bool Value = false;
			EXPECT_TRUE(LexParse::Bool(Text, Value) && Value) << Text;
		}
		for (const TCHAR* Text : { TEXT("false"), TEXT("No"), TEXT("OFF"), TEXT("0") })
		{
			bool Value = true;
			EXPECT_TRUE(LexParse::Bool(Text, Value) && !Value) << Text;
		}
		// Other numbers are not taken as true, a word that merely begins like true does not match,
		// and empty text is refused.
		bool Value = false;
		EXPECT_FALSE(LexParse::Bool(TEXT("2"), Value));
		EXPECT_FALSE(LexParse::Bool(TEXT("truth"), Value));
		EXPECT_FALSE(LexParse::Bool(TEXT(""), Value));
	}
}
