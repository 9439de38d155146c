// The menu pawn: its components, the start-up cut to the main camera, and the linear flight to
// the level camera that ends as any transition does.

#include <gtest/gtest.h>

#include "EventLog.h"
#include "TestWorld.h"
#include "Camera/CameraActor.h"
#include "Gameplay/MenuPawn.h"
#include "UObject/BlueprintClass.h"

namespace
{
	void SetValue(UObject* Object, const TCHAR* Property, const FString& Value)
	{
		FString Error;
		ASSERT_TRUE(Blueprint::SetPropertyByText(Object, Property, Value, &Error)) << Error;
	}

	class MenuPawnTest : public ::testing::Test
	{
	protected:
		// The five cameras and the pawn placed as the menu level places them, then play.
		void Start()
		{
			for (const TCHAR* Name : { TEXT("MainCamera"), TEXT("MapCamera"), TEXT("LevelCamera"), TEXT("SettingsCamera"), TEXT("CreditsCamera") })
			{
				Cameras.Add(W.Place<ACameraActor>(ACameraActor::StaticClass(), FVector(100.0 * (Cameras.Num() + 1), 0, 0), FRotator::ZeroRotator, FName(Name)));
			}
			Pawn = W.Place<AMenuPawn>(AMenuPawn::StaticClass(), FVector::ZeroVector, FRotator::ZeroRotator, TEXT("MenuPawn"));
			SetValue(Pawn, TEXT("AutoPossessPlayer"), TEXT("Player0"));
			for (ACameraActor* Camera : Cameras)
			{
				SetValue(Pawn, *Camera->GetName(), Camera->GetPathName());
			}
			W.StartPlay(nullptr, nullptr, false);
			Transition = Pawn->GetCameraTransitionComponent();
			ASSERT_NE(Transition, nullptr);
			Camera = W.GetPlayerController() ? W.GetPlayerController()->PlayerCameraManager.Get() : nullptr;
		}

		FTestWorld W;
		TArray<ACameraActor*> Cameras;
		AMenuPawn* Pawn = nullptr;
		UCameraTransitionComponent* Transition = nullptr;
		APlayerCameraManager* Camera = nullptr;
	};

	TEST_F(MenuPawnTest, IsBuiltWithItsRootAndTransitionAndNeverTicks)
	{
		const AMenuPawn* Default = AMenuPawn::StaticClass()->GetDefaultObject<AMenuPawn>();
		EXPECT_FALSE(Default->PrimaryActorTick.bCanEverTick);
		USceneComponent* Root = Default->GetRootComponent();
		ASSERT_NE(Root, nullptr);
		EXPECT_EQ(Root->GetName(), TEXT("La racine parce que sinon et bah ça marche pas beaucoup trop (en vrai si ça marchait j'avais juste oublié un petit truc"));
		ASSERT_NE(Default->GetCameraTransitionComponent(), nullptr);
		EXPECT_EQ(Default->GetCameraTransitionComponent()->GetName(), TEXT("CameraTransitionComponent"));
	}

	TEST_F(MenuPawnTest, PlayStartsOnTheMainCameraWithoutABlendOrAnEnd)
	{
		Start();
		ASSERT_EQ(W.GetPawn(), Pawn);
		FEventLog Log;
		Log.Listen(Transition->OnTransitionEnd, TEXT("OnTransitionEnd"));
		EXPECT_EQ(Camera->GetViewTarget(), Cameras[0]);
		EXPECT_FALSE(Camera->IsBlending());
		EXPECT_EQ(Camera->GetCameraLocation(), Cameras[0]->GetActorLocation());
		W.Tick(120);
		EXPECT_EQ(Log.Count(TEXT("OnTransitionEnd")), 0);
	}

	// Whatever blend the component gives its pages, the flight to the level camera is linear and
	// takes one second, with the component's exponent and lock.
	TEST_F(MenuPawnTest, TheFlightToTheLevelCameraIsALinearSecondThatEndsTheTransition)
	{
		Start();
		SetValue(Transition, TEXT("BlendFunction"), TEXT("VTBlend_EaseIn"));
		SetValue(Transition, TEXT("BlendExp"), TEXT("3.5"));
		SetValue(Transition, TEXT("bLockOutgoing"), TEXT("false"));
		FEventLog Log;
		Log.Listen(Transition->OnTransitionEnd, TEXT("OnTransitionEnd"));
		W.DeltaSeconds = 0.25f;

		Pawn->DoTransitionToLevelCamera();
		EXPECT_EQ(Transition->RemainingTransitionTime, 1.0f);
		EXPECT_EQ(Camera->GetViewTarget(), Cameras[2]);
		const FViewTargetTransitionParams& Blend = Camera->GetBlendParams();
		EXPECT_EQ(Blend.BlendTime, 1.0f);
		EXPECT_EQ(Blend.BlendFunction, VTBlend_Linear);
		EXPECT_EQ(Blend.BlendExp, 3.5f);
		EXPECT_FALSE(Blend.bLockOutgoing);

		W.Tick(2);
		// Halfway along a straight line from the main camera (x 100) to the level camera (x 300).
		EXPECT_NEAR(Camera->GetCameraLocation().X, 200.0, 1e-3);
		W.Tick();
		EXPECT_EQ(Log.Count(TEXT("OnTransitionEnd")), 0);
		W.Tick();
		EXPECT_EQ(Log.Count(TEXT("OnTransitionEnd")), 1);
		EXPECT_EQ(Camera->GetCameraLocation(), Cameras[2]->GetActorLocation());
		EXPECT_EQ(W.GetPawn(), Pawn) << "the flight hands over no pawn";
	}

	TEST_F(MenuPawnTest, WithoutAPlayerOrATransitionNothingMoves)
	{
		Start();
		W.GetPlayerController()->Destroy();
		Pawn->DoTransitionToLevelCamera();
		EXPECT_EQ(Transition->RemainingTransitionTime, 0.0f);

		// A pawn whose transition was taken away by content does nothing either.
		FTestWorld Again;
		AMenuPawn* Bare = Again.Place<AMenuPawn>();
		SetValue(Bare, TEXT("AutoPossessPlayer"), TEXT("Player0"));
		SetValue(Bare, TEXT("CameraTransitionComponent"), TEXT("None"));
		Again.StartPlay(nullptr, nullptr, false);
		APlayerCameraManager* View = Again.GetPlayerController()->PlayerCameraManager.Get();
		EXPECT_EQ(View->GetViewTarget(), Bare) << "possessing makes the pawn the view target; nothing cuts away";
		Bare->DoTransitionToLevelCamera();
		EXPECT_FALSE(View->IsBlending());
	}
}
