/*
 * Converts colours between 8-bit FColor, floating-point FLinearColor and text. Building a linear
 * colour from an FColor decodes the sRGB curve, and ToFColor applies the curve again only on
 * request; alpha is scaled linearly both ways. On bad input FromHex returns a default FColor,
 * while the InitFromString methods return false and leave the object unchanged.
 */
#include "Math/Color.h"
#include "MathText.h"

#include <cstring>

namespace
{
int32 HexDigit(char C)
{
	if (C >= '0' && C <= '9')
	{
		return C - '0';
	}
	if (C >= 'a' && C <= 'f')
	{
		return C - 'a' + 10;
	}
	if (C >= 'A' && C <= 'F')
	{
		return C - 'A' + 10;
	}
	return -1;
}

float SRGBToLinear(uint8 Channel)
{
	// The curve has a straight segment near black and a power segment above it; LinearToSRGB
	// inverts both.
	const float C = Channel / 255.0f;
	return C <= 0.04045f ? C / 12.92f : FMath::Pow((C + 0.055f) / 1.055f, 2.4f);
}

float LinearToSRGB(float C)
{
	return C <= 0.0031308f ? C * 12.92f : FMath::Pow(C, 1.0f / 2.4f) * 1.055f - 0.055f;
}

uint8 QuantizeUnit(float C)
{
	// The clamp keeps the product within 0 to 255 before the cast. Rounding instead of truncating
	// lets a byte divided by 255 come back as the same byte.
	return uint8(FMath::RoundToInt(FMath::Clamp(C, 0.0f, 1.0f) * 255.0f));
}
}

FColor FColor::FromHex(const FString& HexString)
{
	const TCHAR* Text = *HexString;
	if (Text == nullptr)
	{
		return FColor();
	}
	if (*Text == '#')
	{
		++Text;
	}
	const size_t Len = std::strlen(Text);
	int32 Digits[8];
	// Checked before the loop, so no more than eight entries of Digits are written. A leading '#'
	// is already skipped and does not count.
	if (Len != 3 && Len != 4 && Len != 6 && Len != 8)
	{
		return FColor();
	}
	for (size_t I = 0; I < Len; ++I)
	{
		Digits[I] = HexDigit(Text[I]);
		if (Digits[I] < 0)
		{
			return FColor();
		}
	}
	if (Len <= 4)
	{
		// One digit per channel: "F80" is "FF8800".
		const auto Expand = [](int32 D) { return uint8(D * 17); };
		// Multiplying by 17 repeats the digit: 8 becomes 136, which is 0x88. Without a fourth
		// digit the alpha is 255.
		return FColor(Expand(Digits[0]), Expand(Digits[1]), Expand(Digits[2]), Len == 4 ? Expand(Digits[3]) : 255);
	}
	const auto Byte = [&Digits](int32 First) { return uint8(Digits[First] * 16 + Digits[First + 1]); };
	return FColor(Byte(0), Byte(2), Byte(4), Len == 8 ? Byte(6) : 255);
}

FString FColor::ToHex() const
{
	// Alpha is written last, in the order FromHex reads, so the eight digits can be parsed back.
	return MathText::Format("%02X%02X%02X%02X", R, G, B, A);
}

FString FColor::ToString() const
{
	return MathText::Format("(R=%i,G=%i,B=%i,A=%i)", R, G, B, A);
}

bool FColor::InitFromString(const FString& InSourceString)
{
	double NewR = 0.0, NewG = 0.0, NewB = 0.0, NewA = 255.0;
	const TCHAR* Text = *InSourceString;
	// Each search starts at the beginning of the string, so the keys may come in any order. R, G
	// and B are required; a missing A keeps its preset of 255.
	if (!MathText::ReadNumber(Text, "R=", NewR) || !MathText::ReadNumber(Text, "G=", NewG) || !MathText::ReadNumber(Text, "B=", NewB))
	{
		return false;
	}
	MathText::ReadNumber(Text, "A=", NewA);
	// Out-of-range numbers saturate: 300 becomes 255 and -5 becomes 0.
	const auto Channel = [](double V) { return uint8(FMath::Clamp(FMath::RoundToInt(V), 0, 255)); };
	*this = FColor(Channel(NewR), Channel(NewG), Channel(NewB), Channel(NewA));
	return true;
}

FLinearColor::FLinearColor(const FColor& Color)
	: R(SRGBToLinear(Color.R)), G(SRGBToLinear(Color.G)), B(SRGBToLinear(Color.B)), A(Color.A / 255.0f)
{
}

FColor FLinearColor::ToFColor(bool bSRGB) const
{
	float OutR = FMath::Clamp(R, 0.0f, 1.0f);
	float OutG = FMath::Clamp(G, 0.0f, 1.0f);
	float OutB = FMath::Clamp(B, 0.0f, 1.0f);
	if (bSRGB)
	{
		OutR = LinearToSRGB(OutR);
		OutG = LinearToSRGB(OutG);
		OutB = LinearToSRGB(OutB);
	}
	// Alpha skips the sRGB curve and is clamped only inside QuantizeUnit.
	return FColor(QuantizeUnit(OutR), QuantizeUnit(OutG), QuantizeUnit(OutB), QuantizeUnit(A));
}

FString FLinearColor::ToString() const
{
	return MathText::Format("(R=%f,G=%f,B=%f,A=%f)", R, G, B, A);
}

bool FLinearColor::InitFromString(const FString& InSourceString)
{
	double NewR = 0.0, NewG = 0.0, NewB = 0.0, NewA = 1.0;
	const TCHAR* Text = *InSourceString;
	if (!MathText::ReadNumber(Text, "R=", NewR) || !MathText::ReadNumber(Text, "G=", NewG) || !MathText::ReadNumber(Text, "B=", NewB))
	{
		return false;
	}
	// Alpha is optional and stays 1 when absent. Unlike FColor's version, nothing is clamped, so
	// values above 1 are kept.
	MathText::ReadNumber(Text, "A=", NewA);
	*this = FLinearColor(float(NewR), float(NewG), float(NewB), float(NewA));
	return true;
}
