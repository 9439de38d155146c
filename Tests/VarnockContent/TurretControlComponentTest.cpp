// Taking control of a cannon turret and giving it back: the control key near a turret moves the
// view to it and hands it to the player, the look keys turn it, the fire key shoots what it aims
// at once per reload, and the control key again brings the player back to the character.

#include <gtest/gtest.h>

#include "TestShapes.h"
#include "TestWorld.h"
#include "Construction/Base_Turret.h"
#include "Construction/ConstructionComponent.h"
#include "Content/ContentLoader.h"
#include "GameFramework/PlayerInput.h"
#include "EnhancedInputSubsystems.h"
#include "InputMappingContext.h"
#include "Engine/LocalPlayer.h"
#include "Gameplay/Enemy.h"
#include "Gameplay/VarnockCharacter.h"
#include "UObject/BlueprintClass.h"
#include "ContentClass.h"

namespace
{
	int32 Health(AActor* Actor)
	{
		return FMath::RoundToInt(IDamageable::Execute_GetHPNormalized(Actor) * float(IDamageable::Execute_GetHPMax(Actor)));
	}

	// The game's hero at the origin on a floor, in the game's own game mode.
	class TurretControlTest : public ::testing::Test
	{
	protected:
		void SetUp() override
		{
			Content::SetContentDir(FString(VARNOCK_PROJECT_DIR) / TEXT("Content"));
			AddBlockingBox(W, FVector(0, 0, -50), FVector(4000, 4000, 50));
			PlaceMore();
			W.StartPlay(ClassAt(TEXT("/Game/Gameplay/BP_VarnockGameMode")), ClassAt(TEXT("/Game/Characters/Blueprint/BP_ThirdPersonCharacter")));
			Controller = W.GetPlayerController();
			Hero = Cast<AVarnockCharacter>(W.GetPawn());
			ASSERT_NE(Hero, nullptr);
			W.Tick(2);
		}

		void TearDown() override { Content::SetContentDir(FString(VARNOCK_TEST_CONTENT_DIR)); }

		// Actors a test adds to the level, placed before play begins.
		virtual void PlaceMore() {}

		ABase_Turret* Turret(const FVector& Location)
		{
			ABase_Turret* Built = W.Spawn<ABase_Turret>(ClassAt(TEXT("/Game/Construction/BP_CannonTurret")), Location);
			EXPECT_NE(Built, nullptr);
			return Built;
		}

		void Tap(const FKey& Key)
		{
			Controller->InputKey(FInputKeyParams(Key, IE_Pressed));
			Controller->InputKey(FInputKeyParams(Key, IE_Released));
			W.Tick();
		}

		bool HeroShown() const { return Hero->GetMesh()->IsVisible(); }

		FTestWorld W;
		APlayerController* Controller = nullptr;
		AVarnockCharacter* Hero = nullptr;
	};

	TEST_F(TurretControlTest, ThePlayerTakesATurretAimsFiresAndComesBack)
	{
		ABase_Turret* Cannon = Turret(FVector(200, 0, 0));
		AEnemy* Ahead = W.Spawn<AEnemy>(AEnemy::StaticClass(), FVector(700, 0, 88));
		AEnemy* Aside = W.Spawn<AEnemy>(AEnemy::StaticClass(), FVector(200, 600, 88));
		const int32 Full = Health(Ahead);
		UConstructionComponent* Construction = Hero->GetConstructionComponent();
		Construction->ActivateConstructionMode();
		ASSERT_TRUE(Construction->bIsConstructionModeActive);

		// The view moves to the turret; the player has it once the move is over.
		Tap(EKeys::E);
		EXPECT_EQ(Controller->GetViewTarget(), Cannon);
		EXPECT_EQ(Controller->GetPawn(), Hero) << "not before the camera arrives";
		EXPECT_TRUE(Controller->IsMoveInputIgnored());
		EXPECT_FALSE(Construction->bIsConstructionModeActive) << "construction put away";
		EXPECT_FALSE(HeroShown());
		W.AdvanceSeconds(1.0);
		ASSERT_EQ(Controller->GetPawn(), Cannon);
		EXPECT_FALSE(Controller->IsMoveInputIgnored());

		// Fire: the enemy in the line of sight, once per reload (1.5 s at level 1).
		Tap(EKeys::LeftMouseButton);
		EXPECT_EQ(Health(Ahead), Full - 35);
		EXPECT_EQ(Health(Aside), Full);
		Tap(EKeys::LeftMouseButton);
		EXPECT_EQ(Health(Ahead), Full - 35) << "still reloading";

		// Looking turns the turret; it does not fire by itself meanwhile.
		Controller->InputKey(FInputKeyParams(EKeys::Mouse2D, IE_Axis, FVector(90.0, 0.0, 0.0)));
		W.Tick();
		EXPECT_NEAR(Cannon->GetActorRotation().Yaw, 90.0, 1e-6);
		W.AdvanceSeconds(3.0);
		EXPECT_EQ(Health(Ahead), Full - 35);
		Tap(EKeys::LeftMouseButton);
		EXPECT_EQ(Health(Aside), Full - 35);
		EXPECT_EQ(Health(Ahead), Full - 35);

		// Back to the character the same way.
		Tap(EKeys::E);
		EXPECT_EQ(Controller->GetViewTarget(), Hero);
		EXPECT_TRUE(HeroShown());
		W.AdvanceSeconds(1.0);
		EXPECT_EQ(Controller->GetPawn(), Hero);
		EXPECT_FALSE(Controller->IsMoveInputIgnored());
		Tap(EKeys::LeftMouseButton);
		EXPECT_EQ(Health(Aside), Full - 35) << "the turret's fire key is the character's again";
	}

