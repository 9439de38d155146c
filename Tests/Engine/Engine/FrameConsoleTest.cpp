// Console commands that game code types during a frame: they wait for the frame to end and then
// run in order, so that "open" never frees the world whose tick is still running; "wait" from
// inside a frame is refused.

#include "TestObjects.h"
#include "TestWorld.h"
#include "HAL/IConsoleManager.h"
#include "Logging/LogMacros.h"

#include <gtest/gtest.h>

namespace
{
	class FrameConsoleTest : public ::testing::Test
	{
	protected:
		// The actor is placed before play starts, so it is already in the level when the first
		// frame runs. A failed ASSERT here makes gtest skip the test body.
		void SetUp() override
		{
			Typist = World.Place<ATestCommandActor>();
			World.StartPlay(nullptr, nullptr, false);
			ASSERT_NE(World.GetPlayerController(), nullptr);
		}

		void TearDown() override
		{
			// The console manager outlives the test, while the registered lambdas refer to a local
			// array of the test body. Left registered, they would write to a dead array if run
			// later. Tests that register nothing simply find no object.
			for (const TCHAR* Name : {TEXT("Test.First"), TEXT("Test.Second")})
			{
				if (IConsoleObject* Object = IConsoleManager::Get().FindConsoleObject(Name))
				{
					IConsoleManager::Get().UnregisterConsoleObject(Object);
				}
			}
		}

		FTestWorld World;
		ATestCommandActor* Typist = nullptr;
	};

	TEST_F(FrameConsoleTest, OpenFromAnActorsTickOpensTheLevelAfterTheFrame)
	{
		// A weak pointer can still be asked whether its world exists once that world has been
		// freed; a raw pointer could not.
		const TWeakObjectPtr<UWorld> Before(World.Get());
		Typist->CommandOnTick = TEXT("open /Game/Maps/LaunchBasic");
		World.Tick();

		UWorld* After = GEngine->GetCurrentWorld();
		ASSERT_NE(After, nullptr);
		EXPECT_FALSE(Before.IsValid()) << "the old world is gone";
		EXPECT_EQ(After->GetName(), TEXT("LaunchBasic"));
		EXPECT_EQ(World.Get(), After) << "the test world follows the level change";
		EXPECT_NE(After->FindActorByName(FName(TEXT("LaunchStart"))), nullptr);
		EXPECT_EQ(GEngine->GetNumQueuedConsoleCommands(), 0);
		// Two more frames show that the command ran once and does not open the level again.
		World.Tick(2);
		EXPECT_EQ(GEngine->GetCurrentWorld(), After);
	}

	TEST_F(FrameConsoleTest, CommandsTypedDuringAFrameRunAfterItInOrder)
	{
		TArray<FString> Ran;
		IConsoleManager::Get().RegisterConsoleCommand(TEXT("Test.First"), TEXT(""), FConsoleCommandDelegate::CreateLambda([&Ran] {
			// Records whether the frame was still running at the moment of execution, so a command
			// run too early changes the text and fails the comparison below.
			Ran.Add(GEngine->IsInFrame() ? TEXT("first during the frame") : TEXT("first"));
		}));
		IConsoleManager::Get().RegisterConsoleCommand(TEXT("Test.Second"), TEXT(""), FConsoleCommandDelegate::CreateLambda([&Ran] {
			Ran.Add(TEXT("second"));
		}));
		// Each actor types one command, so the expected order spans commands from different
		// actors.
		ATestCommandActor* Other = World.Spawn<ATestCommandActor>();
		Typist->CommandOnTick = TEXT("Test.First");
		Other->CommandOnTick = TEXT("Test.Second");
		World.Tick();

		EXPECT_TRUE(Typist->bWorldStoodAfterCommand);
		// The command has only been queued when the actor gets its answer, so there is no output
		// yet.
		EXPECT_EQ(Typist->Answer, FString());
		EXPECT_EQ(Ran, TArray<FString>({TEXT("first"), TEXT("second")}));

		// Outside a frame a command runs at once, as typed.
		World.GetPlayerController()->ConsoleCommand(TEXT("Test.Second"), false);
		// Two entries came from the frame and the third from this call, with no tick in between.
		EXPECT_EQ(Ran.Num(), 3);
	}

	TEST_F(FrameConsoleTest, WaitDuringAFrameIsRefusedWithAMessage)
	{
		// Taken before the tick, so the difference below measures how far the world's clock moved:
		// a wait that ran further frames would make it larger than one DeltaSeconds.
		const double Before = World->GetTimeSeconds();
		FLogCapture Capture(true);
		Typist->CommandOnTick = TEXT("wait 5");
		World.Tick();

		EXPECT_TRUE(Typist->Answer.StartsWith(TEXT("Error: wait cannot run during a frame"))) << *Typist->Answer;
		EXPECT_TRUE(Capture.Contains("wait cannot run during a frame"));
		EXPECT_NEAR(World->GetTimeSeconds() - Before, World.DeltaSeconds, 1e-6) << "one frame, no more";
		EXPECT_EQ(GEngine->GetNumQueuedConsoleCommands(), 0);
	}

	TEST_F(FrameConsoleTest, QuitDuringAFrameAsksToExitAfterIt)
	{
		Typist->CommandOnTick = TEXT("quit");
		World.Tick();
		// The world must still stand right after the command, inside the actor's tick; the exit is
		// only a request that is read afterwards.
		EXPECT_TRUE(Typist->bWorldStoodAfterCommand);
		EXPECT_TRUE(GEngine->IsExitRequested());
	}
}
