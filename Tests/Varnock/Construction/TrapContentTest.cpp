// The game's trap content: a ground trap, a wall trap and a turret, each a family of three
// levels that upgrades all the way, with its preview, and the turret slot; their components take
// the project's collision presets.

#include "TestWorld.h"
#include "Construction/Base_Turret.h"
#include "Construction/ConstructionComponent.h"
#include "Construction/Construction_Visual.h"
#include "Construction/TurretSlot.h"
#include "Content/ContentLoader.h"
#include "Gameplay/VarnockCharacter.h"

#include <gtest/gtest.h>

namespace
{
	// Runs against the project's own Content folder rather than the test content. Play starts with
	// AVarnockCharacter as the pawn because UpgradeTrap takes the construction component that this
	// character owns.
	class TrapContentTest : public ::testing::Test
	{
	protected:
		void SetUp() override
		{
			// Set before play starts and before the first Load, so that each /Game path in these
			// tests resolves to the project's assets.
			Content::SetContentDir(FString(VARNOCK_PROJECT_DIR) / TEXT("Content"));
			World.StartPlay(nullptr, AVarnockCharacter::StaticClass());
			Component = CastChecked<AVarnockCharacter>(World.GetPawn())->GetConstructionComponent();
		}
		// The content folder is not part of the fixture and outlives it, so it is put back for
		// tests that run later in the same process.
		void TearDown() override { Content::SetContentDir(FString(VARNOCK_TEST_CONTENT_DIR)); }

		// A failed lookup is recorded with the loader's message but does not end the test; null
		// comes back, so callers assert on the result before using it.
		UClass* Load(const TCHAR* Path)
		{
			FString Error;
			UClass* Class = Content::ResolveClass(FString(Path), Error);
			EXPECT_NE(Class, nullptr) << *Error;
			return Class;
		}

		FTestWorld World;
		UConstructionComponent* Component = nullptr;
	};
}

TEST_F(TrapContentTest, EachTrapKindUpgradesThroughItsThreeLevels)
{
	struct FCase
	{
		const TCHAR* Family;
		ETrapType Type;
	};
	const FCase Cases[] = {{TEXT("SpikeTrap"), ETrapType::GroundTrap}, {TEXT("DartWall"), ETrapType::WallTrap}, {TEXT("CannonTurret"), ETrapType::Turret}};
	for (const FCase& Case : Cases)
	{
		const FString Path = FString(TEXT("/Game/Construction/BP_")) + Case.Family;
		UClass* Class = Load(*Path);
		ASSERT_NE(Class, nullptr);
		// The class default object shows the authored values before an instance has begun play or
		// loaded its stats.
		const ABase_Trap* Default = Class->GetDefaultObject<ABase_Trap>();
		EXPECT_EQ(Default->type, Case.Type) << *Path;
		ASSERT_NE(Default->PlacingVisual.Get(), nullptr) << *Path;
		ASSERT_NE(Default->TrapStatsCard, nullptr) << *Path;
		for (const TCHAR* Row : {TEXT("Level_1"), TEXT("Level_2"), TEXT("Level_3")})
		{
			EXPECT_NE(Default->TrapStatsCard->FindRow<FTrapStatsCard>(FName(Row), FString()), nullptr) << *Path << " " << Row;
		}
		EXPECT_GT(Default->GetBasePrice(), 0) << *Path;

		ABase_Trap* Trap = World.Spawn<ABase_Trap>(Class, FVector(400.0, 0.0, 0.0));
		ASSERT_NE(Trap, nullptr);
		EXPECT_EQ(Trap->SnappingBox->GetCollisionResponseToChannel(ECC_GameTraceChannel4), ECR_Block) << "the project's SnappingObject";
		if (ABase_Turret* Turret = Cast<ABase_Turret>(Trap))
		{
			EXPECT_EQ(Turret->Area->GetCollisionResponseToChannel(ECC_Pawn), ECR_Overlap) << "the project's DetectionZone";
		}
		// Next is the level expected after each step: the level 1 trap becomes 2, then 3, and the
		// loop ends with a trap that must refuse a further upgrade.
		for (int32 Next = 2; Next <= 3; ++Next)
		{
			ASSERT_TRUE(Trap->CanUpgradeTrap()) << *Path << " at " << Trap->Level;
			// Read before the upgrade, since UpgradeTrap replaces the actor and the old pointer
			// must not be used afterwards. The new trap's Price must equal this amount.
			const int32 UpgradePrice = Trap->GetUpgradePrice();
			Trap->UpgradeTrap(Component);
			TArray<ABase_Trap*> Traps = World->GetActorsOfClass<ABase_Trap>();
			ASSERT_EQ(Traps.Num(), 1) << *Path;
			// The count of one proves that the old trap is gone and makes the first entry the
			// replacement, which the next round upgrades.
			Trap = Traps[0];
			EXPECT_EQ(Trap->Level, Next) << *Path;
			EXPECT_EQ(Trap->Price, UpgradePrice) << *Path;
			EXPECT_EQ(Trap->type, Case.Type) << *Path;
		}
		EXPECT_FALSE(Trap->CanUpgradeTrap()) << *Path;
		// Clears the world for the next family, whose upgrade steps again expect exactly one trap.
		Trap->Destroy();
	}
}

