/*
 * Turns numbers, patterns and plain strings into shared, immutable text values. A number is
 * rounded and split into digit strings, laid out with sign, grouping and padding, and then wrapped
 * by Make in a const data block that copies of an FText can share. Format replaces brace names in
 * a pattern with arguments, and a numeric argument goes back through AsNumber, so it prints as
 * AsNumber would print it with default options. Operations that change the text, such as ToUpper
 * or Join, build a new block and leave the old one alone.
 */
#include "Internationalization/Text.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <ostream>
#include <string>

namespace
{
	// Lays out digits that are already rounded. The steps depend on their order: fraction,
	// integral padding, integral limit, then the sign, which has to see the digits that will
	// really be printed. With grouping on, "1234567" and "50" become "1,234,567.5" if no
	// fractional digits are required.
	std::string FormatDigits(bool bNegative, std::string IntegralDigits, std::string FractionalDigits,
		const FNumberFormattingOptions& Options)
	{
		const SIZE_T MinFractional = static_cast<SIZE_T>(std::max(0, Options.MinimumFractionalDigits));
		// Trailing zeros go only down to the minimum, and the next loop pads up to it. The maximum
		// is not applied here, because FormatDouble has already rounded to it.
		while (FractionalDigits.size() > MinFractional && FractionalDigits.back() == '0')
		{
			FractionalDigits.pop_back();
		}
		while (FractionalDigits.size() < MinFractional)
		{
			FractionalDigits += '0';
		}

		const SIZE_T MinIntegral = static_cast<SIZE_T>(std::max(0, Options.MinimumIntegralDigits));
		// The limit is at least 1, so a maximum of zero still leaves one integral digit.
		const SIZE_T MaxIntegral = static_cast<SIZE_T>(std::max(1, Options.MaximumIntegralDigits));
		// The lone zero is dropped only if a fraction remains: 0.5 can print as ".5", but 0 stays
		// "0" and never becomes an empty string.
		if (IntegralDigits == "0" && MinIntegral == 0 && !FractionalDigits.empty())
		{
			IntegralDigits.clear();
		}
		while (IntegralDigits.size() < MinIntegral)
		{
			IntegralDigits.insert(IntegralDigits.begin(), '0');
		}
		// Cuts from the front and keeps the low-order digits: 12345 with a maximum of 3 gives 345.
		// As this runs after the padding, the maximum wins over a larger minimum.
		if (IntegralDigits.size() > MaxIntegral)
		{
			IntegralDigits.erase(0, IntegralDigits.size() - MaxIntegral);
		}

		std::string Result;
		// Tested on the final digits, so a value such as -0.001 that rounds to zero prints without
		// a minus sign.
		const bool bAllZero = IntegralDigits.find_first_not_of('0') == std::string::npos &&
							  FractionalDigits.find_first_not_of('0') == std::string::npos;
		if (bNegative && !bAllZero)
		{
			Result += '-';
		}
		const SIZE_T Count = IntegralDigits.size();
		for (SIZE_T I = 0; I < Count; ++I)
		{
			// A comma goes wherever the count of digits still to come is a multiple of three; with
			// seven digits that is before indexes 1 and 4.
			if (Options.UseGrouping && I > 0 && (Count - I) % 3 == 0)
			{
				Result += ',';
			}
			Result += IntegralDigits[I];
		}
		if (!FractionalDigits.empty())
		{
			Result += '.';
			Result += FractionalDigits;
		}
		return Result;
	}

	FString FormatInteger(bool bNegative, uint64 Magnitude, const FNumberFormattingOptions* Options)
	{
		const FNumberFormattingOptions& Used = Options ? *Options : FNumberFormattingOptions::DefaultWithGrouping();
		return FString(FormatDigits(bNegative, std::to_string(Magnitude), std::string(), Used));
	}

