#pragma once

// FName: an interned, case-insensitive identifier. Equal names share one table entry, so
// comparing and hashing names is an integer operation. The entry keeps the spelling under
// which the name was first created: FName("Foo") and then FName("FOO") both print "Foo".
// A name that ends in "_" and a number ("Enemy_12") keeps the number beside its entry
// ("Enemy"), so the numbered names the objects of a long session get share one entry and the
// table does not grow with every object made. The number is taken when it has no leading zero
// ("Part_07" stays whole) and fits in 31 bits.

#include <functional>
#include <iosfwd>

#include "CoreTypes.h"
#include "Containers/StringType.h"

// Names known before any are created. Entry 0 is "None".
enum EName
{
	NAME_None = 0,
};

class CORE_API FName
{
public:
	FName() = default;
	FName(EName Name) : ComparisonIndex(static_cast<int32>(Name)) {}
	// An empty string (or "None" in any case) gives NAME_None.
	FName(const TCHAR* Name);
	FName(const FString& Name) : FName(*Name) {}

	FString ToString() const;
	void ToString(FString& Out) const;
	void AppendString(FString& Out) const;
	FString GetPlainNameString() const { return ToString(); }

	bool IsNone() const { return ComparisonIndex == 0 && Number == 0; }
	bool IsValid() const { return ComparisonIndex >= 0; }
	int32 GetComparisonIndex() const { return ComparisonIndex; }
	int32 GetDisplayIndex() const { return ComparisonIndex; }
	// The number after the entry's name plus one, 0 for none: "Enemy_12" has 13.
	int32 GetNumber() const { return Number; }

	// Ordering by text (ignoring case) or by the table index, which is cheaper but arbitrary.
	int32 Compare(const FName& Other) const;
	bool LexicalLess(const FName& Other) const { return Compare(Other) < 0; }
	bool FastLess(const FName& Other) const { return ComparisonIndex != Other.ComparisonIndex ? ComparisonIndex < Other.ComparisonIndex : Number < Other.Number; }

	friend bool operator==(FName A, FName B) { return A.ComparisonIndex == B.ComparisonIndex && A.Number == B.Number; }
	friend bool operator==(FName A, EName B) { return A.ComparisonIndex == static_cast<int32>(B) && A.Number == 0; }
	// Compares the text, ignoring case, without adding the string to the name table.
	friend CORE_API bool operator==(FName A, const TCHAR* B);
	friend bool operator<(FName A, FName B) { return A.LexicalLess(B); }

	friend uint32 GetTypeHash(FName Name) { return static_cast<uint32>(Name.ComparisonIndex) ^ (static_cast<uint32>(Name.Number) * 0x9E3779B1u); }

private:
	int32 ComparisonIndex = 0;
	int32 Number = 0;
};

CORE_API std::ostream& operator<<(std::ostream& Stream, const FName& Name);

template<>
struct std::hash<FName>
{
	std::size_t operator()(const FName& Name) const { return GetTypeHash(Name); }
};
