/*
 * Checks the two string-like types: names, which compare through a shared entry and ignore ASCII
 * case, and texts, which are built for display by number formatting and by filling in patterns.
 * Entries for names outlive a test and keep the spelling that created them, so the result of a
 * test on spelling depends on which name was made first in the process. The larger text tests
 * build their results in a table next to the expected string and compare them in one loop. The
 * localisation macros also depend on the namespace macro defined ahead of the tests.
 */
#include "Containers/Map.h"
#include "Internationalization/Text.h"
#include "UObject/NameTypes.h"

#include <gtest/gtest.h>

#include <cstdint>

// LOCTEXT takes its namespace from this macro, so it has to be defined before the first use;
// IdentityAndEquality reads it back.
#define LOCTEXT_NAMESPACE "NameTextTest"

TEST(NameTest, CaseInsensitiveAndKeepsFirstSpelling)
{
	// Spellings unique to this test, so no other test created them first.
	const FName First("NameTest_MiniBoss");
	const FName Second("NAMETEST_miniboss");
	EXPECT_EQ(First, Second);
	EXPECT_EQ(First.GetComparisonIndex(), Second.GetComparisonIndex());
	// The second name found the existing entry, so its own spelling was not kept.
	EXPECT_STREQ(*Second.ToString(), "NameTest_MiniBoss");
	EXPECT_NE(First, FName("NameTest_MiniBoss2"));

	EXPECT_TRUE(First == "nametest_MINIBOSS");
	EXPECT_FALSE(First == "nametest_other");
	// Equal names must have equal hashes, or a map could miss a key written in another case.
	EXPECT_EQ(GetTypeHash(First), GetTypeHash(Second));
}

TEST(NameTest, NoneRules)
{
	EXPECT_TRUE(FName().IsNone());
	EXPECT_TRUE(FName("").IsNone());
	// The cast selects the character pointer constructor, since a bare nullptr carries no type to
	// choose by.
	EXPECT_TRUE(FName(static_cast<const TCHAR*>(nullptr)).IsNone());
	EXPECT_TRUE(FName("None").IsNone());
	EXPECT_TRUE(FName("nOnE").IsNone());
	EXPECT_EQ(FName(NAME_None), FName());
	EXPECT_STREQ(*FName(NAME_None).ToString(), "None");
	EXPECT_TRUE(FName() == NAME_None);
	EXPECT_TRUE(FName() == "");
	EXPECT_FALSE(FName("Actor").IsNone());
	EXPECT_TRUE(FName("Actor").IsValid());
}

TEST(NameTest, NonAsciiNamesAreStoredAsGiven)
{
	const FName Umlaut("NameTest_Größe");
	EXPECT_STREQ(*Umlaut.ToString(), "NameTest_Größe");
	EXPECT_EQ(Umlaut, FName("nametest_Größe")); // ASCII letters fold
	EXPECT_NE(Umlaut, FName("NameTest_GRÖSSE"));
	EXPECT_NE(FName("NameTest_ö"), FName("NameTest_Ö")); // non-ASCII letters do not fold
}

TEST(NameTest, OrderingAndMapKeys)
{
	// In plain ASCII order "B" comes before "a", so this holds only because case is ignored.
	EXPECT_TRUE(FName("alpha").LexicalLess(FName("Beta")));
	EXPECT_FALSE(FName("Beta").LexicalLess(FName("alpha")));
	EXPECT_EQ(FName("SameName").Compare(FName("SAMENAME")), 0);

	TMap<FName, int32> Ammo;
	Ammo.Add(FName("Rifle"), 30);
	Ammo.Add(FName("RIFLE"), 25);
	// Both spellings are one key, so the second Add replaced 30 with 25.
	EXPECT_EQ(Ammo.Num(), 1);
	EXPECT_EQ(Ammo.FindRef("rifle"), 25);

	FString Out;
	FName("Rifle").ToString(Out);
	EXPECT_STREQ(*Out, "Rifle");
	FName FromString(FString("Rifle"));
	EXPECT_EQ(FromString, FName("Rifle"));
}

