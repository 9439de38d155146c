// The play level's player controller: its mapping context and bindings at the start of play, and
// each input handed to the character it controls, through the game's own input content.

#include <gtest/gtest.h>

#include "EnhancedInputComponent.h"
#include "EnhancedInputSubsystems.h"
#include "ContentController.h"
#include "EventLog.h"
#include "ReflectedMember.h"
#include "TestObjects.h"
#include "TestShapes.h"
#include "TestWorld.h"
#include "Animation/AnimMontage.h"
#include "Content/ContentLoader.h"
#include "Engine/GameInstance.h"
#include "GameFramework/PlayerInput.h"
#include "Gameplay/CharacterController.h"
#include "UObject/BlueprintClass.h"

namespace
{
	// Loads the class from whichever content folder is set; SetUp makes that the project's own
	// before a test body runs.
	UClass* ContentCharacter()
	{
		return StaticLoadClass(APawn::StaticClass(), nullptr, TEXT("/Game/Characters/Blueprint/BP_ThirdPersonCharacter"));
	}

	// Player 0 on a wide floor, controlled by the content controller; the local player starts
	// without the contexts of earlier tests.
	class CharacterControllerTest : public ::testing::Test
	{
	protected:
		// The World member is built before this runs, and building the first one in the process
		// sets the test content folder. Set here, the project's folder is the one that stands.
		void SetUp() override { Content::SetContentDir(FString(VARNOCK_PROJECT_DIR) / TEXT("Content")); }
		// The content folder is shared by the whole process, so tests that follow need the test
		// folder back.
		void TearDown() override { Content::SetContentDir(FString(VARNOCK_TEST_CONTENT_DIR)); }

		// Starts play with the pawn class and fetches what the tests use. Character stays null for
		// a pawn of another class, so tests that need it assert it themselves.
		void StartWith(UClass* PawnClass)
		{
			Subsystem = GEngine->GetGameInstance()->GetFirstGamePlayer()->GetSubsystem<UEnhancedInputLocalPlayerSubsystem>();
			// Must come before StartPlay: the controller adds its context as play starts, and
			// clearing later would take that away too.
			Subsystem->ClearAllMappings();
			// Centre at -50 and half height 50 put the top of the floor at height 0.
			AddBlockingBox(World, FVector(0.0, 0.0, -50.0), FVector(3000.0, 3000.0, 50.0));
			World.StartPlay(GameModeWithContentController(), PawnClass);
			Controller = Cast<ACharacterController>(World.GetPlayerController());
			ASSERT_NE(Controller, nullptr);
			Character = Cast<AVarnockCharacter>(World.GetPawn());
			Input = Cast<UEnhancedInputComponent>(Controller->InputComponent.Get());
			ASSERT_NE(Input, nullptr);
		}

		void Press(const FKey& Key) { Controller->InputKey(FInputKeyParams(Key, IE_Pressed)); }
		void Release(const FKey& Key) { Controller->InputKey(FInputKeyParams(Key, IE_Released)); }

		FTestWorld World;
		UEnhancedInputLocalPlayerSubsystem* Subsystem = nullptr;
		ACharacterController* Controller = nullptr;
		AVarnockCharacter* Character = nullptr;
		UEnhancedInputComponent* Input = nullptr;
	};

	TEST_F(CharacterControllerTest, WithTheCharacterItAppliesItsContextAndBindsTheSixInputsInOrder)
	{
		StartWith(ContentCharacter());
		ASSERT_NE(Character, nullptr);
		EXPECT_EQ(Controller->GetCharacterControlled(), Character);

		UInputMappingContext* Context = ReflectedMember<UInputMappingContext*>(Controller, TEXT("DefaultMappingContext"));
		ASSERT_NE(Context, nullptr);
		// Starts at a value other than the expected 0, so the check below passes only if the call
		// wrote the priority.
		int32 Priority = -1;
		EXPECT_TRUE(Subsystem->HasMappingContext(Context, &Priority));
		EXPECT_EQ(Priority, 0);
		UAnimInstance* CharacterAnim = Character->GetMesh()->GetAnimInstance();
		ASSERT_NE(CharacterAnim, nullptr);
		EXPECT_EQ(ReflectedMember<UABP_CharacterBase*>(Controller, TEXT("anim")), CharacterAnim);

		struct FExpected
		{
			const TCHAR* Action;
			ETriggerEvent Event;
		};
		// The order counts, as entry and binding are compared index by index. Jump stands twice:
		// once for the held key, once for its release.
		const FExpected Expected[] = { { TEXT("JumpAction"), ETriggerEvent::Triggered }, { TEXT("JumpAction"), ETriggerEvent::Completed },
			{ TEXT("TooglePlannerAction"), ETriggerEvent::Triggered }, { TEXT("MoveAction"), ETriggerEvent::Triggered },
			{ TEXT("LookAction"), ETriggerEvent::Triggered }, { TEXT("AttackAction"), ETriggerEvent::Triggered } };
		// The controller's own six come first; the construction tool binds its actions after them.
		const TArray<FEnhancedInputActionEventBinding>& Bindings = Input->GetActionEventBindings();
		// Stops the test here when there are too few bindings, before the loop indexes them.
		ASSERT_GE(Bindings.Num(), 6);
		for (int32 Index = 0; Index < 6; ++Index)
		{
			const UInputAction* Action = ReflectedMember<UInputAction*>(Controller, Expected[Index].Action);
			// Without this, an action missing from the content could match a binding that is null
			// as well.
			EXPECT_NE(Action, nullptr) << Expected[Index].Action;
			EXPECT_EQ(Bindings[Index].GetAction(), Action) << Index;
			EXPECT_EQ(Bindings[Index].GetTriggerEvent(), Expected[Index].Event) << Index;
			EXPECT_EQ(Bindings[Index].GetObject(), Controller) << Index;
		}
	}

