// The reticle: a further 45 degrees counter-clockwise at every change between on and off target
// (a placeable preview, or a trap under the camera), eased at its rate; hidden while construction
// mode is off; upright with the turret brush while a turret is controlled.

#include "HudWidgetsTestSupport.h"
#include "Construction/Base_Turret.h"
#include "Construction/ConstructionComponent.h"
#include "Construction/Construction_Visual_Static.h"

using namespace HudWidgetsTest;

namespace
{
	class ReticleWidgetTest : public FHudFixture
	{
	protected:
		void SetUp() override
		{
			FHudFixture::SetUp();
			StartWithCharacter();
			Component = Character->GetConstructionComponent();
			// The test says what is under the camera; the component's own trace must not.
			Component->SetComponentTickEnabled(false);
			Reticle = Show(TEXT("/Game/UI/WBP_Reticle"));
			Image = Find<UImage>(Reticle, TEXT("ReticleImage"));
			ASSERT_NE(Image, nullptr);
		}

		void SetPreview(bool bCanBePlaced)
		{
			if (Preview == nullptr)
			{
				Preview = World.Spawn<AConstruction_Visual>(AConstruction_Visual_Static::StaticClass(), FVector(500.0, 0.0, 0.0));
				ReflectedMember<AConstruction_Visual*>(Component, TEXT("CurrentDisplayTrap")) = Preview;
				// The preview tests its own spot every tick; here the test says whether it fits.
				Preview->SetActorTickEnabled(false);
			}
			Preview->bCanBePlaced = bCanBePlaced;
		}

		void Aim(AActor* Actor) { Component->CurrentHitResult.HitObjectHandle = Actor; }

		// One frame, and the angle the reticle should then have eased to.
		void Step(float Target)
		{
			World.Tick();
			Expected = Expected + (Target - Expected) * (World.DeltaSeconds * 20.0f);
			EXPECT_FLOAT_EQ(Reticle->GetRenderTransformAngle(), Expected) << "easing toward " << Target;
		}

		UConstructionComponent* Component = nullptr;
		UUserWidget* Reticle = nullptr;
		UImage* Image = nullptr;
		AConstruction_Visual* Preview = nullptr;
		float Expected = 0.0f;
	};

	TEST_F(ReticleWidgetTest, EachChangeOfTargetTurnsAFurther45DegreesCounterClockwise)
	{
		Component->ActivateConstructionMode();
		SetPreview(false);
		Step(0.0f);
		EXPECT_EQ(Reticle->GetRenderTransformAngle(), 0.0f) << "off target: no turn";

		SetPreview(true);
		Step(-45.0f);
		EXPECT_FLOAT_EQ(Reticle->GetRenderTransformAngle(), -15.0f) << "a third of the way at 60 frames a second";
		Step(-45.0f);

		// Off target again: the same way round, never back.
		SetPreview(false);
		Step(-90.0f);
		Step(-90.0f);
		EXPECT_EQ(Image->GetVisibility(), ESlateVisibility::Visible);
		EXPECT_EQ(BrushName(Image->GetBrush()), TEXT("M_ReticleNormal"));
	}

	TEST_F(ReticleWidgetTest, ATrapUnderTheCameraCountsWithAnyToolAndADestroyedOneReadsAsNone)
	{
		Component->ActivateConstructionMode();
		Component->ChangeMode();
		ASSERT_EQ(Component->CurrentMode, EConstructionMode::Upgrade);
		ABase_Trap* Trap = World.Spawn<ABase_Trap>(ABase_Trap::StaticClass(), FVector(300.0, 0.0, 0.0));
		AActor* Ground = World.Spawn<AActor>(AActor::StaticClass(), FVector(300.0, 300.0, 0.0));

		Aim(Ground);
		Step(0.0f);
		Aim(Trap);
		Step(-45.0f);
		Aim(nullptr);
		Step(-90.0f);
		Aim(Trap);
		Step(-135.0f);
		Trap->Destroy();
		Step(-180.0f);
	}

	TEST_F(ReticleWidgetTest, WithConstructionModeOffTheReticleIsHiddenButKeepsFollowing)
	{
		ABase_Trap* Trap = World.Spawn<ABase_Trap>(ABase_Trap::StaticClass(), FVector(300.0, 0.0, 0.0));
		Aim(Trap);
		Step(-45.0f);
		EXPECT_EQ(Image->GetVisibility(), ESlateVisibility::Hidden);

		Component->ActivateConstructionMode();
		Step(-45.0f);
		EXPECT_EQ(Image->GetVisibility(), ESlateVisibility::Visible);
	}

	TEST_F(ReticleWidgetTest, OnATurretTheTurretReticleShowsUprightAndTheCharacterStartsAfresh)
	{
		ABase_Trap* Trap = World.Spawn<ABase_Trap>(ABase_Trap::StaticClass(), FVector(300.0, 0.0, 0.0));
		Aim(Trap);
		Step(-45.0f);
		ASSERT_NE(Reticle->GetRenderTransformAngle(), 0.0f);

		ABase_Turret* Turret = World.Spawn<ABase_Turret>(ABase_Turret::StaticClass(), FVector(600.0, 0.0, 0.0));
		World.GetPlayerController()->Possess(Turret);
		World.Tick();
		EXPECT_EQ(Reticle->GetRenderTransformAngle(), 0.0f);
		EXPECT_EQ(Image->GetVisibility(), ESlateVisibility::Visible) << "whether or not construction mode is on";
		EXPECT_EQ(BrushName(Image->GetBrush()), TEXT("M_ReticleTurret"));

		// Back on the character, still aiming at the trap: off target to on target is a change.
		World.GetPlayerController()->Possess(Character);
		Expected = 0.0f;
		Step(-45.0f);
		EXPECT_EQ(BrushName(Image->GetBrush()), TEXT("M_ReticleNormal"));
		EXPECT_EQ(Image->GetVisibility(), ESlateVisibility::Hidden);
	}

	TEST_F(ReticleWidgetTest, AnotherPawnLeavesTheReticleAsItWas)
	{
		ABase_Trap* Trap = World.Spawn<ABase_Trap>(ABase_Trap::StaticClass(), FVector(300.0, 0.0, 0.0));
		Aim(Trap);
		Step(-45.0f);
		const float Angle = Reticle->GetRenderTransformAngle();
		APawn* Other = World.Spawn<APawn>(APawn::StaticClass(), FVector(0.0, 600.0, 0.0));
		World.GetPlayerController()->Possess(Other);
		World.Tick(3);
		EXPECT_EQ(Reticle->GetRenderTransformAngle(), Angle);
	}
}