	// Rounds Value to Digits fractional digits for the modes printf does not do itself.
	double RoundTo(double Value, int32 Digits, ERoundingMode Mode)
	{
		const double Scale = std::pow(10.0, Digits);
		double Scaled = Value * Scale;
		// At this size a double has hardly any fractional bits left, so there is nothing useful to
		// round. The test also catches a scaling that overflowed to infinity.
		if (!std::isfinite(Scaled) || std::fabs(Scaled) > 4.0e15)
		{
			return Value;
		}
		// 2.3 * 100 is 229.99999999999997: treat such near-integers as the integer they miss.
		const double Nearest = std::round(Scaled);
		if (std::fabs(Scaled - Nearest) < 1e-9 * std::max(1.0, std::fabs(Scaled)))
		{
			Scaled = Nearest;
		}
		double Rounded = Scaled;
		switch (Mode)
		{
		// Left untouched because the snprintf in FormatDouble rounds exact ties to even itself:
		// 2.5 with no fractional digits prints as "2".
		case ERoundingMode::HalfToEven:
			return Value;
		case ERoundingMode::HalfFromZero:
			Rounded = std::round(Scaled);
			break;
		case ERoundingMode::HalfToZero:
		{
			// Works on the magnitude so both signs behave alike. Only more than half moves
			// outwards: 2.5 gives 2, 2.6 gives 3 and -2.5 gives -2.
			const double Whole = std::floor(std::fabs(Scaled));
			const double Magnitude = (std::fabs(Scaled) - Whole > 0.5) ? Whole + 1.0 : Whole;
			Rounded = std::copysign(Magnitude, Scaled);
			break;
		}
		case ERoundingMode::FromZero:
			// Any remainder moves away from zero, so 2.1 gives 3 and -2.1 gives -3.
			Rounded = std::copysign(std::ceil(std::fabs(Scaled)), Scaled);
			break;
		case ERoundingMode::ToZero:
			Rounded = std::trunc(Scaled);
			break;
		case ERoundingMode::ToNegativeInfinity:
			Rounded = std::floor(Scaled);
			break;
		case ERoundingMode::ToPositiveInfinity:
			Rounded = std::ceil(Scaled);
			break;
		}
		return Rounded / Scale;
	}

	FString FormatDouble(double Value, const FNumberFormattingOptions* Options)
	{
		const FNumberFormattingOptions& Used = Options ? *Options : FNumberFormattingOptions::DefaultWithGrouping();
		// NaN and the infinities have no digits to lay out, so they return before rounding and
		// ignore the options.
		if (std::isnan(Value))
		{
			return FString("NaN");
		}
		if (std::isinf(Value))
		{
			return FString(Value < 0 ? "-Infinity" : "Infinity");
		}
		// If the minimum exceeds the maximum, the minimum wins. The cap of 30 also bounds the
		// space needed in Buffer.
		const int32 MaxFractional = std::clamp(std::max(Used.MaximumFractionalDigits, Used.MinimumFractionalDigits), 0, 30);
		const double Rounded = RoundTo(Value, MaxFractional, Used.RoundingMode);
		// The largest double has 309 integral digits; with the point, 30 fractional digits and the
		// terminator that is 341 characters.
		char Buffer[400];
		// Formats the magnitude only, so the digit strings hold no '-'. The sign is passed on
		// separately through signbit.
		std::snprintf(Buffer, sizeof(Buffer), "%.*f", static_cast<int>(MaxFractional), std::fabs(Rounded));
		std::string Text = Buffer;
		const SIZE_T Dot = Text.find('.');
		std::string Integral = Dot == std::string::npos ? Text : Text.substr(0, Dot);
		std::string Fractional = Dot == std::string::npos ? std::string() : Text.substr(Dot + 1);
		return FString(FormatDigits(std::signbit(Rounded), MoveTemp(Integral), MoveTemp(Fractional), Used));
	}

	// A float is formatted from its shortest decimal spelling, so 2.3f counts as 2.3 and not
	// as 2.2999999523.
	double FloatAsDecimal(float Value)
	{
		if (!std::isfinite(Value))
		{
			return Value;
		}
		char Buffer[64];
		// to_chars writes no terminator, so the parse below has to be bounded by Result.ptr.
		const auto Result = std::to_chars(Buffer, Buffer + sizeof(Buffer), Value);
		double Decimal = Value;
		std::from_chars(Buffer, Result.ptr, Decimal);
		return Decimal;
	}

