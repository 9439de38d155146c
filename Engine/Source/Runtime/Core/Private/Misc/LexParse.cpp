/*
 * Converts text to values strictly: the whole text must be one value in range, otherwise the call
 * returns false and Out keeps its old value. Numbers go through std::from_chars, which ignores the
 * locale and skips no leading whitespace; Float narrows the result of Double, and Bool compares
 * against word lists.
 */
#include "Misc/LexParse.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <string_view>

namespace
{
	// from_chars takes no '+'; a sign we accept is dropped here, and a second sign is refused.
	std::string_view WithoutPlus(std::string_view Text)
	{
		if (!Text.empty() && Text.front() == '+')
		{
			Text.remove_prefix(1);
			if (!Text.empty() && (Text.front() == '-' || Text.front() == '+'))
			{
				// Without this "+-5" would be read as -5.
				return {};
			}
		}
		return Text;
	}

	template <typename T>
	bool ParseWhole(const FString& Text, T& Out)
	{
		const std::string_view View = WithoutPlus(std::string_view(*Text, size_t(Text.Len())));
		if (View.empty())
		{
			return false;
		}
		T Value{};
		const auto [End, Error] = std::from_chars(View.data(), View.data() + View.size(), Value);
		// Both tests are needed: "12abc" reads as 12 without an error but stops early, while an
		// overflowing number sets Error.
		if (Error != std::errc() || End != View.data() + View.size())
		{
			return false;
		}
		Out = Value;
		return true;
	}
}

namespace LexParse
{
	bool Int64(const FString& Text, int64& Out)
	{
		long long Value = 0;
		if (!ParseWhole(Text, Value))
		{
			return false;
		}
		Out = int64(Value);
		return true;
	}

	bool UInt64(const FString& Text, uint64& Out)
	{
		if (!Text.IsEmpty() && Text[0] == '-')
		{
			return false;
		}
		unsigned long long Value = 0;
		if (!ParseWhole(Text, Value))
		{
			return false;
		}
		Out = uint64(Value);
		return true;
	}

	bool Double(const FString& Text, double& Out)
	{
		double Value = 0.0;
		// from_chars also reads "inf", "nan" and hexadecimal mantissas in general format only
		// when asked; the finiteness test refuses the first two whatever the library does.
		if (!ParseWhole(Text, Value) || !std::isfinite(Value))
		{
			return false;
		}
		Out = Value;
		return true;
	}

	bool Float(const FString& Text, float& Out)
	{
		double Value = 0.0;
		// The range test must precede the cast, since converting a double beyond float's range is
		// undefined. 1e39 is refused; 1e-60 passes and becomes 0.
		if (!Double(Text, Value) || std::fabs(Value) > double(std::numeric_limits<float>::max()))
		{
			return false;
		}
		Out = float(Value);
		return true;
	}

	bool Bool(const FString& Text, bool& Out)
	{
		static const TCHAR* const Trues[] = {TEXT("true"), TEXT("yes"), TEXT("on"), TEXT("1")};
		static const TCHAR* const Falses[] = {TEXT("false"), TEXT("no"), TEXT("off"), TEXT("0")};
		for (const TCHAR* Word : Trues)
		{
			if (Text.Equals(Word, ESearchCase::IgnoreCase))
			{
				Out = true;
				return true;
			}
		}
		for (const TCHAR* Word : Falses)
		{
			if (Text.Equals(Word, ESearchCase::IgnoreCase))
			{
				Out = false;
				return true;
			}
		}
		// Other numbers, such as "2", are refused too.
		return false;
	}
}
