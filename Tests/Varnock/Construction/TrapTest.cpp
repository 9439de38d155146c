// Traps, turrets and turret slots: the stats a trap loads from its table, the prices of buying
// and upgrading, the upgrade that replaces a trap by the next level's class (slot link and
// construction-mode registration included), and the upgrades that must not happen.

#include "ConstructionTestSupport.h"
#include "Construction/Base_Turret.h"
#include "Construction/ConstructionComponent.h"
#include "Construction/TurretSlot.h"
#include "Gameplay/VarnockCharacter.h"

#include <gtest/gtest.h>

#include <limits>

using namespace TrapSupport;

namespace
{
	// A ground trap family of three levels, each class with its own table (as content makes
	// them, so that no table names its own class): 100, then 120 and 150 to upgrade.
	struct FSpikes
	{
		UClass* Level1 = nullptr;
		UClass* Level2 = nullptr;
		UClass* Level3 = nullptr;
	};

	const FSpikes& Spikes()
	{
		static const FSpikes Family = [] {
			FSpikes F;
			F.Level3 = MakeTrapClass(ABase_Trap::StaticClass(), TEXT("/Temp/Traps/BP_Spikes_3"),
				MakeTable({{TEXT("Level_1"), 1, 100, 10.0f}, {TEXT("Level_2"), 2, 120, 20.0f}, {TEXT("Level_3"), 3, 150, 35.0f}}), 3);
			F.Level2 = MakeTrapClass(ABase_Trap::StaticClass(), TEXT("/Temp/Traps/BP_Spikes_2"),
				MakeTable({{TEXT("Level_1"), 1, 100, 10.0f}, {TEXT("Level_2"), 2, 120, 20.0f}, {TEXT("Level_3"), 3, 150, 35.0f, F.Level3}}), 2);
			F.Level1 = MakeTrapClass(ABase_Trap::StaticClass(), TEXT("/Temp/Traps/BP_Spikes"),
				MakeTable({{TEXT("Level_1"), 1, 100, 10.0f}, {TEXT("Level_2"), 2, 120, 20.0f, F.Level2}, {TEXT("Level_3"), 3, 150, 35.0f, F.Level3}}));
			return F;
		}();
		return Family;
	}

	// A turret family of two levels: 250, then 200 to upgrade.
	UClass* Turret2()
	{
		static UClass* Class = MakeTrapClass(ABase_Turret::StaticClass(), TEXT("/Temp/Traps/BP_Turret_2"),
			MakeTable({{TEXT("Level_1"), 1, 250}, {TEXT("Level_2"), 2, 200}}), 2);
		return Class;
	}

	UClass* Turret1()
	{
		static UClass* Class = MakeTrapClass(ABase_Turret::StaticClass(), TEXT("/Temp/Traps/BP_Turret"),
			MakeTable({{TEXT("Level_1"), 1, 250}, {TEXT("Level_2"), 2, 200, 0.0f, Turret2()}}));
		return Class;
	}

	class TrapTest : public FPlayerFixture
	{
	protected:
		void SetUp() override
		{
			FPlayerFixture::SetUp();
			if (HasFatalFailure())
			{
				return;
			}
			GEngine->ClearOnScreenDebugMessages();
		}

		// A native trap of that class whose table is set after it began play.
		template <typename T = ABase_Trap>
		T* SpawnWithTable(UDataTable* Table, int32 InLevel, UClass* Class = T::StaticClass())
		{
			T* Trap = World.Spawn<T>(Class, FVector(300.0, 0.0, 0.0));
			Trap->TrapStatsCard = Table;
			Trap->Level = InLevel;
			return Trap;
		}

		template <typename T>
		TArray<T*> Live() const
		{
			return World->GetActorsOfClass<T>();
		}

	};
}

