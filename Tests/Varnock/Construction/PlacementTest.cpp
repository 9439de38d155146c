// Placing the preview from the camera's trace: ground traps on level ground snapped to the grid
// or beside another ground trap, wall traps on walls that face along an axis, turrets on a turret
// slot's spot; and, with the upgrade and demolition tools, the highlight of the trap under the
// camera.

#include "PlacementFixture.h"

#include <gtest/gtest.h>

using namespace PlacementSupport;

namespace
{
	class PlacementTest : public FPlacementFixture
	{
	protected:
		// Aims, then lets the component trace and place the preview.
		AConstruction_Visual* PreviewAfterAiming(const FVector& From, const FVector& To)
		{
			Aim(From, To);
			World.Tick();
			return Preview();
		}

		// A wall 100 thick whose face, centred on Face, looks along Normal (horizontal).
		AActor* AddWall(const FVector& Face, const FVector& Normal)
		{
			AActor* Wall = AddBlockingBox(World, Face - Normal * 50.0, FVector(50.0, 400.0, 400.0));
			Wall->SetActorRotation(FRotationMatrix::MakeFromX(Normal).Rotator());
			return Wall;
		}
	};
}

TEST_F(PlacementTest, AGroundPreviewSnapsToTheNearestGridPointHalfwayGoingUp)
{
	// A platform whose top is at 12.
	AddBlockingBox(World, FVector(0.0, 0.0, -38.0), FVector(500.0, 500.0, 50.0));
	Equip(SpikeTrap);
	struct FCase
	{
		float Grid;
		FVector Hit;
		FVector Expected;
	};
	const FCase Cases[] = {
		{50.0f, FVector(74.9, -25.0, 12.0), FVector(50.0, 0.0, 12.0)},
		{50.0f, FVector(75.0, -25.1, 12.0), FVector(100.0, -50.0, 12.0)},
		{50.0f, FVector(-74.9, 124.9, 12.0), FVector(-50.0, 100.0, 12.0)},
		{0.0f, FVector(74.9, -25.1, 12.0), FVector(74.9, -25.1, 12.0)},
	};
	for (const FCase& Case : Cases)
	{
		ReflectedMember<float>(Component, TEXT("GridSize")) = Case.Grid;
		AimDown(Case.Hit);
		World.Tick();
		ASSERT_NE(Preview(), nullptr) << *Case.Hit.ToString();
		EXPECT_TRUE(Preview()->GetActorLocation().Equals(Case.Expected, 1e-6)) << *Case.Hit.ToString() << " grid " << Case.Grid << " at "
																			<< *Preview()->GetActorLocation().ToString();
	}
	// The preview knows its rule and its trap's purchase price.
	EXPECT_EQ(Preview()->TrapType, ETrapType::GroundTrap);
	EXPECT_EQ(Preview()->Price, 100.0f);
}

TEST_F(PlacementTest, TheSamePreviewIsMovedFrameToFrameAndOneThatFailsIsGoneWithoutATrace)
{
	Equip(SpikeTrap);
	AActor* Pond = AddBlockingBox(World, FVector(1500.0, 0.0, -40.0), FVector(200.0, 200.0, 50.0));
	Pond->Tags.Add(FName(TEXT("Water")));

	AimDown(FVector(300.0, 0.0, 0.0));
	World.Tick();
	const TWeakObjectPtr<AConstruction_Visual> First(Preview());
	ASSERT_TRUE(First.IsValid());
	AimDown(FVector(500.0, 200.0, 0.0));
	World.Tick();
	EXPECT_EQ(Preview(), First.Get()) << "moved, not spawned again";
	EXPECT_TRUE(Preview()->GetActorLocation().Equals(FVector(500.0, 200.0, 0.0), 1e-6));

	// Over water a preview is spawned and removed every frame; none is left behind.
	AimDown(FVector(1500.0, 0.0, 10.0));
	for (int32 Frame = 0; Frame < 50; ++Frame)
	{
		World.Tick();
		EXPECT_EQ(Preview(), nullptr);
	}
	EXPECT_EQ(PreviewObjects(), 0);
}