	// The bindings do not depend on the pawn, but the context does. With no context applied no key
	// leads to an action, and there is no controlled character to receive one.
	TEST_F(CharacterControllerTest, WithAnotherPawnItAddsNoContextAndItsInputsDoNothing)
	{
		StartWith(ATestPawn::StaticClass());
		EXPECT_EQ(Controller->GetCharacterControlled(), nullptr);
		EXPECT_TRUE(Subsystem->GetAppliedContexts().IsEmpty());
		EXPECT_EQ(ReflectedMember<UABP_CharacterBase*>(Controller, TEXT("anim")), nullptr);
		EXPECT_GE(Input->GetActionEventBindings().Num(), 6) << "bound all the same";

		Press(EKeys::W);
		Press(EKeys::SpaceBar);
		World.Tick(2);
		EXPECT_TRUE(World.GetPawn()->GetLastMovementInputVector().IsZero());
	}

	TEST_F(CharacterControllerTest, MoveKeysGoAlongTheCamerasHorizontalDirections)
	{
		StartWith(ContentCharacter());
		ASSERT_NE(Character, nullptr);
		struct FCase
		{
			TArray<FKey> Keys;
			FRotator Camera;
			FVector Expected;
		};
		// At yaw 90 forward is (0, 1, 0) and right is (-1, 0, 0). A pitch of -70 left in would
		// shrink forward to about 0.34, so a full 1 shows that only the yaw is used. W with D
		// gives (1, 1, 0), not scaled to length 1. At yaw 180 both axes are reversed, so S and A
		// give (1, 1, 0).
		const FCase Cases[] = {
			{ { EKeys::W }, FRotator(0.0, 0.0, 0.0), FVector(1.0, 0.0, 0.0) },
			{ { EKeys::W }, FRotator(-70.0, 90.0, 15.0), FVector(0.0, 1.0, 0.0) }, // looking steeply down, rolled
			{ { EKeys::D }, FRotator(-70.0, 90.0, 0.0), FVector(-1.0, 0.0, 0.0) },
			{ { EKeys::W, EKeys::D }, FRotator(0.0, 0.0, 0.0), FVector(1.0, 1.0, 0.0) },
			{ { EKeys::S, EKeys::A }, FRotator(0.0, 180.0, 0.0), FVector(1.0, 1.0, 0.0) },
			{ { EKeys::W, EKeys::S }, FRotator(0.0, 0.0, 0.0), FVector(0.0, 0.0, 0.0) },
		};
		for (const FCase& Case : Cases)
		{
			Controller->SetControlRotation(Case.Camera);
			for (const FKey& Key : Case.Keys)
			{
				Press(Key);
			}
			// The keys take effect in the frame's input step, so the vector is read after it.
			World.Tick();
			const FVector Moved = Character->GetLastMovementInputVector();
			EXPECT_TRUE(Moved.Equals(Case.Expected, 1e-6)) << *Moved.ToString() << " for " << *Case.Camera.ToString();
			for (const FKey& Key : Case.Keys)
			{
				Release(Key);
			}
			// A frame with the keys up, so that no input of this case reaches the next.
			World.Tick();
		}

		Controller->SetIgnoreMoveInput(true);
		Press(EKeys::W);
		World.Tick();
		EXPECT_TRUE(Character->GetLastMovementInputVector().IsZero()) << "move input is ignored";
	}

