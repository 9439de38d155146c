#pragma once

// FText: text shown to the player. It carries a display string (the game ships one culture)
// and formats numbers and argument patterns for the HUD and menus.

#include <iosfwd>
#include <memory>
#include <type_traits>

#include "CoreTypes.h"
#include "Containers/Array.h"
#include "Containers/Map.h"
#include "Containers/StringType.h"
#include "UObject/NameTypes.h"

enum class ERoundingMode : uint8
{
	HalfToEven,
	HalfFromZero,
	HalfToZero,
	FromZero,
	ToZero,
	ToNegativeInfinity,
	ToPositiveInfinity,
};

// How FText::AsNumber writes a number. The defaults group thousands and keep up to three
// fractional digits, dropping trailing zeros.
struct FNumberFormattingOptions
{
	bool UseGrouping = true;
	ERoundingMode RoundingMode = ERoundingMode::HalfToEven;
	int32 MinimumIntegralDigits = 1;
	int32 MaximumIntegralDigits = 324;
	int32 MinimumFractionalDigits = 0;
	int32 MaximumFractionalDigits = 3;

	FNumberFormattingOptions& SetUseGrouping(bool bValue) { UseGrouping = bValue; return *this; }
	FNumberFormattingOptions& SetRoundingMode(ERoundingMode Value) { RoundingMode = Value; return *this; }
	FNumberFormattingOptions& SetMinimumIntegralDigits(int32 Value) { MinimumIntegralDigits = Value; return *this; }
	FNumberFormattingOptions& SetMaximumIntegralDigits(int32 Value) { MaximumIntegralDigits = Value; return *this; }
	FNumberFormattingOptions& SetMinimumFractionalDigits(int32 Value) { MinimumFractionalDigits = Value; return *this; }
	FNumberFormattingOptions& SetMaximumFractionalDigits(int32 Value) { MaximumFractionalDigits = Value; return *this; }

	static const FNumberFormattingOptions& DefaultWithGrouping();
	static const FNumberFormattingOptions& DefaultNoGrouping();
};

class FFormatArgumentValue;
class FTextFormat;
using FFormatNamedArguments = TMap<FString, FFormatArgumentValue>;
using FFormatOrderedArguments = TArray<FFormatArgumentValue>;

class CORE_API FText
{
public:
	FText();

	static const FText& GetEmpty();
	static FText FromString(const FString& String);
	static FText FromString(FString&& String);
	static FText FromName(const FName& Name);
	static FText AsCultureInvariant(const FString& String);
	static FText AsCultureInvariant(const FText& Text);
	// Text from a LOCTEXT/NSLOCTEXT literal; the namespace and key are kept for inspection.
	static FText FromLocalized(const TCHAR* Namespace, const TCHAR* Key, const TCHAR* Source);

	static FText AsNumber(int32 Value, const FNumberFormattingOptions* Options = nullptr);
	static FText AsNumber(int64 Value, const FNumberFormattingOptions* Options = nullptr);
	static FText AsNumber(uint32 Value, const FNumberFormattingOptions* Options = nullptr);
	static FText AsNumber(uint64 Value, const FNumberFormattingOptions* Options = nullptr);
	static FText AsNumber(float Value, const FNumberFormattingOptions* Options = nullptr);
	static FText AsNumber(double Value, const FNumberFormattingOptions* Options = nullptr);
	// 0.5 -> "50%".
	static FText AsPercent(float Value, const FNumberFormattingOptions* Options = nullptr);
	static FText AsPercent(double Value, const FNumberFormattingOptions* Options = nullptr);

	// Replaces "{0}", "{1}"... or "{Name}" in Pattern. An argument that is not supplied leaves
	// its "{...}" in place; "`{" and "`}" write a literal brace.
	static FText Format(const FTextFormat& Pattern, const FFormatNamedArguments& Arguments);
	static FText Format(const FTextFormat& Pattern, const FFormatOrderedArguments& Arguments);

	template<typename... ArgTypes>
		requires(std::is_constructible_v<FFormatArgumentValue, ArgTypes> && ...)
	static FText Format(const FTextFormat& Pattern, ArgTypes&&... Arguments);

	// FormatNamed(Pattern, TEXT("Name"), Value, TEXT("Other"), Value2...).
	template<typename... ArgTypes>
	static FText FormatNamed(const FTextFormat& Pattern, ArgTypes&&... NamesAndValues);

	template<typename... ArgTypes>
	static FText FormatOrdered(const FTextFormat& Pattern, ArgTypes&&... Arguments)
	{
		return Format(Pattern, Forward<ArgTypes>(Arguments)...);
	}

	static FText Join(const FText& Delimiter, const TArray<FText>& Texts);

	const FString& ToString() const;
	FString BuildSourceString() const { return ToString(); }
	bool IsEmpty() const { return ToString().IsEmpty(); }
	bool IsEmptyOrWhitespace() const;
	bool IsNumeric() const { return ToString().IsNumeric(); }
	bool IsCultureInvariant() const;
	bool IsFromStringTable() const { return false; }
	FText ToUpper() const;
	FText ToLower() const;