TEST_F(PlacementTest, GroundTrapsNeedPerfectlyLevelGroundTurretsToleranceShowsThemInvalid)
{
	// A floor turned so that its normal's Z is 0.9999.
	AActor* Slope = AddBlockingBox(World, FVector(1000.0, 0.0, 0.0), FVector(200.0, 200.0, 50.0));
	Slope->SetActorRotation(FRotator(FMath::RadiansToDegrees(FMath::Acos(0.9999)), 0.0, 0.0));
	Equip(SpikeTrap);
	AimDown(FVector(1000.0, 20.0, 50.0));
	World.Tick();
	ASSERT_NEAR(Component->CurrentHitResult.ImpactNormal.Z, 0.9999, 1e-9);
	EXPECT_EQ(Preview(), nullptr);

	Component->DeactivateConstructionMode();
	Equip(CannonTurret);
	World.Tick(2);
	ASSERT_NE(Preview(), nullptr);
	const FVector Hit = Component->CurrentHitResult.Location;
	EXPECT_TRUE(Preview()->GetActorLocation().Equals(FVector(FMath::Floor(Hit.X / 50.0 + 0.5) * 50.0, 0.0, Hit.Z), 1e-9));
	EXPECT_EQ(Preview()->TurretSlot, nullptr);
	EXPECT_FALSE(Preview()->bCanBePlaced) << "no turret without a slot";
}

TEST_F(PlacementTest, AGroundTrapGoesBesideAPlacedOneOnTheSideTheCameraSees)
{
	Equip(SpikeTrap);
	// Footprints of 100 x 100 both: the preview stands 1.01 times both half sizes away.
	ABase_Trap* Placed = Build(SpikeTrap, FVector(600.0, 400.0, 10.0));
	struct FCase
	{
		FVector From;
		FVector Expected;
	};
	const FCase Cases[] = {
		{FVector(300.0, 400.0, 10.0), FVector(499.0, 400.0, 10.0)},
		{FVector(900.0, 400.0, 10.0), FVector(701.0, 400.0, 10.0)},
		{FVector(600.0, 100.0, 10.0), FVector(600.0, 299.0, 10.0)},
		{FVector(600.0, 700.0, 10.0), FVector(600.0, 501.0, 10.0)},
	};
	for (const FCase& Case : Cases)
	{
		AConstruction_Visual* Shown = PreviewAfterAiming(Case.From, FVector(600.0, 400.0, 10.0));
		ASSERT_EQ(Component->CurrentHitResult.GetActor(), Placed);
		ASSERT_NE(Shown, nullptr) << *Case.From.ToString();
		EXPECT_TRUE(Shown->GetActorLocation().Equals(Case.Expected, 1e-6)) << *Case.From.ToString() << " at " << *Shown->GetActorLocation().ToString();
	}

	// Not from above, and not beside a wall trap or a turret.
	EXPECT_EQ(PreviewAfterAiming(FVector(600.0, 400.0, 300.0), FVector(600.0, 400.0, 0.0)), nullptr) << "the top";
	Placed->Destroy();
	Build(DartWall, FVector(600.0, 400.0, 10.0));
	EXPECT_EQ(PreviewAfterAiming(FVector(300.0, 400.0, 10.0), FVector(600.0, 400.0, 10.0)), nullptr) << "a wall trap";
	Build(CannonTurret, FVector(600.0, 1400.0, 10.0));
	EXPECT_EQ(PreviewAfterAiming(FVector(300.0, 1400.0, 10.0), FVector(600.0, 1400.0, 10.0)), nullptr) << "a turret";
}

