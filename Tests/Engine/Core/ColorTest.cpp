// Colours come from content as hex text and are blended in linear space, so the hex forms
// and the sRGB conversion both ways must be exact to the byte.

#include <gtest/gtest.h>

#include "Math/Color.h"

TEST(ColorTest, FromHexTable)
{
	struct FCase
	{
		const char* Text;
		FColor Expected;
	};
	// A short form doubles each digit: F80 becomes FF, 88, 00, which is 255, 136, 0. Without alpha
	// digits the alpha is 255.
	const FCase Cases[] = {
		{"FF8000", FColor(255, 128, 0, 255)},
		{"#ff800080", FColor(255, 128, 0, 128)},
		{"0a0B0c0D", FColor(10, 11, 12, 13)},
		{"F80", FColor(255, 136, 0, 255)},
		{"#F808", FColor(255, 136, 0, 136)},
		// Not a colour: all zero.
		{"", FColor(0, 0, 0, 0)},
		{"#", FColor(0, 0, 0, 0)},
		{"12345", FColor(0, 0, 0, 0)},
		{"GG0000", FColor(0, 0, 0, 0)},
		{"#FF80001", FColor(0, 0, 0, 0)},
		{" FF8000", FColor(0, 0, 0, 0)},
	};
	for (const FCase& C : Cases)
	{
		// The quotes make the empty text and the leading space visible in a failure message.
		EXPECT_EQ(FColor::FromHex(FString(C.Text)), C.Expected) << '"' << C.Text << '"';
	}
}

TEST(ColorTest, HexAndTextForms)
{
	// Alpha comes last, and each channel takes two digits, so 10 is written as 0A.
	EXPECT_STREQ(*FColor(255, 128, 0, 10).ToHex(), "FF80000A");
	EXPECT_EQ(FColor::FromHex(FColor(1, 2, 3, 4).ToHex()), FColor(1, 2, 3, 4));
	EXPECT_STREQ(*FColor(255, 128, 0).ToString(), "(R=255,G=128,B=0,A=255)");
	EXPECT_EQ(FColor(1, 2, 3).A, 255);

	FColor Parsed;
	EXPECT_TRUE(Parsed.InitFromString(FString("(R=10,G=20,B=30,A=40)")));
	EXPECT_EQ(Parsed, FColor(10, 20, 30, 40));
	// Text that lacks a channel is refused.
	EXPECT_FALSE(Parsed.InitFromString(FString("(R=1,G=2)")));

	FLinearColor Linear;
	// These four values have exact binary forms, so the trip through text can be compared exactly.
	EXPECT_TRUE(Linear.InitFromString(FLinearColor(0.25f, 0.5f, 1.0f, 0.75f).ToString()));
	EXPECT_EQ(Linear, FLinearColor(0.25f, 0.5f, 1.0f, 0.75f));
	// Alpha sits in the top byte, followed by red, green and blue.
	EXPECT_EQ(FColor(0x12, 0x34, 0x56, 0x78).DWColor(), 0x78123456u);
}

TEST(ColorTest, SRGBDecodingTable)
{
	struct FCase
	{
		uint8 Byte;
		float Linear;
	};
	// The knee lies near 0.04045: 10 / 255 is about 0.039 and still takes the straight part, while
	// 0x80 and 0xBC take the power curve.
	const FCase Cases[] = {
		{0x00, 0.0f},
		{10, 10.0f / 255.0f / 12.92f}, // below the knee the curve is linear
		{0x80, 0.2158605f},
		{0xBC, 0.5028865f},
		{0xFF, 1.0f},
	};
	for (const FCase& C : Cases)
	{
		const FLinearColor L(FColor(C.Byte, C.Byte, C.Byte, C.Byte));
		EXPECT_NEAR(L.R, C.Linear, 1e-6f) << int(C.Byte);
		EXPECT_NEAR(L.G, C.Linear, 1e-6f) << int(C.Byte);
		EXPECT_NEAR(L.B, C.Linear, 1e-6f) << int(C.Byte);
		// Alpha has no curve.
		EXPECT_FLOAT_EQ(L.A, C.Byte / 255.0f) << int(C.Byte);
		EXPECT_EQ(FLinearColor::FromSRGBColor(FColor(C.Byte, C.Byte, C.Byte, C.Byte)), L);
	}
}

TEST(ColorTest, SRGBEncodingInvertsDecodingForEveryByte)
{
	// The counter is wider than a byte because a uint8 would wrap from 255 to 0 and the loop would
	// not end.
	for (int32 Value = 0; Value < 256; ++Value)
	{
		const uint8 Byte = uint8(Value);
		// Neighbouring channels run in opposite directions and are never equal, so swapping two of
		// them would show.
		const FColor Color(Byte, uint8(255 - Value), Byte, uint8(255 - Value));
		EXPECT_EQ(FLinearColor(Color).ToFColor(true), Color) << Value;
		// This pair applies no curve in either direction.
		EXPECT_EQ(FLinearColor::FromLinearBytes(Color).ToFColor(false), Color) << Value;
	}
}

TEST(ColorTest, LinearToBytesClampsAndRounds)
{
	// 0.5 * 255 is 127.5 and rounds up to 128; 0.2 * 255 gives 51.
	EXPECT_EQ(FLinearColor(0.5f, 0.2f, 0.0f, 1.0f).ToFColor(false), FColor(128, 51, 0, 255));
	EXPECT_EQ(FLinearColor(2.0f, -1.0f, 1.5f, -0.5f).ToFColor(false), FColor(255, 0, 255, 0));
	// The curve takes 0.2158605 to 128, while alpha skips it: 0.5 also gives 128, where the curve
	// would have given 188.
	EXPECT_EQ(FLinearColor(2.0f, -1.0f, 0.2158605f, 0.5f).ToFColor(true), FColor(255, 0, 128, 128));
	EXPECT_EQ(FLinearColor::White.ToFColor(true), FColor::White);
	EXPECT_EQ(FLinearColor::Transparent.ToFColor(true), FColor::Transparent);
}

TEST(ColorTest, LinearColorArithmetic)
{
	const FLinearColor A(0.2f, 0.4f, 0.6f, 1.0f);
	// Doubling a float is exact, so plain equality holds here; the sums and quotients below need
	// the tolerance of Equals.
	EXPECT_EQ(A * 2.0f, FLinearColor(0.4f, 0.8f, 1.2f, 2.0f));
	EXPECT_EQ(2.0f * A, A * 2.0f);
	EXPECT_TRUE((A + A - A).Equals(A));
	EXPECT_TRUE((A / 2.0f).Equals(FLinearColor(0.1f, 0.2f, 0.3f, 0.5f)));
	EXPECT_FALSE(A.Equals(FLinearColor(0.2f, 0.4f, 0.6f, 0.9f)));
	EXPECT_EQ(FLinearColor(1.5f, -0.5f, 0.5f, 2.0f).GetClamped(), FLinearColor(1.0f, 0.0f, 0.5f, 1.0f));
	EXPECT_EQ(A.CopyWithNewOpacity(0.25f).A, 0.25f);
	EXPECT_EQ(FLinearColor(1.0f, 1.0f, 1.0f).A, 1.0f);
	EXPECT_EQ(FLinearColor::Yellow, FLinearColor(1.0f, 1.0f, 0.0f, 1.0f));
}
