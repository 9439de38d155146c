/*
 * Places a minimap sprite actor at height 1000 and checks that its arrow and cone sprites follow
 * whichever pawn the controller possesses. The sprites take the pawn's X and Y but keep their own
 * height, pitch and roll. The arrow's yaw is the pawn's plus 90 degrees, and the cone's is the
 * camera's plus 90. The fixture places the actors before play starts and tilts the sprites after
 * it, and each test then moves or possesses a pawn and ticks twice before reading the result.
 */
#include "Gameplay/PlayerMinimapSprites.h"
#include "GameFramework/Character.h"
#include "TestWorld.h"

#include <gtest/gtest.h>

namespace
{
	class MinimapTest : public ::testing::Test
	{
	protected:
		void SetUp() override
		{
			Sprites = World.Place<APlayerMinimapSprites>(APlayerMinimapSprites::StaticClass(), FVector(0.0, 0.0, 1000.0));
			Turret = World.Place<APawn>();
			// A plain APawn comes without a root component, and without one it could hold neither
			// the location nor the yaw set below.
			USceneComponent* TurretRoot = NewObject<USceneComponent>(Turret);
			Turret->SetRootComponent(TurretRoot);
			TurretRoot->SetWorldLocationAndRotation(FVector(-40.0, 70.0, 0.0), FRotator(0.0, -60.0, 0.0));
			World.StartPlay(nullptr, ACharacter::StaticClass());
			PC = World.GetPlayerController();
			Arrow = Sprite(TEXT("ArrowSprite"));
			Cone = Sprite(TEXT("VisionConeSprite"));
			// Content's tilt of the flat sprites, which the sprites keep.
			Arrow->SetWorldRotation(FRotator(10.0, 0.0, 5.0));
			Cone->SetWorldRotation(FRotator(-10.0, 0.0, -5.0));
			// Lifts the cone 20 above its parent, which is why it is expected at height 1020 and
			// the arrow at 1000.
			Cone->SetRelativeLocation(FVector(0.0, 0.0, 20.0));
		}

		// Finds a component of the sprite actor by object name. The result is null when the name
		// is absent or belongs to a component that is no paper sprite.
		UPaperSpriteComponent* Sprite(const TCHAR* Name)
		{
			for (UActorComponent* C : Sprites->GetComponentsList())
			{
				if (C->GetName() == Name)
				{
					return Cast<UPaperSpriteComponent>(C);
				}
			}
			return nullptr;
		}

		FTestWorld World;
		APlayerMinimapSprites* Sprites = nullptr;
		APawn* Turret = nullptr;
		APlayerController* PC = nullptr;
		UPaperSpriteComponent* Arrow = nullptr;
		UPaperSpriteComponent* Cone = nullptr;
	};

	TEST_F(MinimapTest, SpritesStandOverThePawnAndTurnWithItAndTheCamera)
	{
		ASSERT_NE(Arrow, nullptr);
		ASSERT_NE(Cone, nullptr);
		EXPECT_EQ(Sprites->GetRootComponent()->GetName(), TEXT("Root :"));
		EXPECT_EQ(Arrow->GetAttachParent(), Sprites->GetRootComponent());

		APawn* Player = World.GetPawn();
		Player->SetActorLocationAndRotation(FVector(100.0, 200.0, 50.0), FRotator(0.0, 30.0, 0.0));
		PC->SetControlRotation(FRotator(-10.0, 45.0, 0.0));
		World.Tick(2); // the camera's view is read in the frame after it is taken

		// The pawn's own height of 50 must not show up in either sprite.
		EXPECT_TRUE(Arrow->GetComponentLocation().Equals(FVector(100.0, 200.0, 1000.0), 1e-6)) << *Arrow->GetComponentLocation().ToString();
		EXPECT_TRUE(Cone->GetComponentLocation().Equals(FVector(100.0, 200.0, 1020.0), 1e-6)) << *Cone->GetComponentLocation().ToString();
		EXPECT_TRUE(Arrow->GetComponentRotation().Equals(FRotator(10.0, 120.0, 5.0), 1e-6)) << *Arrow->GetComponentRotation().ToString();
		EXPECT_TRUE(Cone->GetComponentRotation().Equals(FRotator(-10.0, 135.0, -5.0), 1e-6)) << *Cone->GetComponentRotation().ToString();
		EXPECT_TRUE(Arrow->IsVisible());
	}

	TEST_F(MinimapTest, TheArrowHidesWhileThePlayerSteersSomethingElse)
	{
		APawn* Player = World.GetPawn();
		PC->Possess(Turret);
		PC->SetControlRotation(FRotator(0.0, 10.0, 0.0));
		World.Tick(2);
		EXPECT_FALSE(Arrow->IsVisible());
		EXPECT_TRUE(Arrow->GetComponentLocation().Equals(FVector(-40.0, 70.0, 1000.0), 1e-6)) << "both follow the turret";
		// The turret's yaw of -60 plus 90 gives 30, and the control yaw of 10 plus 90 gives 100.
		EXPECT_NEAR(Arrow->GetComponentRotation().Yaw, 30.0, 1e-6);
		EXPECT_NEAR(Cone->GetComponentRotation().Yaw, 100.0, 1e-6);

		PC->Possess(Player);
		World.Tick(2);
		EXPECT_TRUE(Arrow->IsVisible());
	}

	TEST(Minimap, WithoutAPlayerTheSpritesStayPut)
	{
		FTestWorld World;
		APlayerMinimapSprites* Sprites = World.Place<APlayerMinimapSprites>(APlayerMinimapSprites::StaticClass(), FVector(5.0, 6.0, 7.0));
		World->BeginPlay();
		World.Tick(2);
		EXPECT_EQ(Sprites->GetRootComponent()->GetAttachChildren()[0]->GetComponentLocation(), FVector(5.0, 6.0, 7.0));
	}
}