	TEST_F(CharacterControllerTest, TheMouseTurnsTheCameraYawThenPitchUnlessLookInputIsIgnored)
	{
		StartWith(ContentCharacter());
		Controller->SetControlRotation(FRotator(10.0, 20.0, 0.0));
		// The mouse's X adds to the yaw, 20 + 2 = 22, and its Y to the pitch, 10 - 1 = 9.
		Controller->InputKey(FInputKeyParams(EKeys::Mouse2D, IE_Axis, FVector(2.0, -1.0, 0.0)));
		World.Tick();
		EXPECT_TRUE(Controller->GetControlRotation().Equals(FRotator(9.0, 22.0, 0.0), 1e-6)) << *Controller->GetControlRotation().ToString();

		Controller->SetIgnoreLookInput(true);
		// If this counted, the rotation would become pitch 14 and yaw 27.
		Controller->InputKey(FInputKeyParams(EKeys::Mouse2D, IE_Axis, FVector(5.0, 5.0, 0.0)));
		World.Tick();
		EXPECT_TRUE(Controller->GetControlRotation().Equals(FRotator(9.0, 22.0, 0.0), 1e-6));
	}

	TEST_F(CharacterControllerTest, AHeldJumpKeyJumpsEveryFrameUntilItsReleaseStopsTheJump)
	{
		StartWith(ContentCharacter());
		ASSERT_NE(Character, nullptr);
		World.Tick(5); // settle on the floor
		// Listens only after the character has settled, so the counts start from the key presses
		// below.
		FEventLog Log;
		Log.Listen(Character->OnJumpingEvent, TEXT("OnJumpingEvent"));

		Press(EKeys::SpaceBar);
		World.Tick(3);
		EXPECT_EQ(Log.Count(TEXT("OnJumpingEvent")), 3) << "Jump comes every frame while the key is held";
		EXPECT_TRUE(Character->GetCharacterMovement()->IsFalling());
		Release(EKeys::SpaceBar);
		// The frame in which a key still held would have raised the count to 4.
		World.Tick();
		EXPECT_EQ(Log.Count(TEXT("OnJumpingEvent")), 3) << "the release stopped the jump";

		// A tap: pressed for one frame, one jump.
		World.Tick(120);
		// 120 frames at the default step of 1/60 are two seconds, time enough to land; the tap has
		// to start from the floor.
		ASSERT_FALSE(Character->GetCharacterMovement()->IsFalling());
		Press(EKeys::SpaceBar);
		World.Tick();
		Release(EKeys::SpaceBar);
		World.Tick();
		// The three of the held key and one for the tap.
		EXPECT_EQ(Log.Count(TEXT("OnJumpingEvent")), 4);
	}

	// Presses the same keys with another pawn possessed, then gives the character back and
	// attacks. The last part also shows that the attack set up here can work, so the earlier
	// silence was due to the possession.
	TEST_F(CharacterControllerTest, WhileAnotherPawnIsPossessedEveryInputIsInertAndControlComesBack)
	{
		StartWith(ContentCharacter());
		ASSERT_NE(Character, nullptr);
		World.Tick(5);
		UAnimMontage* Montage = NewObject<UAnimMontage>(Character);
		// Much longer than the single frame ticked after the click, so the attack is still under
		// way when its flag is read.
		Montage->SequenceLength = 2.0f;
		// Replaces the whole list, so this montage is the only one an attack can pick.
		ReflectedMember<TArray<UAnimMontage*>>(Character, TEXT("mAllAttackMontage")) = { Montage };
		FEventLog Log;
		Log.Listen(Character->OnJumpingEvent, TEXT("OnJumpingEvent"));

		APawn* Turret = World.Spawn<ATestPawn>(ATestPawn::StaticClass(), FVector(500.0, 0.0, 100.0));
		ASSERT_NE(Turret, nullptr);
		Controller->Possess(Turret);
		EXPECT_EQ(Controller->GetCharacterControlled(), nullptr);
		Press(EKeys::W);
		Press(EKeys::SpaceBar);
		Press(EKeys::LeftMouseButton);
		Press(EKeys::LeftShift);
		World.Tick();
		EXPECT_TRUE(Character->GetLastMovementInputVector().IsZero());
		// Input must not pass to the new pawn either, although it is the one possessed.
		EXPECT_TRUE(Turret->GetLastMovementInputVector().IsZero());
		EXPECT_EQ(Log.Count(TEXT("OnJumpingEvent")), 0);
		EXPECT_FALSE(ReflectedMember<bool>(Character, TEXT("bIsAttacking"))) << "the attack reaches no character";
		// All keys go up, and a frame passes, before the character is possessed again, so the
		// attack below can come only from the new press.
		Release(EKeys::W);
		Release(EKeys::SpaceBar);
		Release(EKeys::LeftMouseButton);
		Release(EKeys::LeftShift);
		World.Tick();

		// Possession alone restores the controlled character; nothing is bound or mapped again by
		// the test.
		Controller->Possess(Character);
		EXPECT_EQ(Controller->GetCharacterControlled(), Character);
		Press(EKeys::LeftMouseButton);
		World.Tick();
		EXPECT_TRUE(ReflectedMember<bool>(Character, TEXT("bIsAttacking")));
	}
}