TEST_F(TrapTest, TrapsTurretsAndSlotsHaveTheComponentsContentNames)
{
	ABase_Turret* Turret = World.Spawn<ABase_Turret>();
	ATurretSlot* Slot = World.Spawn<ATurretSlot>();
	EXPECT_TRUE(Turret->ActorHasTag(FName(TEXT("Trap"))));
	EXPECT_FALSE(Turret->CanEverTick());
	EXPECT_FALSE(Slot->CanEverTick());

	USceneComponent* Root = Turret->GetRootComponent();
	ASSERT_NE(Root, nullptr);
	EXPECT_EQ(Root->GetFName(), FName(TEXT("DefaultSceneRoot")));
	EXPECT_EQ(Turret->SnappingBox->GetAttachParent(), Root);
	EXPECT_EQ(Turret->BoundsMesh->GetAttachParent(), Turret->SnappingBox);
	EXPECT_EQ(Turret->UpgradeWidget->GetAttachParent(), Root);
	EXPECT_EQ(Turret->Area->GetAttachParent(), Root);
	EXPECT_EQ(Turret->SnappingBox->GetCollisionProfileName(), FName(TEXT("SnappingObject")));
	EXPECT_EQ(Turret->BoundsMesh->GetCollisionEnabled(), ECollisionEnabled::NoCollision);
	EXPECT_EQ(Turret->UpgradeWidget->GetCollisionEnabled(), ECollisionEnabled::NoCollision);
	EXPECT_EQ(Turret->Area->GetCollisionProfileName(), FName(TEXT("DetectionZone")));
	EXPECT_EQ(Turret->TurretSlot, nullptr);

	EXPECT_EQ(Slot->GetRootComponent()->GetFName(), FName(TEXT("Root")));
	EXPECT_EQ(Slot->VisualMesh->GetAttachParent(), Slot->GetRootComponent());
	EXPECT_EQ(Slot->TurretLocation->GetAttachParent(), Slot->GetRootComponent());
	EXPECT_EQ(Slot->PlacedTrap, nullptr);
}

TEST_F(TrapTest, BeginPlayLoadsTheRowOfTheTrapsLevel)
{
	struct FCase
	{
		UClass* Class;
		int32 Level;
		int32 Price;
		float DamageOrTime;
	};
	const FCase Cases[] = {{Spikes().Level1, 1, 100, 10.0f}, {Spikes().Level2, 2, 120, 20.0f}, {Spikes().Level3, 3, 150, 35.0f}};
	for (const FCase& Case : Cases)
	{
		const ABase_Trap* Trap = World.Spawn<ABase_Trap>(Case.Class);
		ASSERT_NE(Trap, nullptr);
		EXPECT_EQ(Trap->Level, Case.Level) << *Case.Class->GetName();
		EXPECT_EQ(Trap->Price, Case.Price) << *Case.Class->GetName();
		EXPECT_FLOAT_EQ(Trap->DamageOrTime, Case.DamageOrTime) << *Case.Class->GetName();
	}
	EXPECT_EQ(GEngine->ScreenMessages.Num(), 0);
}

TEST_F(TrapTest, WithoutTableOrRowTheAuthoredStatsStay)
{
	// No table: the developer is told, every time the stats are loaded.
	ABase_Trap* Untabled = World.Spawn<ABase_Trap>();
	Untabled->Level = 4;
	Untabled->Price = 7;
	Untabled->LoadStats();
	EXPECT_EQ(Untabled->Level, 4);
	EXPECT_EQ(Untabled->Price, 7);
	ASSERT_EQ(GEngine->ScreenMessages.Num(), 2);
	const FScreenMessage& Message = GEngine->ScreenMessages[1];
	EXPECT_EQ(Message.Message, TEXT("TrapStatsCard is not set in the editor"));
	EXPECT_EQ(Message.Key, -1);
	EXPECT_FLOAT_EQ(Message.TimeToDisplay, 5.0f);
	EXPECT_EQ(Message.Color, FColor::Red);

	// A table without the level's row, or with rows of another kind: quietly unchanged.
	UDataTable* OtherRows = MakeTable({});
	OtherRows->RowStruct = FTableRowBase::StaticStruct();
	for (UDataTable* Table : {MakeTable({{TEXT("Level_1"), 1, 100, 10.0f}}), OtherRows})
	{
		ABase_Trap* Trap = SpawnWithTable(Table, 2);
		Trap->Price = 7;
		GEngine->ClearOnScreenDebugMessages();
		Trap->LoadStats();
		EXPECT_EQ(Trap->Level, 2);
		EXPECT_EQ(Trap->Price, 7);
		EXPECT_EQ(GEngine->ScreenMessages.Num(), 0);
	}
	EXPECT_EQ(SpawnWithTable(OtherRows, 1)->GetBasePrice(), 0);
}

