/*
 * Checks that a data table turns content rows into typed structures, hands them out only as their
 * own type or a parent type, and owns copies of rows added in code. Three row structures are
 * described by hand and registered at static initialisation, so a table asset can name one by its
 * script path. Tests then work on one shared asset with four rows or on tables made in code, which
 * the fixture marks and collects afterwards. Both kinds are read through the same typed lookups,
 * and a log capture shows when a lookup warns.
 */
#include "Engine/DataTable.h"
#include "Content/ContentLoader.h"
#include "Content/JsonPropertyImport.h"
#include "UObject/GarbageCollection.h"
#include "UObject/GeneratedCppIncludes.h"

#include <memory>
#include <nlohmann/json.hpp>
#include <gtest/gtest.h>

// Row structures registered by hand, as the header tool would: a wave, a boss wave derived from
// it, and loot, which has nothing to do with either.
struct FTestWaveRow : public FTableRowBase
{
	static UScriptStruct* StaticStruct();
	int32 Count = 0;
	float Delay = 0.0f;
	FName Enemy;
};

// Adds a string, a vector and an array to the inherited fields, so rows of this type cover members
// that own memory as well as plain numbers.
struct FTestBossWaveRow : public FTestWaveRow
{
	static UScriptStruct* StaticStruct();
	FString Boss;
	FVector Arena = FVector::ZeroVector;
	TArray<int32> Phases;
};

struct FTestLootRow : public FTableRowBase
{
	static UScriptStruct* StaticStruct();
	int32 Gold = 0;
};

