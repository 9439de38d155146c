/*
 * Drives a camera transition component in a running world and checks view target, possession,
 * ignored input and end handlers after counted frames. The fixture places its actors before play
 * starts, then sets a step of a quarter second, so a transition of one second ends on the fourth
 * tick. The handlers are functions added to a blueprint class made at run time; they write into
 * one shared log, which the fixture empties before each of its tests.
 */
#include "Camera/CameraActor.h"
#include "Gameplay/CameraTransitionComponent.h"
#include "UObject/BlueprintClass.h"
#include "TestWorld.h"

#include <gtest/gtest.h>

namespace
{
	// Listeners whose reflected handlers write down, in order, who heard the end of a transition.
	TArray<FString>& Heard()
	{
		// A static, because the handlers are lambdas without captures and outlive any single
		// fixture.
		static TArray<FString> Log;
		return Log;
	}

	UClass* ListenerClass()
	{
		// Made once per process and shared by the tests, so its package path is registered a
		// single time.
		static UClass* Class = [] {
			UClass* C = Blueprint::CreateClass(AActor::StaticClass(), TEXT("/Game/Tests/BP_TransitionListener"));
			Blueprint::OverrideFunction(C, FName(TEXT("ShowPage")), [](UObject* Self, void*) { Heard().Add(Self->GetName() + TEXT(".ShowPage")); });
			Blueprint::OverrideFunction(C, FName(TEXT("PlaySting")), [](UObject* Self, void*) { Heard().Add(Self->GetName() + TEXT(".PlaySting")); });
			return C;
		}();
		return Class;
	}

	class CameraTransitionTest : public ::testing::Test
	{
	protected:
		void SetUp() override
		{
			Heard().Empty();
			AActor* Owner = World.Place<AActor>();
			Transition = NewObject<UCameraTransitionComponent>(Owner);
			Camera = World.Place<ACameraActor>(ACameraActor::StaticClass(), FVector(500.0, 0.0, 0.0));
			Turret = World.Place<APawn>(APawn::StaticClass(), FVector(0.0, 300.0, 0.0), FRotator::ZeroRotator, TEXT("Turret"));
			// The name given here is what the handlers log, as in "Menu.ShowPage".
			Listener = World.Place<AActor>(ListenerClass(), FVector::ZeroVector, FRotator::ZeroRotator, TEXT("Menu"));
			World.StartPlay();
			PC = World.GetPlayerController();
			Player = World.GetPawn();
			// A quarter is exact in binary, so four steps add up to exactly 1.0 and the frame
			// counts below do not hang on rounding.
			World.DeltaSeconds = 0.25f;
		}

		// Binds a handler of the listener by name. The order of the calls is the order in which
		// the tests expect the log.
		void Listen(const TCHAR* Handler)
		{
			FScriptDelegate D;
			D.BindUFunction(Listener, FName(Handler));
			Transition->OnTransitionEnd.AddUnique(D);
		}

		FTestWorld World;
		UCameraTransitionComponent* Transition = nullptr;
		ACameraActor* Camera = nullptr;
		APawn* Turret = nullptr;
		AActor* Listener = nullptr;
		APlayerController* PC = nullptr;
		APawn* Player = nullptr;
	};

	TEST_F(CameraTransitionTest, HandlersHearTheEndOnceAndAreThenDropped)
	{
		Listen(TEXT("ShowPage"));
		Transition->DoTransition(Camera, 1.0f);
		EXPECT_EQ(PC->GetViewTarget(), Camera);
		EXPECT_EQ(PC->PlayerCameraManager->GetBlendParams().BlendFunction, VTBlend_EaseOut);
		EXPECT_EQ(PC->PlayerCameraManager->GetBlendParams().BlendExp, 2.0f);
		EXPECT_TRUE(PC->PlayerCameraManager->GetBlendParams().bLockOutgoing);
		// Three frames make 0.75 s of the 1.0 s, so nothing may be heard yet; the next frame ends
		// it.
		World.Tick(3);
		EXPECT_TRUE(Heard().IsEmpty());
		World.Tick();
		EXPECT_EQ(Heard(), TArray<FString>({TEXT("Menu.ShowPage")}));
		EXPECT_EQ(Transition->OnTransitionEnd.Num(), 0);
		// Two more seconds, twice the duration, would show a second end.
		World.Tick(8);
		EXPECT_EQ(Heard().Num(), 1);
	}