TEST_F(PlacementTest, AWallPreviewFacesOutOfWallsAlongAnAxisSnappedInTheWallsPlane)
{
	Equip(DartWall);
	AddWall(FVector(800.0, 0.0, 200.0), FVector(-1.0, 0.0, 0.0));
	AddWall(FVector(0.0, 800.0, 200.0), FVector(0.0, -1.0, 0.0));
	AddWall(FVector(-800.0, 0.0, 200.0), FVector(0.7071067811865476, 0.7071067811865476, 0.0));

	// Along X: X stays, Y and Z snap.
	AConstruction_Visual* Shown = PreviewAfterAiming(FVector(300.0, 30.0, 180.0), FVector(800.0, 30.0, 180.0));
	ASSERT_NE(Shown, nullptr);
	EXPECT_TRUE(Shown->GetActorLocation().Equals(FVector(800.0, 50.0, 200.0), 1e-6)) << *Shown->GetActorLocation().ToString();
	EXPECT_TRUE(Shown->GetActorUpVector().Equals(FVector(-1.0, 0.0, 0.0), 1e-9));

	// Along Y: X and Z snap, Y stays.
	Shown = PreviewAfterAiming(FVector(-30.0, 300.0, 230.0), FVector(-30.0, 800.0, 230.0));
	ASSERT_NE(Shown, nullptr);
	EXPECT_TRUE(Shown->GetActorLocation().Equals(FVector(-50.0, 800.0, 250.0), 1e-6)) << *Shown->GetActorLocation().ToString();
	EXPECT_TRUE(Shown->GetActorUpVector().Equals(FVector(0.0, -1.0, 0.0), 1e-9));

	// At 45 degrees, or on the floor: no preview.
	EXPECT_EQ(PreviewAfterAiming(FVector(-300.0, 300.0, 200.0), FVector(-800.0, -200.0, 200.0)), nullptr) << "a wall at 45 degrees";
	EXPECT_EQ(PreviewAfterAiming(FVector(300.0, 0.0, 300.0), FVector(300.0, 0.0, 0.0)), nullptr) << "the floor";
}

TEST_F(PlacementTest, OverAPlacedWallTrapThePreviewHoldsStillAndTurnsToTheFaceSeen)
{
	Equip(DartWall);
	AddWall(FVector(800.0, 0.0, 200.0), FVector(-1.0, 0.0, 0.0));
	AConstruction_Visual* Shown = PreviewAfterAiming(FVector(300.0, 0.0, 200.0), FVector(800.0, 0.0, 200.0));
	ASSERT_NE(Shown, nullptr);
	const FVector Held = Shown->GetActorLocation();
	// A dart wall on the wall beside it, its thin side looking along -Y.
	ABase_Trap* Darts = Build(DartWall, FVector(780.0, 400.0, 200.0));
	Darts->SetActorRotation(FRotationMatrix::MakeFromZ(FVector(0.0, -1.0, 0.0)).Rotator());

	Shown = PreviewAfterAiming(FVector(780.0, 0.0, 200.0), FVector(780.0, 400.0, 200.0));
	ASSERT_EQ(Component->CurrentHitResult.GetActor(), Darts);
	ASSERT_NE(Shown, nullptr);
	EXPECT_TRUE(Shown->GetActorLocation().Equals(Held, 1e-9));
	EXPECT_TRUE(Shown->GetActorUpVector().Equals(FVector(0.0, -1.0, 0.0), 1e-9));
}

TEST_F(PlacementTest, ATurretSlotTaggedAsATrapIsJudgedAsAWallByAWallTrap)
{
	Equip(DartWall);
	// The slot's box is 150 x 150 x 50 on the floor; its side looks along -X at X = 525.
	ATurretSlot* Slot = World.Spawn<ATurretSlot>(LoadClass(TurretSlotClass), FVector(600.0, 0.0, 25.0));
	Slot->Tags.Add(FName(TEXT("Trap")));
	AConstruction_Visual* Shown = PreviewAfterAiming(FVector(200.0, 10.0, 30.0), FVector(600.0, 10.0, 30.0));
	ASSERT_EQ(Component->CurrentHitResult.GetActor(), Slot);
	ASSERT_NE(Shown, nullptr);
	EXPECT_TRUE(Shown->GetActorLocation().Equals(FVector(525.0, 0.0, 50.0), 1e-6)) << *Shown->GetActorLocation().ToString();

	// A ground trap takes it for a trap of the wrong kind.
	Component->DeactivateConstructionMode();
	Equip(SpikeTrap);
	EXPECT_EQ(PreviewAfterAiming(FVector(200.0, 10.0, 30.0), FVector(600.0, 10.0, 30.0)), nullptr);
}