TEST_F(TrapContentTest, PreviewsMeasureTheirFootprintAndTheSlotHasItsPlace)
{
	for (const TCHAR* Path : {TEXT("/Game/Construction/BP_SpikeTrap"), TEXT("/Game/Construction/BP_CannonTurret")})
	{
		UClass* Class = Load(Path);
		ASSERT_NE(Class, nullptr);
		AConstruction_Visual* Preview = World.Spawn<AConstruction_Visual>(Class->GetDefaultObject<ABase_Trap>()->PlacingVisual.Get(), FVector(0.0, 0.0, 500.0));
		ASSERT_NE(Preview, nullptr) << Path;
		// An extent is half a box's size, so a value above zero on X and Y means the preview has a
		// real footprint.
		EXPECT_GT(Preview->PreviewBounds.BoxExtent.X, 0.0) << Path;
		EXPECT_GT(Preview->PreviewBounds.BoxExtent.Y, 0.0) << Path;
		EXPECT_NE(Preview->ValidColor, Preview->InvalidColor) << Path;
	}
	UClass* SlotClass = Load(TEXT("/Game/Construction/BP_TurretSlot"));
	ASSERT_NE(SlotClass, nullptr);
	ATurretSlot* Slot = World.Spawn<ATurretSlot>(SlotClass, FVector(100.0, 100.0, 0.0));
	// The slot stands at Z 0, so a positive height means that the turret's place is above the
	// slot's origin.
	EXPECT_GT(Slot->TurretLocation->GetComponentLocation().Z, 0.0);
}

// Where the construction aim stops: a level's wall takes wall traps, while a door and the base
// stop pawns but let the aim past, so no trap hangs on them; a cannon covers its whole slot, so
// the upgrade and demolition tools meet the cannon wherever the slot is aimed at.
TEST_F(TrapContentTest, TheAimStopsOnWallsAndCannonsButPassesDoorsAndTheBase)
{
	struct FCase
	{
		const TCHAR* Path;
		ECollisionResponse Aim;
	};
	const FCase Cases[] = {
		{TEXT("/Game/Maps/BP_LevelWall"), ECR_Block},
		{TEXT("/Game/Objectives/BP_LittleDoor"), ECR_Ignore},
		{TEXT("/Game/Objectives/BP_KrobbleBase"), ECR_Ignore},
	};
	for (const FCase& Case : Cases)
	{
		UClass* Class = Load(Case.Path);
		ASSERT_NE(Class, nullptr);
		AActor* Actor = World.Spawn<AActor>(Class, FVector(0.0, 2000.0, 100.0));
		TArray<UPrimitiveComponent*> Shapes;
		Actor->GetComponents(Shapes);
		// With no shapes the loop below would check nothing and pass.
		ASSERT_FALSE(Shapes.IsEmpty()) << Case.Path;
		for (const UPrimitiveComponent* Shape : Shapes)
		{
			EXPECT_EQ(Shape->GetCollisionResponseToChannel(ECC_GameTraceChannel4), Case.Aim) << Case.Path;
			EXPECT_EQ(Shape->GetCollisionResponseToChannel(ECC_Pawn), ECR_Block) << Case.Path;
		}
	}

	// Placed well away from the three actors above, which stay in the world around Y 2000.
	ATurretSlot* Slot = World.Spawn<ATurretSlot>(Load(TEXT("/Game/Construction/BP_TurretSlot")), FVector(-2000.0, 0.0, 0.0));
	ABase_Trap* Cannon = World.Spawn<ABase_Trap>(Load(TEXT("/Game/Construction/BP_CannonTurret")), Slot->TurretLocation->GetComponentLocation());
	ASSERT_NE(Cannon, nullptr);
	FVector SlotOrigin, SlotExtent;
	// True limits the bounds to colliding components. The result is a centre and half sizes, so a
	// centre of -2000 with an extent of 50 would span -2050 to -1950.
	Slot->GetActorBounds(true, SlotOrigin, SlotExtent);
	const FBox Covered = Cannon->SnappingBox->Bounds.GetBox();
	// The cannon's box must reach at least as far as the slot on both sides of X and Y, and at the
	// top; the underside is not compared.
	EXPECT_LE(Covered.Min.X, SlotOrigin.X - SlotExtent.X);
	EXPECT_GE(Covered.Max.X, SlotOrigin.X + SlotExtent.X);
	EXPECT_LE(Covered.Min.Y, SlotOrigin.Y - SlotExtent.Y);
	EXPECT_GE(Covered.Max.Y, SlotOrigin.Y + SlotExtent.Y);
	EXPECT_GE(Covered.Max.Z, SlotOrigin.Z + SlotExtent.Z) << "and stands above it";
}
