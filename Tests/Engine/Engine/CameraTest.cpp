/*
 * Checks which view the player camera shows, how it blends between view targets and how it fades
 * the picture and the sound. Two cameras are placed before play starts, and the camera manager is
 * then taken from the player controller. Tests give orders through the controller or the manager,
 * tick the world, and read back the resulting location, rotation or fade. The tick counts rest on
 * the fixed frame length chosen in the setup, so changing it means recalculating the expected
 * values.
 */
#include "Camera/CameraActor.h"
#include "Camera/PlayerCameraManager.h"
#include "Kismet/GameplayStatics.h"
#include "TestWorld.h"

#include <gtest/gtest.h>

namespace
{
	class CameraTest : public ::testing::Test
	{
	protected:
		void SetUp() override
		{
			From = World.Place<ACameraActor>(ACameraActor::StaticClass(), FVector(0.0, 0.0, 0.0), FRotator(0.0, 0.0, 0.0));
			To = World.Place<ACameraActor>(ACameraActor::StaticClass(), FVector(100.0, 0.0, 0.0), FRotator(0.0, 90.0, 0.0));
			World.StartPlay();
			PC = World.GetPlayerController();
			Camera = PC->PlayerCameraManager;
			// Four ticks make one second. A quarter is exact in binary, so a 1 s blend ends
			// precisely on its fourth tick with no rounding left over.
			World.DeltaSeconds = 0.25f;
		}

		FTestWorld World;
		ACameraActor* From = nullptr;
		ACameraActor* To = nullptr;
		APlayerController* PC = nullptr;
		APlayerCameraManager* Camera = nullptr;
	};

	TEST_F(CameraTest, ThePlayerIsSeenFromItsPawnWithTheControlRotation)
	{
		ASSERT_NE(Camera, nullptr);
		EXPECT_EQ(UGameplayStatics::GetPlayerCameraManager(World.Get(), 0), Camera);
		EXPECT_EQ(UGameplayStatics::GetPlayerCameraManager(World.Get(), 1), nullptr);
		EXPECT_EQ(PC->GetViewTarget(), World.GetPawn()) << "possession makes the pawn the view target";
		PC->SetControlRotation(FRotator(-20.0, 45.0, 0.0));
		World.Tick();
		EXPECT_TRUE(Camera->GetCameraRotation().Equals(FRotator(-20.0, 45.0, 0.0)));
	}

	TEST_F(CameraTest, BlendsFollowTheirCurveAndCutsAreImmediate)
	{
		PC->SetViewTargetWithBlend(From);
		// Read before any tick, so the cut itself has to refresh the camera's view.
		EXPECT_EQ(Camera->GetCameraLocation(), FVector(0.0, 0.0, 0.0)) << "no blend time: a cut, seen at once";

		PC->SetViewTargetWithBlend(To, 1.0f, VTBlend_Linear, 0.0f, false);
		EXPECT_EQ(PC->GetViewTarget(), To) << "the target blended to";
		World.Tick(2);
		// Two ticks are 0.5 s of a 1 s linear blend: halfway from X 0 to 100, and from yaw 0 to
		// 90.
		EXPECT_NEAR(Camera->GetCameraLocation().X, 50.0, 1e-4);
		EXPECT_NEAR(Camera->GetCameraRotation().Yaw, 45.0, 1e-4);
		World.Tick(2);
		EXPECT_FALSE(Camera->IsBlending());
		EXPECT_EQ(Camera->GetCameraLocation(), FVector(100.0, 0.0, 0.0));

		// Ease-out with exponent 2 covers 1 - (1 - t)^2 of the way: 75% at half time.
		PC->SetViewTargetWithBlend(From, 1.0f, VTBlend_EaseOut, 2.0f, false);
		World.Tick(2);
		// The way back runs from X 100 to 0, so 75% of it leaves 25.
		EXPECT_NEAR(Camera->GetCameraLocation().X, 25.0, 1e-4);
	}