TEST_F(PlacementTest, ATurretStandsOnTheSlotsSpotUnsnappedWhateverItsTags)
{
	Player->SetMoney(250);
	Equip(CannonTurret);
	ATurretSlot* Slot = World.Spawn<ATurretSlot>(LoadClass(TurretSlotClass), FVector(613.0, 317.0, 25.0));
	for (int32 Tagged = 0; Tagged < 2; ++Tagged)
	{
		AimDown(FVector(620.0, 310.0, 50.0));
		World.Tick(2);
		ASSERT_NE(Preview(), nullptr);
		EXPECT_EQ(Preview()->TurretSlot, Slot);
		EXPECT_TRUE(Preview()->GetActorLocation().Equals(FVector(613.0, 317.0, 50.0), 1e-9)) << *Preview()->GetActorLocation().ToString();
		EXPECT_TRUE(Preview()->bCanBePlaced);
		Slot->Tags.Add(FName(TEXT("Trap")));
	}

	// Beside the slot: on the grid, without a slot.
	AimDown(FVector(910.0, 310.0, 0.0));
	World.Tick(2);
	ASSERT_NE(Preview(), nullptr);
	EXPECT_EQ(Preview()->TurretSlot, nullptr);
	EXPECT_TRUE(Preview()->GetActorLocation().Equals(FVector(900.0, 300.0, 0.0), 1e-6));
	EXPECT_FALSE(Preview()->bCanBePlaced);
}

TEST_F(PlacementTest, ASlotWithoutItsSpotOrATurretWithoutAPreviewShowsNothing)
{
	Equip(CannonTurret);
	ATurretSlot* Slot = World.Spawn<ATurretSlot>(LoadClass(TurretSlotClass), FVector(600.0, 0.0, 25.0));
	Slot->TurretLocation->DestroyComponent();
	AimDown(FVector(600.0, 0.0, 50.0));
	World.Tick();
	EXPECT_EQ(Preview(), nullptr);

	// A turret class whose preview is not set says so to the developer.
	static UClass* const Bare = [] {
		UClass* Class = Blueprint::CreateClass(ABase_Turret::StaticClass(), TEXT("/Temp/Placement/BP_TurretWithoutPreview"));
		Blueprint::AddConstructionStep(Class, [](UObject* Object) { static_cast<ABase_Trap*>(Object)->type = ETrapType::Turret; });
		return Class;
	}();
	Component->EquippedTrapList = {Bare};
	World.Tick();
	EXPECT_EQ(Preview(), nullptr);
	bool bSaid = false;
	for (const FScreenMessage& Message : GEngine->ScreenMessages)
	{
		bSaid |= Message.Message == TEXT("Current Selected Trap Visual is not Set") && Message.Key == 10;
	}
	EXPECT_TRUE(bSaid);
}