	TEST_F(TurretControlTest, TheKeyTakesTheNearestTurretInReachOnly)
	{
		struct FCase
		{
			TArray<FVector> Turrets;
			int32 Taken; // index into Turrets, or -1
		};
		const FCase Cases[] = {
			{{FVector(280, 0, 0), FVector(0, 250, 0)}, 1},
			{{FVector(0, -290, 0)}, 0},
			{{FVector(400, 0, 0), FVector(0, -350, 0)}, -1},
		};
		for (const FCase& Case : Cases)
		{
			TArray<ABase_Turret*> Built;
			for (const FVector& At : Case.Turrets)
			{
				Built.Add(Turret(At));
			}
			Tap(EKeys::E);
			W.AdvanceSeconds(1.0);
			APawn* Expected = Case.Taken >= 0 ? static_cast<APawn*>(Built[Case.Taken]) : Hero;
			EXPECT_EQ(Controller->GetPawn(), Expected) << "case " << (&Case - Cases);
			if (Controller->GetPawn() != Hero)
			{
				Tap(EKeys::E);
				W.AdvanceSeconds(1.0);
				ASSERT_EQ(Controller->GetPawn(), Hero);
			}
			for (ABase_Turret* Each : Built)
			{
				Each->Destroy();
			}
		}
	}

	// A cutscene turns the player's input off: the turret keys, which reach the turret whatever
	// the controller's state, do nothing then.
	TEST_F(TurretControlTest, NoTurretIsTakenWhileThePlayersInputIsOff)
	{
		Turret(FVector(200, 0, 0));
		Controller->DisableInput(nullptr);
		Tap(EKeys::E);
		W.AdvanceSeconds(1.0);
		EXPECT_EQ(Controller->GetPawn(), Hero);
		EXPECT_TRUE(HeroShown());
		Controller->EnableInput(nullptr);
		Tap(EKeys::E);
		W.AdvanceSeconds(1.0);
		EXPECT_NE(Controller->GetPawn(), Hero);
	}

	// The turret keys are the level's: a demolished turret leaves them to the others, the last
	// one takes them along, and the end of the level takes them away from the player, whose
	// contexts outlive it.
	TEST_F(TurretControlTest, TheTurretKeysStayWhileTurretsGoAndLeaveWithTheLevel)
	{
		const UInputMappingContext* Keys = LoadObject<UInputMappingContext>(nullptr, TEXT("/Game/Input/IMC_TurretControl"));
		UEnhancedInputLocalPlayerSubsystem* Inputs = ULocalPlayer::GetSubsystem<UEnhancedInputLocalPlayerSubsystem>(Controller->GetLocalPlayer());
		ASSERT_NE(Keys, nullptr);
		ASSERT_NE(Inputs, nullptr);
		EXPECT_FALSE(Inputs->HasMappingContext(Keys)) << "no turret yet";
		ABase_Turret* Only = Turret(FVector(200, 0, 0));
		ASSERT_TRUE(Inputs->HasMappingContext(Keys));
		Only->Destroy();
		EXPECT_FALSE(Inputs->HasMappingContext(Keys)) << "the only turret demolished: no turret is left to take them away at the level's end";

		ABase_Turret* First = Turret(FVector(200, 0, 0));
		ABase_Turret* Second = Turret(FVector(0, 200, 0));
		ASSERT_TRUE(Inputs->HasMappingContext(Keys));
		First->Destroy();
		EXPECT_TRUE(Inputs->HasMappingContext(Keys));
		Tap(EKeys::E);
		W.AdvanceSeconds(1.0);
		EXPECT_EQ(Controller->GetPawn(), Second);
		W->EndWorld();
		EXPECT_FALSE(Inputs->HasMappingContext(Keys));
	}

	// Another character of the hero's class stands in the level before the hero: leaving the
	// turret gives the player back the character the turret was taken from.
	class TurretControlBesideAnotherHeroTest : public TurretControlTest
	{
	protected:
		void PlaceMore() override { Other = W.Place<AVarnockCharacter>(ClassAt(TEXT("/Game/Characters/Blueprint/BP_ThirdPersonCharacter")), FVector(-2000, 0, 100)); }

		AVarnockCharacter* Other = nullptr;
	};

	TEST_F(TurretControlBesideAnotherHeroTest, LeavingTheTurretGoesBackToTheCharacterItWasTakenFrom)
	{
		ASSERT_NE(Other, nullptr);
		ASSERT_NE(Other, Hero);
		ABase_Turret* Cannon = Turret(FVector(200, 0, 0));
		Tap(EKeys::E);
		W.AdvanceSeconds(1.0);
		ASSERT_EQ(Controller->GetPawn(), Cannon);
		Tap(EKeys::E);
		W.AdvanceSeconds(1.0);
		EXPECT_EQ(Controller->GetPawn(), Hero);
		EXPECT_TRUE(HeroShown());
	}
}