TEST(TextTest, AsNumberTable)
{
	struct FCase
	{
		FText Text;
		const TCHAR* Expected;
	};
	// Digits are grouped in threes and at most three decimals are kept, without trailing zeros.
	// -0.0001 rounds to zero and must lose its minus sign as well. INT64_MIN has no positive
	// counterpart in int64, so simply negating it before printing would overflow.
	const FCase Cases[] = {
		{FText::AsNumber(0), "0"},
		{FText::AsNumber(999), "999"},
		{FText::AsNumber(1234), "1,234"},
		{FText::AsNumber(-1234), "-1,234"},
		{FText::AsNumber(1234567), "1,234,567"},
		{FText::AsNumber(INT32_MIN), "-2,147,483,648"},
		{FText::AsNumber(INT64_MIN), "-9,223,372,036,854,775,808"},
		{FText::AsNumber(UINT32_MAX), "4,294,967,295"},
		{FText::AsNumber(2.5f), "2.5"},
		{FText::AsNumber(3.0f), "3"},
		{FText::AsNumber(0.1f), "0.1"},
		{FText::AsNumber(1234.5678), "1,234.568"},
		{FText::AsNumber(-0.0001), "0"},
		{FText::AsNumber(-2.25), "-2.25"},
		{FText::AsNumber(0.125), "0.125"},
		{FText::AsPercent(0.5f), "50%"},
	};
	for (const FCase& Case : Cases)
	{
		EXPECT_STREQ(*Case.Text.ToString(), Case.Expected);
	}
}

TEST(TextTest, AsNumberOptions)
{
	FNumberFormattingOptions OneDecimal;
	// Equal minimum and maximum fix the number of decimals: 3 is padded to "3.0" and 2.25 is
	// shortened.
	OneDecimal.SetMinimumFractionalDigits(1).SetMaximumFractionalDigits(1);
	EXPECT_STREQ(*FText::AsNumber(3, &OneDecimal).ToString(), "3.0");
	EXPECT_STREQ(*FText::AsNumber(2.25, &OneDecimal).ToString(), "2.2"); // halves go to even
	// The float nearest to 2.35 is about 2.3499999, which would round to 2.3 if it were just
	// widened to double. The expected 2.4 treats it as the decimal 2.35.
	EXPECT_STREQ(*FText::AsNumber(2.35f, &OneDecimal).ToString(), "2.4");

	FNumberFormattingOptions Truncate;
	Truncate.SetMaximumFractionalDigits(0).SetRoundingMode(ERoundingMode::ToZero);
	EXPECT_STREQ(*FText::AsNumber(2.99, &Truncate).ToString(), "2");
	// ToZero drops the fraction on both sides of zero, where rounding down would give -3.
	EXPECT_STREQ(*FText::AsNumber(-2.99, &Truncate).ToString(), "-2");

	FNumberFormattingOptions Padded;
	// The minimum only pads: 5 gains a zero, 12345 is untouched and, with grouping off, has no
	// comma.
	Padded.SetUseGrouping(false).SetMinimumIntegralDigits(2);
	EXPECT_STREQ(*FText::AsNumber(5, &Padded).ToString(), "05");
	EXPECT_STREQ(*FText::AsNumber(12345, &Padded).ToString(), "12345");
}

TEST(TextTest, FormatTable)
{
	struct FCase
	{
		FText Text;
		const TCHAR* Expected;
	};
	// Arguments are picked by index, so they can be reordered or repeated, and numbers are
	// formatted as AsNumber does. A placeholder with no argument or no closing brace stays in the
	// text as written. A backtick makes the brace after it literal.
	const FCase Cases[] = {
		{FText::Format(INVTEXT("Wave {0}"), 1234), "Wave 1,234"},
		{FText::Format(INVTEXT("{1} before {0}"), FText::FromString("A"), FText::FromString("B")), "B before A"},
		{FText::Format(INVTEXT("{0}{0}"), 7), "77"},
		{FText::Format(INVTEXT("{0} and {1}"), 1), "1 and {1}"},
		{FText::Format(INVTEXT("{Name} stays")), "{Name} stays"},
		{FText::Format(INVTEXT("`{0`} is {0}"), 5), "{0} is 5"},
		{FText::Format(INVTEXT("unclosed {0"), 5), "unclosed {0"},
		{FText::Format(INVTEXT("{0} m/s"), 12.5f), "12.5 m/s"},
		{FText::Format(INVTEXT("{0}/{1}"), static_cast<uint32>(3000000000u), static_cast<int64>(-5)), "3,000,000,000/-5"},
		{FText::Format(INVTEXT("{0}"), FString("plain string")), "plain string"},
	};
	for (const FCase& Case : Cases)
	{
		EXPECT_STREQ(*Case.Text.ToString(), Case.Expected);
	}
}

TEST(TextTest, FormatNamedArguments)
{
	FFormatNamedArguments Arguments;
	Arguments.Add("Player", FText::FromString("Ada"));
	Arguments.Add("Score", 12000);
	const FText Result = FText::Format(LOCTEXT("ScoreLine", "{Player} scored {Score} ({Bonus})"), Arguments);
	EXPECT_STREQ(*Result.ToString(), "Ada scored 12,000 ({Bonus})");

	// Names and values alternate in the argument list, and their types may be mixed.
	const FText Named = FText::FormatNamed(INVTEXT("{A}-{B}"), "A", 1, "B", FText::FromString("two"));
	EXPECT_STREQ(*Named.ToString(), "1-two");
}

