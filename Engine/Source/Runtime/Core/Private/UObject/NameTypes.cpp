/*
 * Interns names as an index into a shared table plus a number. The constructor splits off a
 * numeric suffix, looks the base up in folded form and adds it if new, so spellings that differ
 * only in case share an index and print as the first one seen. ToString puts the parts back
 * together, and comparison with text works on that result.
 */
#include "UObject/NameTypes.h"

#include <ostream>
#include <string>
#include <unordered_map>
#include <vector>

namespace
{
	// The process-wide name table. Entries are never removed. It is created on first use and
	// deliberately never destroyed, so names stay printable during static destruction.
	struct FNameTable
	{
		std::vector<std::string> Spellings;                  // by index, as first seen
		std::unordered_map<std::string, int32> IndexByFolded; // ASCII-lower-cased text -> index

		FNameTable()
		{
			Spellings.push_back("None");
			IndexByFolded.emplace("none", 0);
		}
	};

	FNameTable& GetNameTable()
	{
		static FNameTable* Table = new FNameTable();
		return *Table;
	}

	std::string Fold(const TCHAR* Text)
	{
		std::string Folded = Text;
		for (TCHAR& Character : Folded)
		{
			Character = FChar::ToLower(Character);
		}
		return Folded;
	}
}

namespace
{
	int32 FindOrAdd(FNameTable& Table, const std::string& Spelling)
	{
		std::string Folded = Fold(Spelling.c_str());
		const auto Found = Table.IndexByFolded.find(Folded);
		if (Found != Table.IndexByFolded.end())
		{
			return Found->second;
		}
		// Taken before the push, so it is the position the new spelling will occupy.
		const int32 Index = static_cast<int32>(Table.Spellings.size());
		Table.Spellings.push_back(Spelling);
		Table.IndexByFolded.emplace(MoveTemp(Folded), Index);
		return Index;
	}

	// "Base_12" gives "Base" and 13; anything else gives false.
	bool SplitNumber(const std::string& Text, std::string& OutBase, int32& OutNumber)
	{
		const size_t Underscore = Text.rfind('_');
		if (Underscore == std::string::npos || Underscore == 0 || Underscore + 1 == Text.size())
		{
			return false;
		}
		const size_t Digits = Text.size() - Underscore - 1;
		// Nine digits at most keep Value + 1 within int32. A leading zero is refused because
		// "A_01" would otherwise print back as "A_1"; a lone "0" is accepted.
		if (Digits > 9 || (Digits > 1 && Text[Underscore + 1] == '0'))
		{
			return false;
		}
		int32 Value = 0;
		for (size_t I = Underscore + 1; I < Text.size(); ++I)
		{
			if (Text[I] < '0' || Text[I] > '9')
			{
				return false;
			}
			Value = Value * 10 + (Text[I] - '0');
		}
		OutBase = Text.substr(0, Underscore);
		// Stored one higher so that 0 can mean no suffix: "A_0" gives 1, and ToString subtracts
		// the one again.
		OutNumber = Value + 1;
		return true;
	}
}

FName::FName(const TCHAR* Name)
{
	if (!Name || !*Name)
	{
		return;
	}
	FNameTable& Table = GetNameTable();
	const std::string Text = Name;
	std::string Base;
	if (SplitNumber(Text, Base, Number))
	{
		ComparisonIndex = FindOrAdd(Table, Base);
		return;
	}
	Number = 0;
	ComparisonIndex = FindOrAdd(Table, Text);
}

FString FName::ToString() const
{
	const std::string& Spelling = GetNameTable().Spellings[ComparisonIndex];
	if (Number == 0)
	{
		return FString(Spelling);
	}
	return FString(Spelling + "_" + std::to_string(Number - 1));
}

void FName::ToString(FString& Out) const
{
	Out = ToString();
}

void FName::AppendString(FString& Out) const
{
	Out += ToString();
}

int32 FName::Compare(const FName& Other) const
{
	if (*this == Other)
	{
		return 0;
	}
	// Unequal names are ordered by their text, not by table index, so "A_10" comes before "A_2".
	return FCString::Stricmp(*ToString(), *Other.ToString());
}

bool operator==(FName A, const TCHAR* B)
{
	if (!B || !*B)
	{
		return A.IsNone();
	}
	return FCString::Stricmp(*A.ToString(), B) == 0;
}

std::ostream& operator<<(std::ostream& Stream, const FName& Name)
{
	return Stream << Name.ToString();
}