	// Writes Pattern with each "{Name}" replaced by Lookup(Name) when that finds an argument.
	template<typename LookupType>
	FString ApplyPattern(const FString& Pattern, LookupType Lookup)
	{
		// A single pass from left to right. Inserted argument text is not scanned again, so braces
		// inside an argument value come out literally.
		const std::string& Source = Pattern.ToStdString();
		std::string Result;
		SIZE_T Position = 0;
		while (Position < Source.size())
		{
			const TCHAR Character = Source[Position];
			// A backtick escapes only a brace or another backtick: "`{" yields "{". Before any
			// other character, or at the end, it is ordinary text.
			if (Character == '`' && Position + 1 < Source.size() &&
				(Source[Position + 1] == '{' || Source[Position + 1] == '}' || Source[Position + 1] == '`'))
			{
				Result += Source[Position + 1];
				Position += 2;
				continue;
			}
			if (Character == '{')
			{
				const SIZE_T Close = Source.find('}', Position + 1);
				// Without a closing brace the rest of the pattern is copied as it stands and the
				// scan ends.
				if (Close == std::string::npos)
				{
					Result.append(Source, Position, std::string::npos);
					break;
				}
				const FString Name(Source.substr(Position + 1, Close - Position - 1));
				if (const FFormatArgumentValue* Argument = Lookup(Name))
				{
					Result += Argument->ToFormattedString().ToStdString();
				}
				else
				{
					// An unknown name keeps its braces in the output, so "{Missing}" stays
					// visible.
					Result.append(Source, Position, Close - Position + 1);
				}
				Position = Close + 1;
				continue;
			}
			Result += Character;
			++Position;
		}
		return FString(MoveTemp(Result));
	}
}

const FNumberFormattingOptions& FNumberFormattingOptions::DefaultWithGrouping()
{
	static const FNumberFormattingOptions Options;
	return Options;
}

const FNumberFormattingOptions& FNumberFormattingOptions::DefaultNoGrouping()
{
	static const FNumberFormattingOptions Options = FNumberFormattingOptions().SetUseGrouping(false);
	return Options;
}

// ---------------------------------------------------------------------------------------------
// FText

FText::FText() : FText(GetEmpty())
{
}

// The default constructor copies this object, so default texts share one block. It must be built
// from FData directly, since using FText() here would call back into itself.
const FText& FText::GetEmpty()
{
	static const FText Empty(std::make_shared<const FData>());
	return Empty;
}

FText FText::Make(FString Display, bool bCultureInvariant)
{
	// Ordinary empty text reuses the shared empty block. Empty invariant text needs a block of its
	// own to carry the flag.
	if (Display.IsEmpty() && !bCultureInvariant)
	{
		return FText();
	}
	auto NewData = std::make_shared<FData>();
	NewData->Display = MoveTemp(Display);
	NewData->bCultureInvariant = bCultureInvariant;
	return FText(std::shared_ptr<const FData>(MoveTemp(NewData)));
}

FText FText::FromString(const FString& String)
{
	return Make(String, false);
}

FText FText::FromString(FString&& String)
{
	return Make(MoveTemp(String), false);
}

FText FText::FromName(const FName& Name)
{
	return Make(Name.ToString(), false);
}

FText FText::AsCultureInvariant(const FString& String)
{
	return Make(String, true);
}

// Only the displayed string is carried over; the new text has no namespace or key.
FText FText::AsCultureInvariant(const FText& Text)
{
	return Make(Text.ToString(), true);
}

// Source becomes the displayed string directly, and the namespace and key are just recorded. Make
// is bypassed, so even an empty Source keeps its identifiers.
FText FText::FromLocalized(const TCHAR* Namespace, const TCHAR* Key, const TCHAR* Source)
{
	auto NewData = std::make_shared<FData>();
	NewData->Display = Source;
	NewData->Namespace = Namespace;
	NewData->Key = Key;
	return FText(std::shared_ptr<const FData>(MoveTemp(NewData)));
}

FText FText::AsNumber(int32 Value, const FNumberFormattingOptions* Options)
{
	return AsNumber(static_cast<int64>(Value), Options);
}

FText FText::AsNumber(int64 Value, const FNumberFormattingOptions* Options)
{
	// Negate in unsigned arithmetic so the most negative value survives.
	const uint64 Magnitude = Value < 0 ? 0 - static_cast<uint64>(Value) : static_cast<uint64>(Value);
	// The sign travels apart from the magnitude, which for the lowest int64 is
	// 9223372036854775808, a value that fits only the unsigned type.
	return Make(FormatInteger(Value < 0, Magnitude, Options), false);
}

FText FText::AsNumber(uint32 Value, const FNumberFormattingOptions* Options)
{
	return AsNumber(static_cast<uint64>(Value), Options);
}

FText FText::AsNumber(uint64 Value, const FNumberFormattingOptions* Options)
{
	return Make(FormatInteger(false, Value, Options), false);
}