TEST(TextTest, IdentityAndEquality)
{
	const FText Original = FText::FromString("Ready");
	const FText Copy = Original;
	const FText Twin = FText::FromString("Ready");
	// A copy keeps the identity of its source. Twin has the same characters but was created
	// separately, so it's equal without being identical.
	EXPECT_TRUE(Copy.IdenticalTo(Original));
	EXPECT_FALSE(Twin.IdenticalTo(Original));
	EXPECT_TRUE(Twin.EqualTo(Original));
	EXPECT_FALSE(FText::FromString("ready").EqualTo(Original));
	EXPECT_TRUE(Twin == Original);
	EXPECT_FALSE(FText::FromString("ready") == Original);
	EXPECT_TRUE(FText::FromString("ready").EqualToCaseIgnored(Original));
	EXPECT_TRUE(FText().IdenticalTo(FText::GetEmpty()));
	EXPECT_TRUE(FText().IsEmpty());
	EXPECT_TRUE(FText::FromString("  ").IsEmptyOrWhitespace());

	const FText Localised = NSLOCTEXT("Hud", "Title", "Arena");
	EXPECT_STREQ(*Localised.ToString(), "Arena");
	EXPECT_STREQ(*Localised.GetNamespace(), "Hud");
	EXPECT_STREQ(*Localised.GetKey(), "Title");
	EXPECT_STREQ(*LOCTEXT("Key", "Local").GetNamespace(), "NameTextTest");
	EXPECT_TRUE(INVTEXT("x").IsCultureInvariant());
	EXPECT_STREQ(*FText::FromName(FName("Rifle")).ToString(), "Rifle");
}

#undef LOCTEXT_NAMESPACE

// An underscore followed by digits at the end is split off as a number, and the rest shares the
// base name's entry. Printing has to join them again without changing a character, so forms that a
// number couldn't reproduce stay whole.
TEST(NameTest, ANumberedNameSharesItsEntryAndPrintsAsGiven)
{
	struct FCase
	{
		const char* Text;
		// Tells whether the suffix is split off, leaving the name with the same comparison index
		// as Base.
		bool bNumbered;
	};
	const FCase Cases[] = {
		{"NameTest_Crate_12", true},
		{"NameTest_Crate_0", true},
		{"NameTest_Crate_07", false},    // a leading zero stays in the text
		{"NameTest_Crate_", false},
		{"NameTest_Crate_1234567890", false}, // too long to be a number here
		{"NameTest_Crate_12a", false},
		{"_12", false},
	};
	const FName Base("NameTest_Crate");
	for (const FCase& Case : Cases)
	{
		const FName Name(Case.Text);
		EXPECT_STREQ(*Name.ToString(), Case.Text);
		EXPECT_EQ(Name, FName(Case.Text)) << Case.Text;
		EXPECT_TRUE(Name == Case.Text) << Case.Text;
		EXPECT_EQ(Name.GetComparisonIndex() == Base.GetComparisonIndex(), Case.bNumbered) << Case.Text;
		// Even "_0" differs from having no number, so equality can't rest on the comparison index
		// alone.
		EXPECT_NE(Name, Base) << Case.Text;
	}
	EXPECT_EQ(FName("NameTest_Crate_12"), FName("NAMETEST_crate_12"));
	EXPECT_NE(FName("NameTest_Crate_12"), FName("NameTest_Crate_13"));
	// The two share an entry, so the hash has to include the number to tell them apart.
	EXPECT_NE(GetTypeHash(FName("NameTest_Crate_12")), GetTypeHash(FName("NameTest_Crate_13")));
	EXPECT_FALSE(FName("NameTest_Crate_12") == "NameTest_Crate_13");
	// As text "1" sorts before "9", although 10 is the larger number.
	EXPECT_TRUE(FName("NameTest_Crate_10").LexicalLess(FName("NameTest_Crate_9"))) << "ordered as text";
	// The number is part of the name, so this isn't the none value even though its text part is
	// "None".
	EXPECT_FALSE(FName("None_0").IsNone());

	TMap<FName, int32> ByName;
	ByName.Add(FName("NameTest_Crate_1"), 1);
	ByName.Add(FName("NameTest_Crate_2"), 2);
	// Same entry and same number as the first key, so this replaces its value and the map stays at
	// two.
	ByName.Add(FName("NAMETEST_CRATE_1"), 3);
	EXPECT_EQ(ByName.Num(), 2);
	EXPECT_EQ(ByName.FindRef(FName("NameTest_Crate_1")), 3);
}
