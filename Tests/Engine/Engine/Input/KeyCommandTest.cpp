/*
 * Feeds console lines beginning with "key" to FEngineConsole::Exec and checks what they do to the
 * player's input. A good line queues a key event that the next world tick turns into raw key
 * state; a bad one must give a single error line and queue nothing. The fixture starts a world,
 * finds its player and removes the existing input mappings, and its Run helper executes one line
 * and reports whether the error device stayed empty. The tests then read the result from
 * PlayerInput, from recorders bound to an action, or from the error text.
 */
#include "Console/EngineConsole.h"
#include "EnhancedInputComponent.h"
#include "EnhancedInputSubsystems.h"
#include "InputAction.h"
#include "InputMappingContext.h"
#include "GameFramework/PlayerInput.h"
#include "TestInputRecorder.h"
#include "TestWorld.h"

#include <gtest/gtest.h>

namespace
{
	// The console's "key" command against player 0 of a fresh world.
	class KeyCommandTest : public ::testing::Test
	{
	protected:
		void SetUp() override
		{
			// Play has to start first, since the controller, its local player and the input
			// subsystem are all read from the running world.
			World.StartPlay();
			PC = World.GetPlayerController();
			Subsystem = PC->GetLocalPlayer()->GetSubsystem<UEnhancedInputLocalPlayerSubsystem>();
			Subsystem->ClearAllMappings();
			FModifyContextOptions Now;
			// Without the forced rebuild the cleared mappings could stay in effect until a later
			// input step, inside a test.
			Now.bForceImmediately = true;
			Subsystem->RequestRebuildControlMappings(Now);
		}

		// True when the line ran without an error.
		bool Run(const TCHAR* Line)
		{
			// Both devices are emptied first, so what they hold afterwards belongs to this line
			// alone. A check on Errors must come before the next Run.
			Output.Lines.Reset();
			Errors.Lines.Reset();
			FEngineConsole::Exec(FString(Line), Output, &Errors);
			return Errors.Lines.IsEmpty();
		}

		FTestWorld World;
		APlayerController* PC = nullptr;
		UEnhancedInputLocalPlayerSubsystem* Subsystem = nullptr;
		FStringOutputDevice Output;
		FStringOutputDevice Errors;
	};

	TEST_F(KeyCommandTest, PressReleaseAndAxisReachThePlayersKeysAtTheNextFrame)
	{
		// The lower-case "w" has to find EKeys::W; the release below uses the capital.
		EXPECT_TRUE(Run(TEXT("key press w")));
		EXPECT_FALSE(PC->PlayerInput->IsPressed(EKeys::W)) << "waits for the next input step";
		World.Tick();
		EXPECT_TRUE(PC->PlayerInput->IsPressed(EKeys::W));
		EXPECT_TRUE(Run(TEXT("key release W")));
		// The release and both axis values are queued together, and one tick applies all three.
		EXPECT_TRUE(Run(TEXT("key axis Gamepad_Right2D 0.5 -0.25")));
		EXPECT_TRUE(Run(TEXT("key axis Gamepad_LeftX -1")));
		World.Tick();
		EXPECT_FALSE(PC->PlayerInput->IsPressed(EKeys::W));
		// Raw values come back as vectors: a two-axis key fills X and Y, a one-axis key fills X
		// alone, and the rest stays zero.
		EXPECT_EQ(PC->PlayerInput->GetRawKeyValue(EKeys::Gamepad_Right2D), FVector(0.5, -0.25, 0.0));
		EXPECT_EQ(PC->PlayerInput->GetRawKeyValue(EKeys::Gamepad_LeftX), FVector(-1.0, 0.0, 0.0));
		EXPECT_TRUE(Output.Lines.IsEmpty()) << "no answer on success";
	}

