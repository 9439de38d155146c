// The placement preview: its footprint and corners, and the validity it tests every frame
// (support under the corners, what is in the way, the player's money, a free turret slot), shown
// in its colours and in bCanBePlaced; the same for the static and the skeletal preview.

#include "TestWorld.h"
#include "TestShapes.h"
#include "Construction/Base_Trap.h"
#include "Construction/Construction_Visual.h"
#include "Construction/Construction_Visual_Skeletal.h"
#include "Construction/Construction_Visual_Static.h"
#include "Construction/TurretSlot.h"
#include "Engine/StaticMesh.h"
#include "Gameplay/VarnockCharacter.h"

#include <gtest/gtest.h>

#include <limits>

namespace
{
	const FLinearColor Valid(0.1f, 0.9f, 0.2f, 0.5f);
	const FLinearColor Invalid(0.8f, 0.05f, 0.1f, 0.3f);

	// A footprint of 100 x 100.
	UStaticMesh* Footprint()
	{
		static UStaticMesh* Mesh = [] {
			UStaticMesh* M = NewObject<UStaticMesh>(GetTransientPackage());
			M->AddToRoot();
			M->BoundsExtent = FVector(50.0, 50.0, 5.0);
			return M;
		}();
		return Mesh;
	}

	FVector ColorOf(const UMeshComponent* Mesh)
	{
		FVector Color(-1.0);
		Mesh->GetVectorParameterValue(FName(TEXT("Color")), Color);
		return Color;
	}

	FVector Rgb(const FLinearColor& C) { return FVector(C.R, C.G, C.B); }

	UMeshComponent* ShownMesh(AConstruction_Visual* Preview)
	{
		if (AConstruction_Visual_Static* Static = Cast<AConstruction_Visual_Static>(Preview))
		{
			return Static->Mesh;
		}
		return CastChecked<AConstruction_Visual_Skeletal>(Preview)->Mesh;
	}

	// As the construction component spawns a preview: unturned, at the spot; its blueprint gives
	// the footprint and the colours.
	AConstruction_Visual* SpawnPreview(FTestWorld& World, UClass* Class, const FVector& Where, ETrapType Type, float Price)
	{
		AConstruction_Visual* Preview = World->SpawnActorDeferred<AConstruction_Visual>(Class, FTransform(FRotator::ZeroRotator, Where));
		Preview->BoundsMesh->SetStaticMesh(Footprint());
		Preview->ValidColor = Valid;
		Preview->InvalidColor = Invalid;
		World->FinishSpawningActor(Preview);
		Preview->TrapType = Type;
		Preview->Price = Price;
		return Preview;
	}

	class PreviewTest : public ::testing::TestWithParam<UClass*>
	{
	protected:
		void SetUp() override
		{
			World.StartPlay(nullptr, AVarnockCharacter::StaticClass());
			Player = Cast<AVarnockCharacter>(World.GetPawn());
			ASSERT_NE(Player, nullptr);
			Player->SetMoney(100);
			// The floor's top is at 0 up to X = 2000; past it a step 4 below, then one 6 below.
			AddBlockingBox(World, FVector(0.0, 0.0, -50.0), FVector(2000.0, 2000.0, 50.0));
			AddBlockingBox(World, FVector(2100.0, 0.0, -54.0), FVector(100.0, 2000.0, 50.0));
			AddBlockingBox(World, FVector(2300.0, 0.0, -56.0), FVector(100.0, 2000.0, 50.0));
		}

		// Ticks once and gives whether the preview thinks its spot valid, checking that its two
		// meshes show the same answer.
		bool Judge(AConstruction_Visual* Preview)
		{
			World.Tick();
			const FLinearColor& Expected = Preview->bCanBePlaced ? Valid : Invalid;
			EXPECT_TRUE(ColorOf(ShownMesh(Preview)).Equals(Rgb(Expected), 1e-6));
			EXPECT_TRUE(ColorOf(Preview->BoundsMesh).Equals(Rgb(Expected), 1e-6));
			return Preview->bCanBePlaced;
		}

		FTestWorld World;
		AVarnockCharacter* Player = nullptr;
	};
}

TEST_P(PreviewTest, TheCornersStandAtTheFootprintsCornersAboveThePlane)
{
	AConstruction_Visual* Preview = SpawnPreview(World, GetParam(), FVector(1000.0, 0.0, 0.0), ETrapType::GroundTrap, 100.0f);
	EXPECT_TRUE(Preview->PreviewBounds.BoxExtent.Equals(FVector(50.0, 50.0, 5.0), 1e-9));
	// Turning the preview turns its corners: a quarter turn brings UpLeft (+X, +Y) to (-Y, +X).
	Preview->SetActorRotation(FRotator(0.0, 90.0, 0.0));
	TArray<USceneComponent*> Scenes;
	Preview->GetComponents(Scenes);
	for (USceneComponent* Scene : Scenes)
	{
		if (Scene->GetFName() == FName(TEXT("UpLeft")))
		{
			EXPECT_TRUE(Scene->GetRelativeLocation().Equals(FVector(50.0, 50.0, 5.0), 1e-9));
			EXPECT_TRUE(Scene->GetComponentLocation().Equals(FVector(950.0, 50.0, 5.0), 1e-9));
		}
		if (Scene->GetFName() == FName(TEXT("DownRight")))
		{
			EXPECT_TRUE(Scene->GetRelativeLocation().Equals(FVector(-50.0, -50.0, 5.0), 1e-9));
		}
	}
}