TEST_F(PlacementTest, NothingSelectedNothingEquippedOrTheSkyShowNoPreview)
{
	Equip(SpikeTrap);
	AimDown(FVector(300.0, 0.0, 0.0));
	World.Tick();
	ASSERT_NE(Preview(), nullptr);

	// The sky.
	Aim(FVector(300.0, 0.0, 100.0), FVector(300.0, 0.0, 500.0));
	World.Tick();
	EXPECT_EQ(Preview(), nullptr);

	// An index past the list, or an empty entry.
	AimDown(FVector(300.0, 0.0, 0.0));
	for (int64 Index : {int64(1) << 32, int64(-1)})
	{
		World.Tick();
		ASSERT_NE(Preview(), nullptr);
		Component->CurrentTrapIndex = Index;
		World.Tick();
		EXPECT_EQ(Preview(), nullptr) << Index;
		Component->CurrentTrapIndex = 0;
	}
	Component->EquippedTrapList = {nullptr};
	World.Tick();
	EXPECT_EQ(Preview(), nullptr);

	// With nothing equipped the last hit stays and the developer is told.
	const FHitResult Before = Component->CurrentHitResult;
	Component->EquippedTrapList.Empty();
	Aim(FVector(300.0, 0.0, 100.0), FVector(300.0, 0.0, 500.0));
	World.Tick();
	EXPECT_EQ(Component->CurrentHitResult.GetActor(), Before.GetActor());
	EXPECT_EQ(Component->CurrentHitResult.Location, Before.Location);
	ASSERT_FALSE(GEngine->ScreenMessages.IsEmpty());
	EXPECT_EQ(GEngine->ScreenMessages.Last().Message, TEXT("No traps equipped"));
}

TEST_F(PlacementTest, TheDemolitionAndUpgradeToolsLightTheTrapUnderTheCamera)
{
	Equip(SpikeTrap);
	ABase_Trap* A = Build(SpikeTrap, FVector(400.0, 0.0, 10.0));
	ABase_Trap* B = Build(SpikeTrap, FVector(400.0, 400.0, 10.0));
	Component->ChangeMode();
	Component->ChangeMode();
	ASSERT_EQ(Component->CurrentMode, EConstructionMode::Demolition);

	AimDown(FVector(400.0, 0.0, 0.0));
	World.Tick();
	EXPECT_TRUE(ColorOf(A->BoundsMesh).Equals(DemolitionRed, 1e-4));
	AimDown(FVector(400.0, 400.0, 0.0));
	World.Tick();
	EXPECT_TRUE(ColorOf(A->BoundsMesh).Equals(TrapBlue, 1e-4)) << *ColorOf(A->BoundsMesh).ToString();
	EXPECT_TRUE(ColorOf(B->BoundsMesh).Equals(DemolitionRed, 1e-4));
	EXPECT_EQ(Preview(), nullptr);
	// The sky leaves the highlight; the floor takes it away.
	Aim(FVector(400.0, 400.0, 100.0), FVector(400.0, 400.0, 500.0));
	World.Tick();
	EXPECT_TRUE(ColorOf(B->BoundsMesh).Equals(DemolitionRed, 1e-4));
	AimDown(FVector(1000.0, 400.0, 0.0));
	World.Tick();
	EXPECT_TRUE(ColorOf(B->BoundsMesh).Equals(TrapBlue, 1e-4));

	// The upgrade tool lights in green and shows the upgrade widget, hidden again after.
	Component->ChangeMode();
	Component->ChangeMode();
	ASSERT_EQ(Component->CurrentMode, EConstructionMode::Upgrade);
	A->UpgradeWidget->SetVisibility(false);
	AimDown(FVector(400.0, 0.0, 0.0));
	World.Tick();
	EXPECT_TRUE(ColorOf(A->BoundsMesh).Equals(UpgradeGreen, 1e-4)) << *ColorOf(A->BoundsMesh).ToString();
	EXPECT_TRUE(A->UpgradeWidget->IsVisible());
	AimDown(FVector(1000.0, 400.0, 0.0));
	World.Tick();
	EXPECT_FALSE(A->UpgradeWidget->IsVisible());

	// A lit trap that goes (demolished, upgraded) is no trap to restore.
	AimDown(FVector(400.0, 0.0, 0.0));
	World.Tick();
	ASSERT_EQ(LastHitTrap(), A);
	A->Destroy();
	World.Tick(2);
	EXPECT_EQ(LastHitTrap(), nullptr);
}