FText FText::AsNumber(float Value, const FNumberFormattingOptions* Options)
{
	return Make(FormatDouble(FloatAsDecimal(Value), Options), false);
}

FText FText::AsNumber(double Value, const FNumberFormattingOptions* Options)
{
	return Make(FormatDouble(Value, Options), false);
}

FText FText::AsPercent(float Value, const FNumberFormattingOptions* Options)
{
	// Converted to its decimal spelling before the multiplication, so the float's binary error is
	// not scaled up by 100.
	return AsPercent(FloatAsDecimal(Value), Options);
}

FText FText::AsPercent(double Value, const FNumberFormattingOptions* Options)
{
	// The options apply to the scaled number: 0.256 is rounded as 25.6, not as 0.256.
	return Make(FormatDouble(Value * 100.0, Options) + TEXT("%"), false);
}

FText FText::Format(const FTextFormat& Pattern, const FFormatNamedArguments& Arguments)
{
	return Make(ApplyPattern(Pattern.GetSourceString(), [&Arguments](const FString& Name) { return Arguments.Find(Name); }), false);
}

FText FText::Format(const FTextFormat& Pattern, const FFormatOrderedArguments& Arguments)
{
	auto Lookup = [&Arguments](const FString& Name) -> const FFormatArgumentValue* {
		// Nine digits at most keeps Atoi inside int32, since 999999999 is below 2147483647. A name
		// that is not a plain index gives null, which leaves the placeholder in the output.
		if (Name.IsEmpty() || Name.Len() > 9)
		{
			return nullptr;
		}
		for (int32 I = 0; I < Name.Len(); ++I)
		{
			if (!FChar::IsDigit(Name[I]))
			{
				return nullptr;
			}
		}
		const int32 Index = FCString::Atoi(*Name);
		return Arguments.IsValidIndex(Index) ? &Arguments[Index] : nullptr;
	};
	return Make(ApplyPattern(Pattern.GetSourceString(), Lookup), false);
}

// The delimiter goes between elements, empty ones included: "a", "" and "b" joined with "," give
// "a,,b". An empty array gives the empty text.
FText FText::Join(const FText& Delimiter, const TArray<FText>& Texts)
{
	FString Result;
	for (int32 I = 0; I < Texts.Num(); ++I)
	{
		if (I > 0)
		{
			Result += Delimiter.ToString();
		}
		Result += Texts[I].ToString();
	}
	return Make(MoveTemp(Result), false);
}

const FString& FText::ToString() const
{
	return Data->Display;
}

bool FText::IsEmptyOrWhitespace() const
{
	return ToString().TrimStartAndEnd().IsEmpty();
}

bool FText::IsCultureInvariant() const
{
	return Data->bCultureInvariant;
}

// The culture-invariant flag is kept, but the new block has no namespace or key.
FText FText::ToUpper() const
{
	return Make(ToString().ToUpper(), Data->bCultureInvariant);
}

FText FText::ToLower() const
{
	return Make(ToString().ToLower(), Data->bCultureInvariant);
}

// Compares the identity of the data block, not the characters. Two separate FromString("A")
// results differ, while a copy that shares the block matches; empty texts match each other.
bool FText::IdenticalTo(const FText& Other) const
{
	return Data == Other.Data || (IsEmpty() && Other.IsEmpty());
}

const FString& FText::GetNamespace() const
{
	return Data->Namespace;
}

const FString& FText::GetKey() const
{
	return Data->Key;
}

std::ostream& operator<<(std::ostream& Stream, const FText& Text)
{
	return Stream << Text.ToString();
}

// ---------------------------------------------------------------------------------------------
// FFormatArgumentValue

FString FFormatArgumentValue::ToFormattedString() const
{
	switch (Type)
	{
	case EFormatArgumentType::Int:
		return FText::AsNumber(IntValue).ToString();
	case EFormatArgumentType::UInt:
		return FText::AsNumber(UIntValue).ToString();
	case EFormatArgumentType::Float:
		// Narrowed back to float to select the float overload, which formats from the shortest
		// decimal spelling.
		return FText::AsNumber(static_cast<float>(DoubleValue)).ToString();
	case EFormatArgumentType::Double:
		return FText::AsNumber(DoubleValue).ToString();
	case EFormatArgumentType::Text:
		break;
	}
	return TextValue.ToString();
}