TEST_P(PreviewTest, AGroundSpotNeedsSupportUnderEveryCornerAndNothingInTheWay)
{
	struct FCase
	{
		const TCHAR* What;
		FVector Where;
		bool bValid;
	};
	const FCase Cases[] = {
		{TEXT("on the floor"), FVector(1000.0, 0.0, 0.0), true},
		{TEXT("half over a step 4 below"), FVector(2000.0, 0.0, 0.0), true},
		{TEXT("half over a step 6 below"), FVector(2200.0, 0.0, 0.0), false},
		{TEXT("one corner over the drop"), FVector(1960.0, 1960.0, 0.0), false},
		{TEXT("in the air"), FVector(1000.0, 0.0, 30.0), false},
	};
	for (const FCase& Case : Cases)
	{
		AConstruction_Visual* Preview = SpawnPreview(World, GetParam(), Case.Where, ETrapType::GroundTrap, 100.0f);
		EXPECT_EQ(Judge(Preview), Case.bValid) << Case.What;
		Preview->Destroy();
	}
}

TEST_P(PreviewTest, AnythingOverlappingOrMissingMoneyMakesTheSpotInvalid)
{
	AConstruction_Visual* Preview = SpawnPreview(World, GetParam(), FVector(1000.0, 0.0, 0.0), ETrapType::GroundTrap, 100.9f);
	EXPECT_TRUE(Judge(Preview)) << "money equal to the price, truncated";
	Preview->OverlappingActors.Add(Player);
	EXPECT_FALSE(Judge(Preview));
	Preview->OverlappingActors.Empty();
	EXPECT_TRUE(Judge(Preview));
	Player->SetMoney(99);
	EXPECT_FALSE(Judge(Preview));
	// No price can overflow the comparison.
	Player->SetMoney(std::numeric_limits<int32>::max());
	Preview->Price = 3.0e9f;
	EXPECT_FALSE(Judge(Preview));
}

TEST_P(PreviewTest, AWallPreviewProbesAlongItsOwnUpAxisIntoTheWall)
{
	// A wall whose face at X = 1450 looks along -X; the preview's up axis is turned out of it.
	AddBlockingBox(World, FVector(1500.0, 0.0, 300.0), FVector(50.0, 500.0, 300.0));
	AConstruction_Visual* Preview = SpawnPreview(World, GetParam(), FVector(1450.0, 0.0, 300.0), ETrapType::WallTrap, 50.0f);
	EXPECT_FALSE(Judge(Preview)) << "unturned, it probes down into the air";
	Preview->SetActorRotation(FRotator(90.0, 0.0, 0.0));
	ASSERT_TRUE(Preview->GetActorUpVector().Equals(FVector(-1.0, 0.0, 0.0), 1e-9));
	EXPECT_TRUE(Judge(Preview));
}

TEST_P(PreviewTest, ATurretNeedsAFreeSlotAndTheMoneyButNoGround)
{
	ATurretSlot* Slot = World.Spawn<ATurretSlot>(ATurretSlot::StaticClass(), FVector(500.0, 500.0, 0.0));
	AConstruction_Visual* Preview = SpawnPreview(World, GetParam(), FVector(500.0, 500.0, 400.0), ETrapType::Turret, 100.0f);
	EXPECT_FALSE(Judge(Preview)) << "no slot";
	Preview->TurretSlot = Slot;
	EXPECT_TRUE(Judge(Preview));
	Slot->PlacedTrap = World.Spawn<ABase_Trap>();
	EXPECT_FALSE(Judge(Preview)) << "slot taken";
	Slot->PlacedTrap = nullptr;
	Player->SetMoney(99);
	EXPECT_FALSE(Judge(Preview));
}

INSTANTIATE_TEST_SUITE_P(StaticAndSkeletal, PreviewTest,
	::testing::Values(AConstruction_Visual_Static::StaticClass(), AConstruction_Visual_Skeletal::StaticClass()),
	[](const ::testing::TestParamInfo<UClass*>& Info) { return std::string(TCHAR_TO_UTF8(*Info.param->GetName())); });

TEST(PreviewWithoutPlayer, NoSpotIsValidWithoutThePlayersCharacter)
{
	FTestWorld World;
	World.StartPlay();
	ASSERT_EQ(Cast<AVarnockCharacter>(World.GetPawn()), nullptr);
	AddBlockingBox(World, FVector(0.0, 0.0, -50.0), FVector(2000.0, 2000.0, 50.0));
	AConstruction_Visual* Preview = SpawnPreview(World, AConstruction_Visual_Static::StaticClass(), FVector(1000.0, 0.0, 0.0), ETrapType::GroundTrap, 0.0f);
	World.Tick();
	EXPECT_FALSE(Preview->bCanBePlaced);
	EXPECT_EQ(Preview->Player, nullptr);
}

TEST(PreviewBaseClass, ThePlainPreviewNeverTestsItsSpot)
{
	FTestWorld World;
	World.StartPlay(nullptr, AVarnockCharacter::StaticClass());
	AConstruction_Visual* Preview = SpawnPreview(World, AConstruction_Visual::StaticClass(), FVector(0.0, 0.0, 5000.0), ETrapType::GroundTrap, 1.0e6f);
	World.Tick(3);
	EXPECT_TRUE(Preview->bCanBePlaced);
	FVector Unused;
	EXPECT_FALSE(Preview->BoundsMesh->GetVectorParameterValue(FName(TEXT("Color")), Unused));
}