	TEST_F(CameraTransitionTest, ASecondTransitionCarriesTheFirstOnesHandlers)
	{
		Listen(TEXT("ShowPage"));
		Transition->DoTransition(Camera, 1.0f);
		World.Tick(2);
		Listen(TEXT("PlaySting"));
		// The first transition has 0.5 s left here. Had its countdown gone on, the end would come
		// two frames later, within the three ticked next.
		Transition->DoTransition(Turret, 1.0f);
		World.Tick(3);
		EXPECT_TRUE(Heard().IsEmpty()) << "the countdown restarted";
		World.Tick();
		EXPECT_EQ(Heard(), TArray<FString>({TEXT("Menu.ShowPage"), TEXT("Menu.PlaySting")}));
		EXPECT_EQ(Transition->OnTransitionEnd.Num(), 0);
	}

	TEST_F(CameraTransitionTest, ACutEndsNothing)
	{
		Listen(TEXT("ShowPage"));
		Transition->DoTransition(Camera, 0.0f);
		// Read before any frame is ticked: a cut moves the camera within the call itself.
		EXPECT_EQ(PC->PlayerCameraManager->GetCameraLocation(), FVector(500.0, 0.0, 0.0));
		World.Tick(8);
		EXPECT_TRUE(Heard().IsEmpty());
		EXPECT_EQ(Transition->OnTransitionEnd.Num(), 1) << "still bound for a later timed transition";
	}

	TEST_F(CameraTransitionTest, HandingOverAPawnHoldsInputUntilTheEnd)
	{
		// The first flag asks for possession at the end, the second would force the call through a
		// running transition.
		ASSERT_TRUE(Transition->DoTransitionToPawn(Turret, 1.0f, true, false));
		EXPECT_EQ(PC->GetPawn(), Player) << "possession waits for the end";
		// The counts are compared, not just the ignored state, because ignoring input stacks: two
		// holds would need two releases.
		EXPECT_EQ(PC->GetIgnoreMoveInputCount(), 1);
		EXPECT_EQ(PC->GetIgnoreLookInputCount(), 1);
		World.Tick(4);
		EXPECT_EQ(PC->GetPawn(), Turret);
		EXPECT_FALSE(PC->IsMoveInputIgnored());
		EXPECT_FALSE(PC->IsLookInputIgnored());
	}

	TEST_F(CameraTransitionTest, ARunningTransitionRefusesUnlessForced)
	{
		ASSERT_TRUE(Transition->DoTransitionToPawn(Turret, 1.0f, true, false));
		World.Tick();
		// Differs from the running call in pawn, duration and flag, so a partly applied refusal
		// would show. One frame has passed, which leaves 1.0 - 0.25 = 0.75 s.
		EXPECT_FALSE(Transition->DoTransitionToPawn(Player, 2.0f, false, false));
		EXPECT_FLOAT_EQ(Transition->RemainingTransitionTime, 0.75f) << "a refused call changes nothing";
		EXPECT_EQ(PC->GetViewTarget(), Turret);

		// Forced: the new pawn, duration and flag; still one hold on the input.
		ASSERT_TRUE(Transition->DoTransitionToPawn(Player, 2.0f, false, true));
		EXPECT_FLOAT_EQ(Transition->RemainingTransitionTime, 2.0f);
		EXPECT_EQ(PC->GetViewTarget(), Player);
		EXPECT_EQ(PC->GetIgnoreMoveInputCount(), 1);
		EXPECT_EQ(PC->GetIgnoreLookInputCount(), 1);
		// Eight frames of 0.25 s are the whole of the new 2.0 s.
		World.Tick(8);
		EXPECT_EQ(PC->GetPawn(), Player) << "this one does not possess";
		EXPECT_EQ(PC->GetIgnoreMoveInputCount(), 0) << "the input is given back for good";
		EXPECT_EQ(PC->GetIgnoreLookInputCount(), 0);
	}