	// EqualTo compares the displayed strings (case-sensitively); IdenticalTo is true only for
	// copies of the same text (or two empty texts).
	bool EqualTo(const FText& Other) const { return ToString().Equals(Other.ToString(), ESearchCase::CaseSensitive); }
	bool EqualToCaseIgnored(const FText& Other) const { return ToString().Equals(Other.ToString(), ESearchCase::IgnoreCase); }
	bool IdenticalTo(const FText& Other) const;
	int32 CompareTo(const FText& Other) const { return ToString().Compare(Other.ToString()); }
	// For generic code (property comparison, test assertions): same as EqualTo.
	friend bool operator==(const FText& A, const FText& B) { return A.EqualTo(B); }

	// Namespace and key of LOCTEXT/NSLOCTEXT text (empty otherwise).
	const FString& GetNamespace() const;
	const FString& GetKey() const;

private:
	struct FData
	{
		FString Display;
		FString Namespace;
		FString Key;
		bool bCultureInvariant = false;
	};

	explicit FText(std::shared_ptr<const FData> InData) : Data(MoveTemp(InData)) {}
	static FText Make(FString Display, bool bCultureInvariant);

	std::shared_ptr<const FData> Data; // never null
};

CORE_API std::ostream& operator<<(std::ostream& Stream, const FText& Text);

enum class EFormatArgumentType : uint8
{
	Int,
	UInt,
	Float,
	Double,
	Text,
};

// One argument of FText::Format: a number (written as FText::AsNumber would) or a text.
class CORE_API FFormatArgumentValue
{
public:
	FFormatArgumentValue() : Type(EFormatArgumentType::Text) {}

	template<typename T>
		requires(std::is_integral_v<T> && !std::is_same_v<T, bool>)
	FFormatArgumentValue(T Value)
	{
		if constexpr (std::is_signed_v<T>)
		{
			Type = EFormatArgumentType::Int;
			IntValue = Value;
		}
		else
		{
			Type = EFormatArgumentType::UInt;
			UIntValue = Value;
		}
	}

	FFormatArgumentValue(float Value) : Type(EFormatArgumentType::Float), DoubleValue(Value) {}
	FFormatArgumentValue(double Value) : Type(EFormatArgumentType::Double), DoubleValue(Value) {}
	FFormatArgumentValue(const FText& Value) : Type(EFormatArgumentType::Text), TextValue(Value) {}
	FFormatArgumentValue(const FString& Value) : Type(EFormatArgumentType::Text), TextValue(FText::FromString(Value)) {}
	FFormatArgumentValue(const TCHAR* Value) : Type(EFormatArgumentType::Text), TextValue(FText::FromString(Value)) {}

	EFormatArgumentType GetType() const { return Type; }
	int64 GetIntValue() const { return IntValue; }
	uint64 GetUIntValue() const { return UIntValue; }
	double GetDoubleValue() const { return DoubleValue; }
	const FText& GetTextValue() const { return TextValue; }

	// The argument as it appears in formatted text.
	FString ToFormattedString() const;

private:
	EFormatArgumentType Type;
	int64 IntValue = 0;
	uint64 UIntValue = 0;
	double DoubleValue = 0.0;
	FText TextValue;
};

// A format pattern for FText::Format; built implicitly from an FText.
class CORE_API FTextFormat
{
public:
	FTextFormat() = default;
	FTextFormat(const FText& InPattern) : Pattern(InPattern) {}
	static FTextFormat FromString(const FString& Pattern) { return FTextFormat(FText::FromString(Pattern)); }

	const FText& GetSourceText() const { return Pattern; }
	const FString& GetSourceString() const { return Pattern.ToString(); }

private:
	FText Pattern;
};

template<typename... ArgTypes>
	requires(std::is_constructible_v<FFormatArgumentValue, ArgTypes> && ...)
FText FText::Format(const FTextFormat& Pattern, ArgTypes&&... Arguments)
{
	FFormatOrderedArguments Ordered;
	(Ordered.Add(FFormatArgumentValue(Forward<ArgTypes>(Arguments))), ...);
	return Format(Pattern, Ordered);
}

namespace VarnockPrivate
{
	inline void AddNamedArguments(FFormatNamedArguments&)
	{
	}

	template<typename NameType, typename ValueType, typename... RestTypes>
	void AddNamedArguments(FFormatNamedArguments& Out, NameType&& Name, ValueType&& Value, RestTypes&&... Rest)
	{
		Out.Add(FString(Forward<NameType>(Name)), FFormatArgumentValue(Forward<ValueType>(Value)));
		AddNamedArguments(Out, Forward<RestTypes>(Rest)...);
	}
}

template<typename... ArgTypes>
FText FText::FormatNamed(const FTextFormat& Pattern, ArgTypes&&... NamesAndValues)
{
	static_assert(sizeof...(ArgTypes) % 2 == 0, "FormatNamed takes name/value pairs");
	FFormatNamedArguments Named;
	VarnockPrivate::AddNamedArguments(Named, Forward<ArgTypes>(NamesAndValues)...);
	return Format(Pattern, Named);
}

// Localisable text literals. LOCTEXT needs LOCTEXT_NAMESPACE defined around its uses.
#define NSLOCTEXT(InNamespace, InKey, InTextLiteral) FText::FromLocalized(TEXT(InNamespace), TEXT(InKey), TEXT(InTextLiteral))
#define LOCTEXT(InKey, InTextLiteral) FText::FromLocalized(TEXT(LOCTEXT_NAMESPACE), TEXT(InKey), TEXT(InTextLiteral))
#define INVTEXT(InTextLiteral) FText::AsCultureInvariant(FString(TEXT(InTextLiteral)))
