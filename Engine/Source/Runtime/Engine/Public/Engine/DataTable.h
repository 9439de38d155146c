#pragma once

#include "CoreMinimal.h"
#include "UObject/Object.h"
#include "UObject/Class.h"
#include "UObject/ObjectPtr.h"
#include "DataTable.generated.h"

// The base of every data table row structure: rows are structures derived from it.
USTRUCT()
struct FTableRowBase
{
	GENERATED_BODY()

	FTableRowBase() = default;
	FTableRowBase(const FTableRowBase&) = default;
	FTableRowBase& operator=(const FTableRowBase&) = default;
	virtual ~FTableRowBase() = default;
};

// Rows of one structure, by name, in the order they were added (a content file's row order).
// The table owns the rows' memory, made and freed through the row structure. The collector does
// not look inside rows: what they reference should be assets and classes, which stay loaded,
// never objects of a world.
UCLASS()
class UDataTable : public UObject
{
	GENERATED_BODY()

public:
	UDataTable();
	~UDataTable() override;

	// The structure of every row. Rows made with another structure are dropped when the next row
	// is added.
	UPROPERTY(VisibleAnywhere)
	UScriptStruct* RowStruct = nullptr;

	// The row, or null for a none name, a missing row (warned about when asked to) or a table
	// whose rows are not Ts (always warned about). ContextString says who asked, in the warning.
	template <class T>
	T* FindRow(FName RowName, const FString& ContextString, bool bWarnIfRowMissing = true) const
	{
		return reinterpret_cast<T*>(FindRowOfStruct(T::StaticStruct(), RowName, ContextString, bWarnIfRowMissing));
	}

	// Appends every row to OutRowArray in table order; nothing (and a warning) when the rows are
	// not Ts.
	template <class T>
	void GetAllRows(const FString& ContextString, TArray<T*>& OutRowArray) const
	{
		if (!CheckRowStruct(T::StaticStruct(), ContextString))
		{
			return;
		}
		for (const auto& Pair : RowMap)
		{
			OutRowArray.Add(reinterpret_cast<T*>(Pair.Value));
		}
	}

	TArray<FName> GetRowNames() const;
	const TMap<FName, uint8*>& GetRowMap() const { return RowMap; }
	const UScriptStruct* GetRowStruct() const { return RowStruct; }
	// The row's memory whatever its structure, or null.
	uint8* FindRowUnchecked(FName RowName) const;

	// Copies RowData (which must be a RowStruct) in as the row of that name, replacing any.
	void AddRow(FName RowName, const FTableRowBase& RowData);
	// A row of RowStruct's defaults under the name (replacing any), for the caller to fill.
	uint8* AddDefaultRow(FName RowName);
	void RemoveRow(FName RowName);
	void EmptyTable();

private:
	uint8* FindRowOfStruct(const UScriptStruct* Wanted, FName RowName, const FString& ContextString, bool bWarnIfRowMissing) const;
	bool CheckRowStruct(const UScriptStruct* Wanted, const FString& ContextString) const;
	void FreeRow(uint8* Row) const;

	TMap<FName, uint8*> RowMap;
	// The structure the rows in RowMap were made with, which frees them.
	const UScriptStruct* RowsMadeWith = nullptr;
};

// A row of a table, named in content as {"DataTable": "/Game/Data/DT_Waves", "RowName": "3"}.
USTRUCT()
struct FDataTableRowHandle
{
	GENERATED_BODY()

	UPROPERTY(EditAnywhere)
	TObjectPtr<UDataTable> DataTable;

	UPROPERTY(EditAnywhere)
	FName RowName;

	bool IsNull() const { return DataTable == nullptr && RowName.IsNone(); }

	template <class T>
	T* GetRow(const FString& ContextString) const
	{
		return DataTable != nullptr ? DataTable->FindRow<T>(RowName, ContextString) : nullptr;
	}

	bool operator==(const FDataTableRowHandle& Other) const { return DataTable == Other.DataTable && RowName == Other.RowName; }
};