	TEST_F(CameraTest, ALockedOutgoingViewIsBlendedFromWhereItWas)
	{
		for (const bool bLock : {true, false})
		{
			// Cutting to From and putting it back at the origin undoes the previous round, which
			// left it at Y 200 with the view on To.
			PC->SetViewTargetWithBlend(From);
			From->SetActorLocation(FVector(0.0, 0.0, 0.0));
			PC->SetViewTargetWithBlend(To, 1.0f, VTBlend_Linear, 0.0f, bLock);
			// The outgoing camera moves after the blend has begun. A locked blend still starts
			// from Y 0; an unlocked one follows the camera, and halfway from Y 200 to 0 is 100.
			From->SetActorLocation(FVector(0.0, 200.0, 0.0));
			World.Tick(2);
			EXPECT_NEAR(Camera->GetCameraLocation().Y, bLock ? 0.0 : 100.0, 1e-4) << bLock;
			World.Tick(2);
		}
	}

	TEST_F(CameraTest, FadesAreRecordedAndHeldOnlyWhenAsked)
	{
		Camera->StartCameraFade(0.0f, 1.0f, 1.0f, FLinearColor(1.0f, 1.0f, 1.0f, 1.0f), true, true);
		ASSERT_EQ(Camera->GetRecordedFades().Num(), 1);
		EXPECT_TRUE(Camera->GetRecordedFades()[0].bShouldFadeAudio);
		World.Tick(2);
		EXPECT_NEAR(Camera->FadeAmount, 0.5f, 1e-5f);
		EXPECT_NEAR(Camera->GetFadeAudioVolume(), 0.5f, 1e-5f) << "the audio fades with the picture";
		// Six ticks make 1.5 s, past the 1 s fade, so this reads the held end state. Audio volume
		// is one minus the fade amount, hence 0.
		World.Tick(4);
		EXPECT_TRUE(Camera->bEnableFading) << "held at the end";
		EXPECT_EQ(Camera->FadeAmount, 1.0f);
		EXPECT_EQ(Camera->GetFadeAudioVolume(), 0.0f);

		// The last two arguments are left at their defaults, which neither fade the audio nor hold
		// the end. Four ticks then outlast the 0.5 s fade.
		Camera->StartCameraFade(1.0f, 0.0f, 0.5f, FLinearColor(0.0f, 0.0f, 0.0f, 1.0f));
		EXPECT_EQ(Camera->GetFadeAudioVolume(), 1.0f) << "a fade that leaves the audio alone";
		World.Tick(4);
		EXPECT_FALSE(Camera->bEnableFading) << "a fade that is not held stops once done";
		EXPECT_EQ(Camera->GetRecordedFades().Num(), 2);
	}

	TEST_F(CameraTest, CameraUpdatesGoOnWhileThePlayerIsPaused)
	{
		PC->SetViewTargetWithBlend(To, 1.0f, VTBlend_Linear, 0.0f, false);
		PC->SetPause(true);
		// Exactly the length of the blend: had the pause stopped camera updates, the view would
		// not have reached To.
		World.Tick(4);
		EXPECT_EQ(Camera->GetCameraLocation(), FVector(100.0, 0.0, 0.0));
	}

	TEST_F(CameraTest, IgnoreCountersNeverGoBelowZero)
	{
		// Releasing without an earlier ignore must leave 0. At -1, the next ignore would only
		// bring the count back to 0 and input would still get through.
		PC->SetIgnoreMoveInput(false);
		PC->SetIgnoreLookInput(false);
		EXPECT_EQ(PC->GetIgnoreMoveInputCount(), 0);
		PC->SetIgnoreMoveInput(true);
		PC->SetIgnoreMoveInput(true);
		// Two ignores and one release leave a count of 1, so move input stays ignored until each
		// ignore has been released.
		PC->SetIgnoreMoveInput(false);
		EXPECT_TRUE(PC->IsMoveInputIgnored());
		EXPECT_FALSE(PC->IsLookInputIgnored());
		APawn* Pawn = World.GetPawn();
		PC->Possess(nullptr);
		EXPECT_EQ(PC->GetPawn(), Pawn) << "possessing none changes nothing";
		EXPECT_EQ(PC->GetIgnoreMoveInputCount(), 1);
	}
}
