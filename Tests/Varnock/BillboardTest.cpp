#include "UI/BillboardWidgetComponent.h"
#include "UObject/BlueprintClass.h"
#include "TestWorld.h"

#include <gtest/gtest.h>

namespace
{
	// The component's orientation against the camera's: forward opposite the view, and the whole
	// orientation that of (-P, Y + 180, R), the camera's pitch, yaw and roll seen from the front.
	void ExpectFacesCamera(const USceneComponent* Component, const FRotator& Camera)
	{
		const FQuat Q = Component->GetComponentQuat();
		const FQuat Facing = FRotator(-Camera.Pitch, Camera.Yaw + 180.0, Camera.Roll).Quaternion();
		EXPECT_TRUE(Q.GetAxisX().Equals(-Camera.Quaternion().GetAxisX(), 1e-6)) << "forward for camera " << *Camera.ToString();
		EXPECT_TRUE(Q.GetAxisY().Equals(Facing.GetAxisY(), 1e-6)) << "right for camera " << *Camera.ToString();
		EXPECT_TRUE(Q.GetAxisZ().Equals(Facing.GetAxisZ(), 1e-6)) << "up for camera " << *Camera.ToString();
	}

	class BillboardTest : public ::testing::Test
	{
	protected:
		UBillboardWidgetComponent* PlaceBillboard()
		{
			AActor* Owner = World.Place<AActor>(AActor::StaticClass(), FVector(0.0, 0.0, 0.0), FRotator(0.0, 30.0, 0.0));
			USceneComponent* Root = NewObject<USceneComponent>(Owner);
			Owner->SetRootComponent(Root);
			Root->SetRelativeRotation(FRotator(0.0, 30.0, 0.0));
			UBillboardWidgetComponent* Billboard = NewObject<UBillboardWidgetComponent>(Owner);
			Billboard->SetupAttachment(Root);
			Billboard->SetRelativeRotation(FRotator(0.0, 10.0, 0.0));
			return Billboard;
		}

		void Look(const FRotator& Rotation)
		{
			World.GetPlayerController()->SetControlRotation(Rotation);
			World.Tick(2); // the camera takes the view at the end of a frame, the widget turns in the next
		}

		FTestWorld World;
	};

	TEST_F(BillboardTest, TurnsToFaceTheCameraEveryFrame)
	{
		UBillboardWidgetComponent* Billboard = PlaceBillboard();
		World.StartPlay();
		for (const FRotator& Camera : {FRotator(0.0, 90.0, 0.0), FRotator(-30.0, 0.0, 0.0), FRotator(20.0, -135.0, 15.0), FRotator(-80.0, 400.0, -30.0)})
		{
			Look(Camera);
			ExpectFacesCamera(Billboard, Camera);
		}
		// Looking straight along +Y, the widget's forward axis points back down -Y with no pitch or roll.
		Look(FRotator(0.0, 90.0, 0.0));
		EXPECT_TRUE(Billboard->GetForwardVector().Equals(FVector(0.0, -1.0, 0.0), 1e-6));
		EXPECT_TRUE(Billboard->GetUpVector().Equals(FVector(0.0, 0.0, 1.0), 1e-6));
		// Looking down at -30, it points up at +30 toward the camera.
		Look(FRotator(-30.0, 0.0, 0.0));
		EXPECT_NEAR(Billboard->GetForwardVector().Rotation().Pitch, 30.0, 1e-6);
	}

	TEST_F(BillboardTest, ClearedItKeepsItsRotationAndFollowsItsParent)
	{
		UBillboardWidgetComponent* Billboard = PlaceBillboard();
		FString Error;
		ASSERT_TRUE(Blueprint::SetPropertyByText(Billboard, TEXT("bBillboardEnabled"), TEXT("false"), &Error)) << Error;
		World.StartPlay();
		Look(FRotator(0.0, 90.0, 0.0));
		EXPECT_NEAR(Billboard->GetComponentRotation().Yaw, 40.0, 1e-6) << "its authored rotation on its parent's";
		Billboard->GetOwner()->SetActorRotation(FRotator(0.0, 60.0, 0.0));
		EXPECT_NEAR(Billboard->GetComponentRotation().Yaw, 70.0, 1e-6);
	}

	TEST_F(BillboardTest, WithoutAPlayerWhenPlayBeganItNeverTurns)
	{
		UBillboardWidgetComponent* Billboard = PlaceBillboard();
		World->BeginPlay(); // no game mode, no player
		World->SpawnActor<APlayerController>();
		ASSERT_NE(World.GetPlayerController(), nullptr);
		Look(FRotator(0.0, 90.0, 0.0));
		EXPECT_NEAR(Billboard->GetComponentRotation().Yaw, 40.0, 1e-6);
	}
}