TEST_F(TrapTest, TheBasePriceIsLevel1sWhateverTheLevelAndUpgradesCostTheNextRow)
{
	EXPECT_EQ(Spikes().Level3->GetDefaultObject<ABase_Trap>()->GetBasePrice(), 100);
	EXPECT_EQ(ABase_Trap::StaticClass()->GetDefaultObject<ABase_Trap>()->GetBasePrice(), 0);
	EXPECT_EQ(SpawnWithTable(MakeTable({{TEXT("Level_2"), 2, 120}}), 2)->GetBasePrice(), 0);

	const ABase_Trap* First = World.Spawn<ABase_Trap>(Spikes().Level1);
	EXPECT_TRUE(First->CanUpgradeTrap());
	EXPECT_EQ(First->GetUpgradePrice(), 120);
	const ABase_Trap* Last = World.Spawn<ABase_Trap>(Spikes().Level3);
	EXPECT_FALSE(Last->CanUpgradeTrap());
	EXPECT_EQ(Last->GetUpgradePrice(), 0);
	const ABase_Trap* Untabled = World.Spawn<ABase_Trap>();
	EXPECT_FALSE(Untabled->CanUpgradeTrap());
	EXPECT_EQ(Untabled->GetUpgradePrice(), 0);
}

TEST_F(TrapTest, AnUpgradeReplacesTheTrapByTheNextLevelsClassInItsPlace)
{
	const FVector Where(250.0, -80.0, 12.0);
	const FRotator Turned(0.0, 135.0, 0.0);
	ABase_Trap* Old = World.Spawn<ABase_Trap>(Spikes().Level1, Where, Turned);
	Old->SetActorScale3D(FVector(2.0));
	const TWeakObjectPtr<ABase_Trap> WatchedOld(Old);

	Old->UpgradeTrap(Component);
	EXPECT_FALSE(WatchedOld.IsValid());
	TArray<ABase_Trap*> Traps = Live<ABase_Trap>();
	ASSERT_EQ(Traps.Num(), 1);
	ABase_Trap* New = Traps[0];
	EXPECT_EQ(New->GetClass(), Spikes().Level2);
	EXPECT_TRUE(New->HasActorBegunPlay());
	EXPECT_TRUE(New->GetActorLocation().Equals(Where, 1e-9));
	EXPECT_TRUE(New->GetActorRotation().Equals(Turned, 1e-9));
	EXPECT_TRUE(New->GetActorScale3D().Equals(FVector(1.0), 1e-9)) << "the class's default scale, not the old trap's";
	EXPECT_EQ(New->Level, 2);
	EXPECT_EQ(New->Price, 120);
	EXPECT_FLOAT_EQ(New->DamageOrTime, 20.0f);

	// Registered with the construction component: its visuals follow construction mode.
	Component->OnConstructionModeDisable.Broadcast();
	EXPECT_FALSE(New->BoundsMesh->IsVisible());
	EXPECT_FALSE(New->UpgradeWidget->IsVisible());
	Component->OnConstructionModeEnable.Broadcast();
	EXPECT_TRUE(New->BoundsMesh->IsVisible());
	EXPECT_FALSE(New->UpgradeWidget->IsVisible()) << "only the footprint comes back";

	// Up to the last level, where upgrading does nothing.
	New->UpgradeTrap(Component);
	Traps = Live<ABase_Trap>();
	ASSERT_EQ(Traps.Num(), 1);
	ABase_Trap* Top = Traps[0];
	EXPECT_EQ(Top->GetClass(), Spikes().Level3);
	EXPECT_EQ(Top->Price, 150);
	Top->UpgradeTrap(Component);
	ASSERT_EQ(Live<ABase_Trap>().Num(), 1);
	EXPECT_EQ(Live<ABase_Trap>()[0], Top);
	EXPECT_EQ(Top->Level, 3);
}

TEST_F(TrapTest, AnUpgradeWithoutAComponentRegistersNothing)
{
	World.Spawn<ABase_Trap>(Spikes().Level1)->UpgradeTrap(nullptr);
	ABase_Trap* New = Live<ABase_Trap>()[0];
	Component->OnConstructionModeDisable.Broadcast();
	EXPECT_TRUE(New->BoundsMesh->IsVisible());
}

