#pragma once

// What the construction tests share: a playing world with the player's character and its
// construction component, and stats tables and trap classes made in code, so that each test
// shows the rows it relies on.

#include "TestWorld.h"
#include "Construction/Base_Trap.h"
#include "Construction/ConstructionComponent.h"
#include "Engine/DataTable.h"
#include "Gameplay/VarnockCharacter.h"
#include "UObject/BlueprintClass.h"

#include <gtest/gtest.h>
#include <initializer_list>

namespace TrapSupport
{
	class FPlayerFixture : public ::testing::Test
	{
	protected:
		void SetUp() override
		{
			World.StartPlay(nullptr, AVarnockCharacter::StaticClass());
			Player = Cast<AVarnockCharacter>(World.GetPawn());
			ASSERT_NE(Player, nullptr);
			Component = Player->GetConstructionComponent();
			ASSERT_NE(Component, nullptr);
		}

		FTestWorld World;
		AVarnockCharacter* Player = nullptr;
		UConstructionComponent* Component = nullptr;
	};

	struct FRow
	{
		const TCHAR* Name;
		int32 Level;
		int32 Price;
		float DamageOrTime = 0.0f;
		UClass* Blueprints = nullptr;
	};

	// A table of FTrapStatsCard rows, kept for the whole run (classes made from it outlive tests).
	inline UDataTable* MakeTable(std::initializer_list<FRow> Rows)
	{
		UDataTable* Table = NewObject<UDataTable>(GetTransientPackage());
		Table->AddToRoot();
		Table->RowStruct = FTrapStatsCard::StaticStruct();
		for (const FRow& Row : Rows)
		{
			FTrapStatsCard Card;
			Card.Level = Row.Level;
			Card.Price = Row.Price;
			Card.DamageOrTime = Row.DamageOrTime;
			Card.Blueprints = Row.Blueprints;
			Table->AddRow(FName(Row.Name), Card);
		}
		return Table;
	}

	// A trap class as content would make one: Parent, its stats table and its default level.
	inline UClass* MakeTrapClass(UClass* Parent, const FString& Path, UDataTable* Table, int32 DefaultLevel = 1)
	{
		UClass* Class = Blueprint::CreateClass(Parent, Path);
		Blueprint::AddConstructionStep(Class, [Table, DefaultLevel](UObject* Object) {
			ABase_Trap* Trap = static_cast<ABase_Trap*>(Object);
			Trap->TrapStatsCard = Table;
			Trap->Level = DefaultLevel;
		});
		return Class;
	}
}