// The member's name becomes the property's name, and its declared type selects the property. The
// accessor casts the untyped pointer straight to Type, so it must be given the address of a Type
// or of a structure whose Type part starts at that same address.
#define TEST_ROW_MEMBER(Type, Member) \
	MakeProperty<decltype(Type::Member)>(#Member, CPF_Edit, [](void* C) -> void* { return &static_cast<Type*>(C)->Member; })

UScriptStruct* FTestWaveRow::StaticStruct()
{
	// Built on the first call and kept, so every caller gets the same pointer; tests compare
	// structures by that address.
	static UScriptStruct* Struct = nullptr;
	if (Struct == nullptr)
	{
		Struct = NewNativeStruct<FTestWaveRow>("DataTableTestWave", "/Script/EngineTests", FTableRowBase::StaticStruct());
		Struct->AddProperty(TEST_ROW_MEMBER(FTestWaveRow, Count));
		Struct->AddProperty(TEST_ROW_MEMBER(FTestWaveRow, Delay));
		Struct->AddProperty(TEST_ROW_MEMBER(FTestWaveRow, Enemy));
	}
	return Struct;
}

UScriptStruct* FTestBossWaveRow::StaticStruct()
{
	static UScriptStruct* Struct = nullptr;
	if (Struct == nullptr)
	{
		// Asking for the parent here builds it first if needed. Only the new fields are added
		// below, since Count, Delay and Enemy are described by the parent.
		Struct = NewNativeStruct<FTestBossWaveRow>("DataTableTestBossWave", "/Script/EngineTests", FTestWaveRow::StaticStruct());
		Struct->AddProperty(TEST_ROW_MEMBER(FTestBossWaveRow, Boss));
		Struct->AddProperty(TEST_ROW_MEMBER(FTestBossWaveRow, Arena));
		Struct->AddProperty(TEST_ROW_MEMBER(FTestBossWaveRow, Phases));
	}
	return Struct;
}

UScriptStruct* FTestLootRow::StaticStruct()
{
	static UScriptStruct* Struct = nullptr;
	if (Struct == nullptr)
	{
		Struct = NewNativeStruct<FTestLootRow>("DataTableTestLoot", "/Script/EngineTests", FTableRowBase::StaticStruct());
		Struct->AddProperty(TEST_ROW_MEMBER(FTestLootRow, Gold));
	}
	return Struct;
}

// These hand over the address of StaticStruct instead of calling it. As each structure fetches its
// own parent, the order of the three lines does not matter.
static FRegisterCompiledInType Z_RegisterTestWaveRow(&FTestWaveRow::StaticStruct);
static FRegisterCompiledInType Z_RegisterTestBossWaveRow(&FTestBossWaveRow::StaticStruct);
static FRegisterCompiledInType Z_RegisterTestLootRow(&FTestLootRow::StaticStruct);

namespace
{
	class DataTableTest : public ::testing::Test
	{
	protected:
		void SetUp() override
		{
			Content::SetContentDir(FString(VARNOCK_TEST_CONTENT_DIR));
			Content::RegisterContentLoader();
		}

		static UDataTable* LoadWaves()
		{
			return LoadObject<UDataTable>(nullptr, TEXT("/Game/DataTableTest/DT_BossWaves"));
		}

		// A table made in code, freed by the collector at the end of the test.
		UDataTable* MakeTable(UScriptStruct* RowStruct)
		{
			UDataTable* Table = NewObject<UDataTable>();
			Table->RowStruct = RowStruct;
			// Remembered so that TearDown can mark the table; one created without MakeTable would
			// not be marked there.
			Made.Add(Table);
			return Table;
		}

		void TearDown() override
		{
			for (UDataTable* Table : Made)
			{
				// Marking has to come before the collection below, which is what frees the tables.
				// A test that only loads content leaves this list empty.
				Table->MarkAsGarbage();
			}
			CollectGarbage();
		}

		// Needs no clearing, because gtest builds a new fixture object for each test.
		TArray<UDataTable*> Made;
	};

	// Keeps the given order, so comparing against the result checks the order of the rows and not
	// just which ones exist.
	TArray<FName> Names(std::initializer_list<const TCHAR*> List)
	{
		TArray<FName> Out;
		for (const TCHAR* N : List)
		{
			Out.Add(FName(N));
		}
		return Out;
	}
}

TEST_F(DataTableTest, LoadedRowsKeepFileOrderAndTheirValues)
{
	UDataTable* Table = LoadWaves();
	ASSERT_NE(Table, nullptr);
	EXPECT_EQ(Table->GetRowStruct(), FTestBossWaveRow::StaticStruct()) << "RowStruct given as a script path";
	// This order is neither numeric (1, 2, 3, 10) nor alphabetical (1, 10, 2, 3), so a table that
	// sorted its rows would fail.
	EXPECT_EQ(Table->GetRowNames(), Names({TEXT("3"), TEXT("1"), TEXT("10"), TEXT("2")}));

	const FTestBossWaveRow* Three = Table->FindRow<FTestBossWaveRow>(FName(TEXT("3")), TEXT("test"));
	ASSERT_NE(Three, nullptr);
	EXPECT_EQ(Three->Count, 30) << "a field of the parent structure";
	EXPECT_EQ(Three->Delay, 1.5f);
	EXPECT_EQ(Three->Enemy, FName(TEXT("Grunt")));
	EXPECT_EQ(Three->Boss, TEXT("Ogre"));
	EXPECT_EQ(Three->Arena, FVector(1, 2, 3));
	EXPECT_EQ(Three->Phases, (TArray<int32>{1, 2}));

	const FTestBossWaveRow* Ten = Table->FindRow<FTestBossWaveRow>(FName(TEXT("10")), TEXT("test"));
	ASSERT_NE(Ten, nullptr);
	EXPECT_EQ(Ten->Arena, FVector(0, 0, 9)) << "members not written keep their defaults";
	EXPECT_EQ(Table->FindRow<FTestBossWaveRow>(FName(TEXT("1")), TEXT("test"))->Boss, TEXT("")) << "fields not written keep their defaults";
	// The same pointer must come back, not a second table with equal rows.
	EXPECT_EQ(LoadWaves(), Table) << "loaded once";
}

TEST_F(DataTableTest, FindRowAnswersOnlyForTheRowStructureOrItsParents)
{
	UDataTable* Table = LoadWaves();
	ASSERT_NE(Table, nullptr);
	const FName Three(TEXT("3"));
	// The raw address is the reference for the typed lookups below: they must return this very
	// row, not a converted copy.
	uint8* Row = Table->FindRowUnchecked(Three);
	ASSERT_NE(Row, nullptr);

	// Started after the table is loaded, so messages from loading do not enter the counts.
	FLogCapture Log(true);
	EXPECT_EQ(reinterpret_cast<uint8*>(Table->FindRow<FTestBossWaveRow>(Three, TEXT("Boss"))), Row);
	EXPECT_EQ(reinterpret_cast<uint8*>(Table->FindRow<FTestWaveRow>(Three, TEXT("Wave"))), Row) << "a parent structure reads the same row";
	EXPECT_EQ(Table->FindRow<FTestWaveRow>(Three, TEXT("Wave"))->Count, 30);
	EXPECT_NE(Table->FindRow<FTableRowBase>(Three, TEXT("Base")), nullptr);
	EXPECT_EQ(Log.Count(ELogVerbosity::Warning), 0);

	EXPECT_EQ(Table->FindRow<FTestLootRow>(Three, TEXT("LootLookup")), nullptr) << "another structure";
	EXPECT_TRUE(Log.Contains(TEXT("LootLookup"))) << "the warning says who asked";
	// Cleared between lookups so that each check sees only the messages of its own call.
	Log.Clear();
	EXPECT_EQ(Table->FindRow<FTestWaveRow>(FName(TEXT("99")), TEXT("MissingLookup")), nullptr);
	EXPECT_TRUE(Log.Contains(TEXT("MissingLookup")));
	Log.Clear();
	EXPECT_EQ(Table->FindRow<FTestWaveRow>(FName(TEXT("99")), TEXT("Quiet"), false), nullptr);
	EXPECT_EQ(Table->FindRow<FTestWaveRow>(NAME_None, TEXT("Quiet"), false), nullptr);
	// Counts messages of every level the capture holds, not only warnings, and covers both the
	// unknown name and NAME_None.
	EXPECT_EQ(Log.Num(), 0) << "a missing row need not be warned about";
}

TEST_F(DataTableTest, GetAllRowsGivesTableOrderOrNothingForAnotherStructure)
{
	UDataTable* Table = LoadWaves();
	ASSERT_NE(Table, nullptr);
	// Asks for the parent type although the rows are boss waves. The counts 30, 10, 100 and 20
	// belong to rows 3, 1, 10 and 2, which is the file's order.
	TArray<FTestWaveRow*> Waves;
	Table->GetAllRows(TEXT("test"), Waves);
	ASSERT_EQ(Waves.Num(), 4);
	EXPECT_EQ(Waves[0]->Count, 30);
	EXPECT_EQ(Waves[1]->Count, 10);
	EXPECT_EQ(Waves[2]->Count, 100);
	EXPECT_EQ(Waves[3]->Count, 20);

	TArray<FTestBossWaveRow*> Bosses;
	Table->GetAllRows(TEXT("test"), Bosses);
	EXPECT_EQ(Bosses.Num(), 4);

	FLogCapture Log(true);
	TArray<FTestLootRow*> Loot;
	Table->GetAllRows(TEXT("LootList"), Loot);
	// The array was empty before the call, so this shows that nothing was added, not that old
	// contents are cleared.
	EXPECT_TRUE(Loot.IsEmpty());
	EXPECT_TRUE(Log.Contains(TEXT("LootList")));
}

TEST_F(DataTableTest, RowsAddedInCodeAreCopiesOwnedByTheTable)
{
	UDataTable* Table = MakeTable(FTestBossWaveRow::StaticStruct());
	FTestBossWaveRow Row;
	Row.Count = 5;
	Row.Boss = TEXT("A name long enough to live on the heap, not inside the string");
	Row.Phases = {1, 2, 3};
	Table->AddRow(FName(TEXT("B")), Row);
	Table->AddRow(FName(TEXT("A")), Row);
	// Changing the source after adding it tells a deep copy from a shared buffer: the stored row
	// must still have the long text and three phases.
	Row.Boss = TEXT("changed");
	Row.Phases.Empty();

	const FTestBossWaveRow* Stored = Table->FindRow<FTestBossWaveRow>(FName(TEXT("A")), TEXT("test"));
	ASSERT_NE(Stored, nullptr);
	EXPECT_EQ(Stored->Boss, TEXT("A name long enough to live on the heap, not inside the string"));
	EXPECT_EQ(Stored->Phases.Num(), 3);
	EXPECT_EQ(Table->GetRowNames(), Names({TEXT("B"), TEXT("A")}));

	// Only the source changes here; the stored B keeps 5 until AddRow replaces it with 6.
	Row.Count = 6;
	Table->AddRow(FName(TEXT("B")), Row);
	EXPECT_EQ(Table->GetRowMap().Num(), 2) << "a row of the same name is replaced";
	EXPECT_EQ(Table->FindRow<FTestWaveRow>(FName(TEXT("B")), TEXT("test"))->Count, 6);

	Table->RemoveRow(FName(TEXT("B")));
	EXPECT_EQ(Table->GetRowNames(), Names({TEXT("A")}));

	// Rows of another structure cannot stay beside new ones.
	Table->RowStruct = FTestLootRow::StaticStruct();
	// Row A still has the old structure at this point. Adding Chest must drop it, which is why the
	// names below hold Chest alone.
	FTestLootRow Loot;
	Loot.Gold = 9;
	Table->AddRow(FName(TEXT("Chest")), Loot);
	EXPECT_EQ(Table->GetRowNames(), Names({TEXT("Chest")}));
	EXPECT_EQ(Table->FindRow<FTestLootRow>(FName(TEXT("Chest")), TEXT("test"))->Gold, 9);

	Table->EmptyTable();
	EXPECT_TRUE(Table->GetRowNames().IsEmpty());
	// Adding works straight after emptying, without setting RowStruct again.
	Table->AddRow(FName(TEXT("Again")), Loot);
	EXPECT_EQ(Table->GetRowMap().Num(), 1) << "left with rows for the collector to free";
}

TEST_F(DataTableTest, RowHandlesNameARowOfATableInContent)
{
	// The property is made by hand and belongs to no structure, so the test has to delete it
	// itself.
	std::unique_ptr<FProperty> HandleProp(MakeValueProperty<FDataTableRowHandle>());
	FDataTableRowHandle Handle;
	EXPECT_TRUE(Handle.IsNull());
	Content::FJsonImportError Error;
	// The importer fills the handle through the property's description of it, so this covers the
	// path from JSON text to a usable handle.
	ASSERT_TRUE(Content::ImportJsonValue(HandleProp.get(), &Handle,
		Content::FJson::parse(R"({"DataTable": "/Game/DataTableTest/DT_BossWaves", "RowName": "10"})"),
		Content::FJsonImportContext(), TEXT("Handle"), Error)) << Error.ToString();
	// Comparing addresses works because loading the same path twice gives the same table.
	EXPECT_EQ(Handle.DataTable.Get(), LoadWaves());
	const FTestBossWaveRow* Row = Handle.GetRow<FTestBossWaveRow>(TEXT("test"));
	ASSERT_NE(Row, nullptr);
	EXPECT_EQ(Row->Boss, TEXT("Dragon"));
}