	TEST_F(KeyCommandTest, TapHoldsTheKeyDownForOneFrame)
	{
		UInputAction* Jump = NewObject<UInputAction>();
		UInputMappingContext* Context = NewObject<UInputMappingContext>();
		Context->MapKey(Jump, EKeys::SpaceBar);
		FModifyContextOptions Now;
		Now.bForceImmediately = true;
		Subsystem->AddMappingContext(Context, 0, Now);
		UEnhancedInputComponent* Input = Cast<UEnhancedInputComponent>(PC->InputComponent.Get());
		ASSERT_NE(Input, nullptr);
		UTestInputRecorder* Triggered = NewObject<UTestInputRecorder>();
		UTestInputRecorder* Completed = NewObject<UTestInputRecorder>();
		// A raw local pointer does not protect a UObject from garbage collection, so these hold
		// both recorders until the test ends.
		TStrongObjectPtr<UTestInputRecorder> Keep1(Triggered), Keep2(Completed);
		Input->BindAction(Jump, ETriggerEvent::Triggered, Triggered, &UTestInputRecorder::OnAction);
		Input->BindAction(Jump, ETriggerEvent::Completed, Completed, &UTestInputRecorder::OnAction);

		// The time is taken before the command because a tap advances the world by itself: no Tick
		// call stands between this line and the first checks.
		const double Before = World->GetTimeSeconds();
		EXPECT_TRUE(Run(TEXT("key tap SpaceBar")));
		EXPECT_DOUBLE_EQ(World->GetTimeSeconds(), Before + GEngine->FixedDeltaTime) << "one frame of the game";
		EXPECT_EQ(Triggered->Calls.Num(), 1);
		EXPECT_TRUE(Completed->Calls.IsEmpty()) << "the release is seen at the next frame";
		World.Tick();
		// The second frame sees the key up, so Completed fires and Triggered stays at one.
		EXPECT_EQ(Triggered->Calls.Num(), 1);
		EXPECT_EQ(Completed->Calls.Num(), 1);
	}

	TEST_F(KeyCommandTest, MistakesAreRefusedWithAClearMessageAndSendNothing)
	{
		struct FCase
		{
			const TCHAR* Line;
			// Only the start of the error is compared, so the usage cases can share a short
			// prefix.
			const TCHAR* Message;
		};
		const FCase Cases[] = {
			{ TEXT("key"), TEXT("Error: usage: key press|release|tap KEY, or key axis KEY X [Y]") },
			{ TEXT("key hold W"), TEXT("Error: usage:") },
			{ TEXT("key press"), TEXT("Error: usage:") },
			{ TEXT("key press W W"), TEXT("Error: usage:") },
			{ TEXT("key press Wobble"), TEXT("Error: key: unknown key 'Wobble'") },
			{ TEXT("key tap MouseX"), TEXT("Error: key: MouseX is an axis: use key axis MouseX X") },
			{ TEXT("key axis SpaceBar 1"), TEXT("Error: key: SpaceBar is a button: use key press, release or tap") },
			{ TEXT("key axis MouseX"), TEXT("Error: usage:") },
			{ TEXT("key axis MouseX fast"), TEXT("Error: key: axis values are numbers, not 'fast'") },
			{ TEXT("key axis Mouse2D 1 up"), TEXT("Error: key: axis values are numbers, not 'up'") },
			{ TEXT("key axis MouseX 1 2"), TEXT("Error: key: MouseX has one axis: key axis MouseX X") },
			{ TEXT("key axis Mouse2D 1 2 3"), TEXT("Error: usage:") },
		};
		for (const FCase& Case : Cases)
		{
			EXPECT_FALSE(Run(Case.Line)) << Case.Line;
			// This must be fatal, as the next line reads element 0.
			ASSERT_EQ(Errors.Lines.Num(), 1) << Case.Line;
			EXPECT_TRUE(Errors.Lines[0].StartsWith(Case.Message)) << Case.Line << ": " << *Errors.Lines[0];
		}
		// Checked once after the loop, with no tick in between, so an event queued by one of the
		// refused lines would still be waiting here.
		EXPECT_EQ(PC->PlayerInput->GetNumPendingEvents(), 0);

		World->EndWorld();
		// The line is well formed, so the failure comes from the ended world and not from its
		// syntax.
		EXPECT_FALSE(Run(TEXT("key press W")));
	}
}