TEST_F(TrapTest, TheNewTrapTakesTheLevelOfTheRowsFieldNotOfItsName)
{
	// "Level_2" says level 3: the new trap is level 3 and loads its own table's "Level_3".
	ABase_Trap* Old = SpawnWithTable(MakeTable({{TEXT("Level_2"), 3, 60, 0.0f, Spikes().Level2}}), 1);
	Old->UpgradeTrap(Component);
	ABase_Trap* New = Live<ABase_Trap>()[0];
	EXPECT_EQ(New->Level, 3);
	EXPECT_EQ(New->Price, 150);

	// A level its class's table does not have: the stats of the class's default level remain.
	ABase_Trap* Other = SpawnWithTable(MakeTable({{TEXT("Level_2"), 7, 60, 0.0f, Spikes().Level2}}), 1);
	Other->UpgradeTrap(Component);
	ABase_Trap* Odd = nullptr;
	for (ABase_Trap* Trap : Live<ABase_Trap>())
	{
		Odd = Trap != New ? Trap : Odd;
	}
	ASSERT_NE(Odd, nullptr);
	EXPECT_EQ(Odd->Level, 7);
	EXPECT_EQ(Odd->Price, 120);
}

TEST_F(TrapTest, UpgradingATurretOnASlotMovesTheSlotToTheNewTurret)
{
	ATurretSlot* Slot = World.Spawn<ATurretSlot>();
	ABase_Turret* Old = World.Spawn<ABase_Turret>(Turret1());
	Old->TurretSlot = Slot;
	Slot->PlacedTrap = Old;

	Old->UpgradeTrap(Component);
	TArray<ABase_Turret*> Turrets = Live<ABase_Turret>();
	ASSERT_EQ(Turrets.Num(), 1);
	ABase_Turret* New = Turrets[0];
	EXPECT_EQ(New->GetClass(), Turret2());
	EXPECT_EQ(New->TurretSlot, Slot);
	EXPECT_EQ(Slot->PlacedTrap, New);

	// A registered turret also shows and hides its detection area.
	Component->OnConstructionModeDisable.Broadcast();
	EXPECT_FALSE(New->Area->IsVisible());
	Component->OnConstructionModeEnable.Broadcast();
	EXPECT_TRUE(New->Area->IsVisible());
}

TEST_F(TrapTest, UpgradesThatCouldOnlyTakeTheMoneyAreRefused)
{
	constexpr int32 MaxLevel = std::numeric_limits<int32>::max();
	struct FCase
	{
		const TCHAR* What;
		UDataTable* Table;
		int32 Level;
	};
	const FCase Cases[] = {
		{TEXT("a next row without a class"), MakeTable({{TEXT("Level_1"), 1, 100}, {TEXT("Level_2"), 2, 120}}), 1},
		// Level + 1 must not wrap round to the lowest int32 level.
		{TEXT("the highest level"), MakeTable({{TEXT("Level_2147483647"), MaxLevel, 100}, {TEXT("Level_-2147483648"), 1, 5, 0.0f, Spikes().Level2}}), MaxLevel},
	};
	for (const FCase& Case : Cases)
	{
		ABase_Trap* Trap = SpawnWithTable(Case.Table, Case.Level);
		EXPECT_FALSE(Trap->CanUpgradeTrap()) << Case.What;
		Trap->UpgradeTrap(Component);
		EXPECT_FALSE(Trap->IsActorBeingDestroyed()) << Case.What;
		EXPECT_EQ(Live<ABase_Trap>().Num(), 1) << Case.What;
		Trap->Destroy();
	}
	// The price of the row is still what it says; the menu only shows it when an upgrade can happen.
	EXPECT_EQ(SpawnWithTable(Cases[0].Table, 1)->GetUpgradePrice(), 120);
	EXPECT_EQ(SpawnWithTable(Cases[1].Table, MaxLevel)->GetUpgradePrice(), 0);
}

TEST_F(TrapTest, ATurretUpgradedIntoSomethingElseFreesItsSlot)
{
	ATurretSlot* Slot = World.Spawn<ATurretSlot>();
	ABase_Turret* Old = SpawnWithTable<ABase_Turret>(MakeTable({{TEXT("Level_2"), 2, 90, 0.0f, Spikes().Level2}}), 1);
	Old->TurretSlot = Slot;
	Slot->PlacedTrap = Old;

	Old->UpgradeTrap(Component);
	EXPECT_TRUE(Old->IsActorBeingDestroyed());
	EXPECT_EQ(Slot->PlacedTrap, nullptr);
	ASSERT_EQ(Live<ABase_Trap>().Num(), 1);
	EXPECT_EQ(Live<ABase_Trap>()[0]->GetClass(), Spikes().Level2);
}