	TEST_F(CameraTransitionTest, AZeroDurationHandOverEndsAtOnce)
	{
		Listen(TEXT("ShowPage"));
		// No frame is ticked before the checks, so possession, input and handlers must all be
		// settled when the call returns.
		ASSERT_TRUE(Transition->DoTransitionToPawn(Turret, 0.0f, true, false));
		EXPECT_EQ(PC->GetPawn(), Turret);
		EXPECT_FALSE(PC->IsMoveInputIgnored());
		EXPECT_FALSE(PC->IsLookInputIgnored());
		EXPECT_EQ(Heard(), TArray<FString>({TEXT("Menu.ShowPage")}));
		EXPECT_TRUE(Transition->DoTransitionToPawn(Player, 1.0f, true, false)) << "nothing runs after it";
	}

	TEST_F(CameraTransitionTest, AViewTransitionAfterAHandOverPossessesThatPawnAgain)
	{
		ASSERT_TRUE(Transition->DoTransitionToPawn(Turret, 0.5f, true, false));
		World.Tick(2);
		// Takes the player's pawn back between the two transitions, so that the turret can be
		// possessed again only through the second one's end.
		PC->Possess(Player);
		Transition->DoTransition(Camera, 0.5f);
		World.Tick(2);
		EXPECT_EQ(PC->GetPawn(), Turret) << "the stored pawn and flag stay set";
	}

	TEST_F(CameraTransitionTest, EveryTimedEndGivesInputBackOnceEvenAfterAViewTransition)
	{
		// The holds come from the test, as a plain view transition is not given a pawn to hand
		// over; its end after two frames still releases them.
		PC->SetIgnoreMoveInput(true);
		PC->SetIgnoreLookInput(true);
		Transition->DoTransition(Camera, 0.5f);
		World.Tick(60);
		EXPECT_FALSE(PC->IsMoveInputIgnored()) << "the end steps release input as they always do";
		EXPECT_FALSE(PC->IsLookInputIgnored());
	}

	// The first handler starts and ends a second transition while the first one's end is still
	// being broadcast. ShowPage is bound after it and so is still waiting at that moment; it must
	// be heard once, not once for each end.
	TEST_F(CameraTransitionTest, AHandlerThatHandsOverAtOnceDoesNotHearTheEndTwice)
	{
		UClass* HandOverClass = Blueprint::CreateClass(AActor::StaticClass(), TEXT("/Game/Tests/BP_HandOverListener"));
		UCameraTransitionComponent* Component = Transition;
		APawn* Target = Turret;
		Blueprint::OverrideFunction(HandOverClass, FName(TEXT("HandOver")), [Component, Target](UObject*, void*) {
			Heard().Add(TEXT("HandOver"));
			Component->DoTransitionToPawn(Target, 0.0f, true, false);
		});
		AActor* HandOver = World.Spawn<AActor>(HandOverClass);
		FScriptDelegate D;
		D.BindUFunction(HandOver, FName(TEXT("HandOver")));
		Transition->OnTransitionEnd.AddUnique(D);
		Listen(TEXT("ShowPage"));
		Transition->DoTransition(Camera, 0.5f);
		World.Tick(2);
		EXPECT_EQ(Heard(), TArray<FString>({TEXT("HandOver"), TEXT("Menu.ShowPage")}));
		EXPECT_EQ(PC->GetPawn(), Turret) << "the hand-over inside the handler still possesses";
		EXPECT_FALSE(PC->IsMoveInputIgnored());
		EXPECT_TRUE(Transition->OnTransitionEnd.GetInvocationList().IsEmpty());
	}

	TEST(CameraTransition, WithoutAPlayerNothingHappens)
	{
		FTestWorld Empty;
		AActor* Owner = Empty.Place<AActor>();
		UCameraTransitionComponent* Lonely = NewObject<UCameraTransitionComponent>(Owner);
		// Begins play on the world directly, without a game mode, so there is no player controller
		// for the component to act on.
		Empty->BeginPlay();
		Lonely->DoTransition(nullptr, 1.0f);
		EXPECT_EQ(Lonely->RemainingTransitionTime, 0.0f);
		EXPECT_FALSE(Lonely->DoTransitionToPawn(nullptr, 1.0f, true, false));
	}
}
