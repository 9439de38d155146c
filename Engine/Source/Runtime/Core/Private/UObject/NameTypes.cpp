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

FName::FName(const TCHAR* Name)
{
	if (!Name || !*Name)
	{
		return;
	}
	FNameTable& Table = GetNameTable();
	std::string Folded = Fold(Name);
	const auto Found = Table.IndexByFolded.find(Folded);
	if (Found != Table.IndexByFolded.end())
	{
		ComparisonIndex = Found->second;
		return;
	}
	ComparisonIndex = static_cast<int32>(Table.Spellings.size());
	Table.Spellings.push_back(Name);
	Table.IndexByFolded.emplace(MoveTemp(Folded), ComparisonIndex);
}

FString FName::ToString() const
{
	return FString(GetNameTable().Spellings[ComparisonIndex]);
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
	if (ComparisonIndex == Other.ComparisonIndex)
	{
		return 0;
	}
	const FNameTable& Table = GetNameTable();
	return FCString::Stricmp(Table.Spellings[ComparisonIndex].c_str(), Table.Spellings[Other.ComparisonIndex].c_str());
}

bool operator==(FName A, const TCHAR* B)
{
	if (!B || !*B)
	{
		return A.IsNone();
	}
	return FCString::Stricmp(GetNameTable().Spellings[A.ComparisonIndex].c_str(), B) == 0;
}

std::ostream& operator<<(std::ostream& Stream, const FName& Name)
{
	return Stream << Name.ToString();
}
