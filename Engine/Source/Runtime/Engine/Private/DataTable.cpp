/*
 * Stores table rows as raw memory blocks keyed by name and laid out by the table's row structure.
 * AddDefaultRow allocates and initialises a block, AddRow copies data over it, and FreeRow
 * destroys and releases it. RowsMadeWith remembers the structure the present rows were built with,
 * so that they are torn down correctly even after RowStruct has changed.
 */
#include "Engine/DataTable.h"

#include <algorithm>
#include <new>

DEFINE_LOG_CATEGORY_STATIC(LogDataTable, Log, All);

namespace
{
	// Rows live in memory aligned for their structure (at least as a new'd object would be).
	std::align_val_t RowAlignment(const UScriptStruct* Struct)
	{
		return std::align_val_t(std::max<size_t>(size_t(Struct->GetMinAlignment()), alignof(std::max_align_t)));
	}
}

UDataTable::UDataTable() = default;

UDataTable::~UDataTable()
{
	EmptyTable();
}

TArray<FName> UDataTable::GetRowNames() const
{
	TArray<FName> Names;
	for (const auto& Pair : RowMap)
	{
		Names.Add(Pair.Key);
	}
	return Names;
}

uint8* UDataTable::FindRowUnchecked(FName RowName) const
{
	uint8* const* Found = RowMap.Find(RowName);
	return Found ? *Found : nullptr;
}

uint8* UDataTable::AddDefaultRow(FName RowName)
{
	if (RowStruct == nullptr)
	{
		VN_LOG(LogDataTable, Error, TEXT("%s: cannot add row %s to a table without a row structure"), *GetPathName(), *RowName.ToString());
		return nullptr;
	}
	// Rows of another structure have a different layout and cannot stay beside new ones.
	// EmptyTable frees them through RowsMadeWith and then clears it, so it has to run before the
	// assignment.
	if (RowsMadeWith != RowStruct)
	{
		EmptyTable();
		RowsMadeWith = RowStruct;
	}
	// An existing row of that name is freed, and pointers to it become invalid.
	RemoveRow(RowName);
	const size_t Size = size_t(std::max(RowStruct->GetStructureSize(), 1));
	uint8* Row = static_cast<uint8*>(::operator new(Size, RowAlignment(RowStruct)));
	RowStruct->InitializeStruct(Row);
	RowMap.Add(RowName, Row);
	return Row;
}

void UDataTable::AddRow(FName RowName, const FTableRowBase& RowData)
{
	if (uint8* Row = AddDefaultRow(RowName))
	{
		// RowData has to be a whole RowStruct behind its base reference, since the copy covers the
		// full structure.
		RowStruct->CopyScriptStruct(Row, &RowData);
	}
}

void UDataTable::RemoveRow(FName RowName)
{
	uint8* Row = nullptr;
	if (RowMap.RemoveAndCopyValue(RowName, Row))
	{
		FreeRow(Row);
	}
}

void UDataTable::EmptyTable()
{
	for (const auto& Pair : RowMap)
	{
		FreeRow(Pair.Value);
	}
	RowMap.Empty();
	RowsMadeWith = nullptr;
}

// The alignment must be the one the row was allocated with, which is why RowsMadeWith is used and
// not RowStruct.
void UDataTable::FreeRow(uint8* Row) const
{
	RowsMadeWith->DestroyStruct(Row);
	::operator delete(Row, RowAlignment(RowsMadeWith));
}

// Rows of a derived structure may be read as their base, but not the reverse.
bool UDataTable::CheckRowStruct(const UScriptStruct* Wanted, const FString& ContextString) const
{
	if (RowStruct == nullptr || Wanted == nullptr || !RowStruct->IsChildOf(Wanted))
	{
		VN_LOG(LogDataTable, Warning, TEXT("%s: rows of %s are asked for as %s (%s)"), *GetPathName(),
			RowStruct ? *RowStruct->GetName() : TEXT("no structure"), Wanted ? *Wanted->GetName() : TEXT("none"), *ContextString);
		return false;
	}
	return true;
}

uint8* UDataTable::FindRowOfStruct(const UScriptStruct* Wanted, FName RowName, const FString& ContextString, bool bWarnIfRowMissing) const
{
	if (!CheckRowStruct(Wanted, ContextString))
	{
		return nullptr;
	}
	uint8* Row = RowName.IsNone() ? nullptr : FindRowUnchecked(RowName);
	if (Row == nullptr && bWarnIfRowMissing)
	{
		VN_LOG(LogDataTable, Warning, TEXT("%s: no row named '%s' (%s)"), *GetPathName(), *RowName.ToString(), *ContextString);
	}
	return Row;
}
