/*
 * Sends key events through a player controller and checks which action bindings run, in what order
 * and with what value. Events gather until the next world tick; there the mappings' modifiers and
 * triggers, and those of the action, turn them into action events, and the bound handlers are
 * called. The fixture gives each test an empty mapping context. A test usually fills it, calls
 * Apply so that the subsystem rebuilds its mappings, binds recorders, and then sends keys and
 * ticks. Since the local player and its subsystem outlive a world, SetUp clears what earlier tests
 * applied.
 */
#include "EnhancedInputComponent.h"
#include "EnhancedInputSubsystems.h"
#include "EnhancedPlayerInput.h"
#include "InputAction.h"
#include "InputMappingContext.h"
#include "InputModifiers.h"
#include "InputTriggers.h"
#include "GameFramework/PlayerInput.h"
#include "TestInputRecorder.h"
#include "TestObjects.h"
#include "TestWorld.h"

#include <gtest/gtest.h>

namespace
{
	// Player 0 in a fresh world, with none of the contexts earlier tests left on the local player
	// (it outlives worlds). Keys go in through the controller, as the keyboard's would.
	class InputProcessingTest : public ::testing::Test
	{
	protected:
		// Runs before each test and is also called by hand for each row of the trigger table, so
		// it has to work on a fixture that is already in use. It replaces the world and the
		// pointers into it, but leaves Recorders as it is.
		void SetUp() override
		{
			// Destroys the old world before the new one is built; the assignment alone would have
			// both alive for a moment.
			World.reset();
			World = std::make_unique<FTestWorld>();
			World->StartPlay(nullptr, ATestPawn::StaticClass());
			PC = World->GetPlayerController();
			Subsystem = PC->GetLocalPlayer()->GetSubsystem<UEnhancedInputLocalPlayerSubsystem>();
			Subsystem->ClearAllMappings();
			Subsystem->RequestRebuildControlMappings(Immediately());
			Input = Cast<UEnhancedInputComponent>(PC->InputComponent.Get());
			ASSERT_NE(Input, nullptr) << "player controllers take Enhanced Input";
			Context = NewObject<UInputMappingContext>();
		}

		// With bIgnorePressed, a key that is down at the rebuild does nothing until it is
		// released. The test of held keys passes false to leave such keys working.
		static FModifyContextOptions Immediately(bool bIgnorePressed = true)
		{
			FModifyContextOptions Options;
			Options.bForceImmediately = true;
			Options.bIgnoreAllPressedKeysUntilRelease = bIgnorePressed;
			return Options;
		}

		UInputAction* MakeAction(EInputActionValueType Type = EInputActionValueType::Boolean)
		{
			UInputAction* Action = NewObject<UInputAction>();
			Action->ValueType = Type;
			return Action;
		}

		template <typename T>
		T* Make()
		{
			return NewObject<T>();
		}

		// Call it once Context holds the test's mappings, as the rebuild that reads them happens
		// inside this call.
		void Apply() { Subsystem->AddMappingContext(Context, 0, Immediately()); }

		// Binds a new recorder to the controller's input component and keeps it alive with the
		// fixture. The caller can still set its Hook afterwards, because handlers run in a later
		// tick. Action may be null, and such a binding is not called.
		UTestInputRecorder* Bind(const UInputAction* Action, ETriggerEvent Event)
		{
			UTestInputRecorder* Recorder = NewObject<UTestInputRecorder>();
			Recorders.Add(TStrongObjectPtr<UTestInputRecorder>(Recorder));
			Input->BindAction(Action, Event, Recorder, &UTestInputRecorder::OnActionValue);
			return Recorder;
		}

		// This and the next two just send an event. Handlers run in World->Tick, so the calls made
		// before a tick belong to one frame.
		void Press(const FKey& Key) { PC->InputKey(FInputKeyParams(Key, IE_Pressed)); }
		void Release(const FKey& Key) { PC->InputKey(FInputKeyParams(Key, IE_Released)); }
		void Axis(const FKey& Key, double X, double Y = 0.0) { PC->InputKey(FInputKeyParams(Key, IE_Axis, FVector(X, Y, 0.0))); }

		std::unique_ptr<FTestWorld> World;
		APlayerController* PC = nullptr;
		UEnhancedInputLocalPlayerSubsystem* Subsystem = nullptr;
		UEnhancedInputComponent* Input = nullptr;
		UInputMappingContext* Context = nullptr;
		// Strong references, so that garbage collection leaves the recorders alone while tests
		// hold them by raw pointer.
		TArray<TStrongObjectPtr<UTestInputRecorder>> Recorders;
	};

	TEST_F(InputProcessingTest, BindingsRunInTheOrderTheyWereMadeWithTheActionsValue)
	{
		UInputAction* Move = MakeAction(EInputActionValueType::Axis2D);
		UInputAction* Jump = MakeAction();
		// Left at its default order, which swaps X and Y: the (1, 0) of a pressed W becomes (0,
		// 1).
		UInputModifierSwizzleAxis* Swizzle = Make<UInputModifierSwizzleAxis>();
		Context->MapKey(Move, EKeys::W).Modifiers.Add(Swizzle);
		Context->MapKey(Jump, EKeys::SpaceBar);
		Apply();

		TArray<FString> Order;
		UTestInputRecorder* JumpStarted = Bind(Jump, ETriggerEvent::Started);
		UTestInputRecorder* MoveTriggered = Bind(Move, ETriggerEvent::Triggered);
		UTestInputRecorder* JumpTriggered = Bind(Jump, ETriggerEvent::Triggered);
		JumpStarted->Hook = [&](const FInputActionValue&) { Order.Add(TEXT("jump started")); };
		MoveTriggered->Hook = [&](const FInputActionValue&) { Order.Add(TEXT("move")); };
		JumpTriggered->Hook = [&](const FInputActionValue&) { Order.Add(TEXT("jump triggered")); };
		// A handler without a value, and one bound to no action at all.
		UTestInputRecorder* NoValue = NewObject<UTestInputRecorder>();
		TStrongObjectPtr<UTestInputRecorder> KeepNoValue(NoValue);
		Input->BindAction(Jump, ETriggerEvent::Triggered, NoValue, &UTestInputRecorder::OnAction);
		UTestInputRecorder* Nothing = Bind(nullptr, ETriggerEvent::Triggered);

		Press(EKeys::SpaceBar);
		Press(EKeys::W);
		World->Tick();

		// The log follows the order of binding. "move" stands between the two jump events because
		// it was bound between them, although the space bar was pressed before W.
		EXPECT_EQ(Order, (TArray<FString>{ TEXT("jump started"), TEXT("move"), TEXT("jump triggered") }));
		ASSERT_EQ(MoveTriggered->Calls.Num(), 1);
		EXPECT_EQ(MoveTriggered->Calls[0].GetValueType(), EInputActionValueType::Axis2D);
		EXPECT_EQ(MoveTriggered->Calls[0].Get<FVector2D>(), FVector2D(0.0, 1.0)) << "W swizzled onto the forward axis";
		ASSERT_EQ(JumpTriggered->Calls.Num(), 1);
		EXPECT_TRUE(JumpTriggered->Calls[0].Get<bool>());
		EXPECT_EQ(NoValue->Calls.Num(), 1);
		EXPECT_TRUE(Nothing->Calls.IsEmpty());
	}

	// One action, one key, and what each frame's key events make of it under each trigger.
	struct FTriggerCase
	{
		const TCHAR* Name;
		TFunction<UInputTrigger*()> MakeTrigger; // none: the mapping has no trigger
		// Per frame: "p" press, "r" release, "pr" both, "" nothing.
		TArray<const TCHAR*> Keys;
		// Per frame: the events, as letters in the order S(tarted) O(ngoing) T(riggered) C(anceled) X (completed).
		TArray<const TCHAR*> Expected;
	};

	TEST_F(InputProcessingTest, TriggersTurnKeysHeldOrTappedIntoTheirEvents)
	{
		// The length of one tick, so that hold times can be given in frames.
		const float Frame = World->DeltaSeconds;
		// Gives back a factory and not a trigger, because each row needs a new trigger, made after
		// SetUp has replaced the world.
		auto Hold = [Frame](bool bOneShot) {
			return [Frame, bOneShot]() -> UInputTrigger* {
				UInputTriggerHold* T = NewObject<UInputTriggerHold>();
				// Half a frame away from a tick, so rounding cannot tip the result. The key has
				// been held for 1, 2 and 3 frames at the first three ticks, so the third is the
				// first to pass 2.5.
				T->HoldTimeThreshold = 2.5f * Frame;
				T->bIsOneShot = bOneShot;
				return T;
			};
		};
		// In "released", the press gives SO and the held frame O while the trigger waits, the
		// release gives T, and the empty frame after it X. "down tapped in one frame" gets both
		// key events before a single tick and still plays STX, so a short tap is not lost.
		// "pressed held" completes in its second frame although the key is still down.
		const FTriggerCase Cases[] = {
			{ TEXT("no trigger"), nullptr, { TEXT("p"), TEXT(""), TEXT("r"), TEXT("") }, { TEXT("ST"), TEXT("T"), TEXT("X"), TEXT("") } },
			{ TEXT("down"), [] { return NewObject<UInputTriggerDown>(); }, { TEXT("p"), TEXT(""), TEXT(""), TEXT("r") },
				{ TEXT("ST"), TEXT("T"), TEXT("T"), TEXT("X") } },
			{ TEXT("down tapped in one frame"), [] { return NewObject<UInputTriggerDown>(); }, { TEXT("pr"), TEXT("") }, { TEXT("STX"), TEXT("") } },
			{ TEXT("pressed held"), [] { return NewObject<UInputTriggerPressed>(); }, { TEXT("p"), TEXT(""), TEXT(""), TEXT("r") },
				{ TEXT("ST"), TEXT("X"), TEXT(""), TEXT("") } },
			{ TEXT("released"), [] { return NewObject<UInputTriggerReleased>(); }, { TEXT("p"), TEXT(""), TEXT("r"), TEXT("") },
				{ TEXT("SO"), TEXT("O"), TEXT("T"), TEXT("X") } },
			{ TEXT("hold long enough"), Hold(false), { TEXT("p"), TEXT(""), TEXT(""), TEXT(""), TEXT("r") },
				{ TEXT("SO"), TEXT("O"), TEXT("T"), TEXT("T"), TEXT("X") } },
			{ TEXT("hold let go too soon"), Hold(false), { TEXT("p"), TEXT(""), TEXT("r") }, { TEXT("SO"), TEXT("O"), TEXT("C") } },
			{ TEXT("hold once"), Hold(true), { TEXT("p"), TEXT(""), TEXT(""), TEXT(""), TEXT("r") },
				{ TEXT("SO"), TEXT("O"), TEXT("T"), TEXT("X"), TEXT("") } },
		};
		for (const FTriggerCase& Case : Cases)
		{
			// Each row starts with a new world, controller and context, so neither a key state nor
			// a binding of the row before can add letters to this one.
			SetUp();
			UInputAction* Action = MakeAction();
			FEnhancedActionKeyMapping& Mapping = Context->MapKey(Action, EKeys::E);
			if (Case.MakeTrigger)
			{
				Mapping.Triggers.Add(Case.MakeTrigger());
			}
			Apply();
			FString Heard;
			struct FLetter
			{
				ETriggerEvent Event;
				const TCHAR* Text;
			};
			// Bindings run in the order they were made, so this order is also the order of the
			// letters within a frame. The strings in Expected rely on it.
			const FLetter Letters[] = { { ETriggerEvent::Started, TEXT("S") }, { ETriggerEvent::Ongoing, TEXT("O") }, { ETriggerEvent::Triggered, TEXT("T") },
				{ ETriggerEvent::Canceled, TEXT("C") }, { ETriggerEvent::Completed, TEXT("X") } };
			for (const FLetter& Letter : Letters)
			{
				// The hook keeps its own copy of the letter, while Heard is shared by the hooks of
				// this row.
				const FString Text = Letter.Text;
				Bind(Action, Letter.Event)->Hook = [&Heard, Text](const FInputActionValue&) { Heard += Text; };
			}
			// One index reads both arrays, so a row needs as many entries in Expected as in Keys.
			for (int32 FrameIndex = 0; FrameIndex < Case.Keys.Num(); ++FrameIndex)
			{
				// A 'p' presses and every other letter releases. An empty string sends nothing,
				// and the frame just passes.
				for (const TCHAR* C = Case.Keys[FrameIndex]; *C; ++C)
				{
					*C == 'p' ? Press(EKeys::E) : Release(EKeys::E);
				}
				// Emptied right before the tick, so that it holds the events of this frame alone.
				Heard.Reset();
				World->Tick();
				EXPECT_EQ(Heard, FString(Case.Expected[FrameIndex])) << Case.Name << ", frame " << FrameIndex;
			}
		}
	}

	TEST_F(InputProcessingTest, ModifiersShapeTheKeysValueMappingsFirstThenTheAction)
	{
		UInputAction* Move = MakeAction(EInputActionValueType::Axis2D);
		UInputModifierSwizzleAxis* Swizzle = Make<UInputModifierSwizzleAxis>();
		UInputModifierNegate* Negate = Make<UInputModifierNegate>();
		Context->MapKey(Move, EKeys::W).Modifiers.Add(Swizzle);
		// S gives (1, 0), which is swizzled to (0, 1) and negated to (0, -1). Both modifiers are
		// added before the next MapKey, which can move the array that the reference points into.
		FEnhancedActionKeyMapping& S = Context->MapKey(Move, EKeys::S);
		S.Modifiers.Add(Swizzle);
		S.Modifiers.Add(Negate);
		Context->MapKey(Move, EKeys::D);
		Context->MapKey(Move, EKeys::A).Modifiers.Add(Negate);
		// Left at its defaults, which work on the length from 0.2 to 1. The stick at 0.6 becomes
		// (0.6 - 0.2) / (1 - 0.2) = 0.5. At (0.1, 0.1) the length is about 0.14, below 0.2, so
		// nothing is left.
		UInputModifierDeadZone* Radial = Make<UInputModifierDeadZone>();
		Context->MapKey(Move, EKeys::Gamepad_Left2D).Modifiers.Add(Radial);
		Apply();
		UTestInputRecorder* Moved = Bind(Move, ETriggerEvent::Triggered);

		struct FStep
		{
			TFunction<void()> Send;
			FVector2D Expected;
		};
		// Keys stay down from one step to the next, so a step builds on those before it. The
		// second has W, D and S down: (0, 1) + (1, 0) + (0, -1) = (1, 0). The third has S and A:
		// (0, -1) + (-1, 0) = (-1, -1).
		const FStep Steps[] = {
			{ [&] { Press(EKeys::W); Press(EKeys::D); }, FVector2D(1.0, 1.0) },
			{ [&] { Press(EKeys::S); }, FVector2D(1.0, 0.0) }, // forward and back cancel out
			{ [&] { Release(EKeys::W); Release(EKeys::D); Press(EKeys::A); }, FVector2D(-1.0, -1.0) },
			{ [&] { Release(EKeys::S); Release(EKeys::A); Axis(EKeys::Gamepad_Left2D, 0.6, 0.0); }, FVector2D(0.5, 0.0) },
		};
		for (const FStep& Step : Steps)
		{
			Moved->Calls.Reset();
			Step.Send();
			World->Tick();
			// One call however many keys are down, because the action's mappings are combined
			// before its handler runs.
			ASSERT_EQ(Moved->Calls.Num(), 1);
			EXPECT_TRUE(Moved->Calls[0].Get<FVector2D>().Equals(Step.Expected, 1e-6)) << Moved->Calls[0].Get<FVector2D>().ToString();
		}
		Moved->Calls.Reset();
		Axis(EKeys::Gamepad_Left2D, 0.1, 0.1); // inside the dead zone: not actuated at all
		World->Tick();
		EXPECT_TRUE(Moved->Calls.IsEmpty());

		// The dead zone on its own, axis by axis or as a whole, and the other modifiers' tables.
		UInputModifierDeadZone* Axial = Make<UInputModifierDeadZone>();
		Axial->Type = EDeadZoneType::Axial;
		Axial->LowerThreshold = 0.2f;
		Axial->UpperThreshold = 0.6f;
		const FInputActionValue Stick(EInputActionValueType::Axis2D, FVector(-0.4, 0.1, 0.0));
		// Each axis is scaled alone and keeps its sign: 0.4 becomes (0.4 - 0.2) / (0.6 - 0.2) =
		// 0.5, so -0.4 gives -0.5, and 0.1 is below the lower threshold and gives 0.
		EXPECT_TRUE(Axial->ModifyRaw(Stick, 0.0f).Get<FVector2D>().Equals(FVector2D(-0.5, 0.0), 1e-6));
		const FInputActionValue Full(EInputActionValueType::Axis2D, FVector(3.0, 4.0, 0.0));
		// The length of (3, 4) is 5. It is cut to 1 and the direction stays: (3 / 5, 4 / 5).
		EXPECT_TRUE(Radial->ModifyRaw(Full, 0.0f).Get<FVector2D>().Equals(FVector2D(0.6, 0.8), 1e-6)) << "clamped to a length of 1";
		UInputModifierNegate* OnlyY = Make<UInputModifierNegate>();
		OnlyY->bX = false;
		OnlyY->bZ = false;
		EXPECT_EQ(OnlyY->ModifyRaw(FInputActionValue(EInputActionValueType::Axis3D, FVector(1, 2, 3)), 0.0f).Get<FVector>(), FVector(1, -2, 3));
		struct FOrder
		{
			EInputAxisSwizzle Order;
			FVector Expected;
		};
		// The letters name the source of the new X, Y and Z in turn. From (1, 2, 3), YZX takes Y =
		// 2, Z = 3 and X = 1.
		const FOrder Orders[] = { { EInputAxisSwizzle::YXZ, FVector(2, 1, 3) }, { EInputAxisSwizzle::ZYX, FVector(3, 2, 1) },
			{ EInputAxisSwizzle::XZY, FVector(1, 3, 2) }, { EInputAxisSwizzle::YZX, FVector(2, 3, 1) }, { EInputAxisSwizzle::ZXY, FVector(3, 1, 2) } };
		for (const FOrder& Order : Orders)
		{
			// This is the same object that the mappings of W and S use, so the loop has to come
			// after the steps above, which need the default order.
			Swizzle->Order = Order.Order;
			EXPECT_EQ(Swizzle->ModifyRaw(FInputActionValue(EInputActionValueType::Axis3D, FVector(1, 2, 3)), 0.0f).Get<FVector>(), Order.Expected);
		}
	}

	TEST_F(InputProcessingTest, KeysOfOneFrameAreAllSeenInOrderBeforeAnyActorTicks)
	{
		ATestActor* Ticker = World->Spawn<ATestActor>();
		ASSERT_NE(Ticker, nullptr);
		UInputAction* Jump = MakeAction();
		UInputAction* Attack = MakeAction();
		Context->MapKey(Jump, EKeys::SpaceBar);
		Context->MapKey(Attack, EKeys::LeftMouseButton);
		Apply();
		TArray<FString> Log;
		auto Note = [&](const TCHAR* What) {
			// The tick count is read when the handler runs, so the logged text shows whether the
			// actor had already ticked in that frame.
			return [&Log, &Ticker, What](const FInputActionValue&) { Log.Add(FString::Printf(TEXT("%s after %d ticks"), What, Ticker->Ticks)); };
		};
		Bind(Jump, ETriggerEvent::Started)->Hook = Note(TEXT("jump"));
		Bind(Jump, ETriggerEvent::Completed)->Hook = Note(TEXT("jump done"));
		Bind(Attack, ETriggerEvent::Started)->Hook = Note(TEXT("attack"));
		const int32 TicksBefore = Ticker->Ticks;

		// Two keys, and a key tapped within the frame: its press is seen, then its release.
		Press(EKeys::LeftMouseButton);
		Press(EKeys::SpaceBar);
		Release(EKeys::SpaceBar);
		World->Tick();

		const FString Before = FString::Printf(TEXT(" after %d ticks"), TicksBefore);
		// "jump done" was bound before "attack" but comes after it: the release of the tapped key
		// is played once the presses of the frame have been handled. All three lines carry the
		// count from before the tick.
		EXPECT_EQ(Log, (TArray<FString>{ TEXT("jump") + Before, TEXT("attack") + Before, TEXT("jump done") + Before }));
		EXPECT_EQ(Ticker->Ticks, TicksBefore + 1);
		EXPECT_FALSE(PC->PlayerInput->IsPressed(EKeys::SpaceBar));
		EXPECT_TRUE(PC->PlayerInput->IsPressed(EKeys::LeftMouseButton));
	}

	TEST_F(InputProcessingTest, ADisabledControllerRunsNoBindingsButFollowsItsKeys)
	{
		UInputAction* Move = MakeAction();
		Context->MapKey(Move, EKeys::W);
		Apply();
		UTestInputRecorder* Started = Bind(Move, ETriggerEvent::Started);
		UTestInputRecorder* Triggered = Bind(Move, ETriggerEvent::Triggered);
		UTestInputRecorder* Completed = Bind(Move, ETriggerEvent::Completed);

		// Disabling skips the handlers, while keys and action states are followed as usual. That
		// is why enabling again brings Triggered for the held key, but no late Started or
		// Completed.
		PC->DisableInput(nullptr);
		Press(EKeys::W);
		World->Tick(3);
		EXPECT_TRUE(Started->Calls.IsEmpty());
		EXPECT_TRUE(Triggered->Calls.IsEmpty());
		EXPECT_TRUE(PC->PlayerInput->IsPressed(EKeys::W)) << "the key went down all the same";

		PC->EnableInput(nullptr);
		World->Tick();
		EXPECT_TRUE(Started->Calls.IsEmpty()) << "it started while input was off";
		EXPECT_EQ(Triggered->Calls.Num(), 1);

		PC->DisableInput(nullptr);
		Release(EKeys::W);
		World->Tick();
		PC->EnableInput(nullptr);
		World->Tick();
		EXPECT_TRUE(Completed->Calls.IsEmpty()) << "a release while input was off is not played afterwards";
		EXPECT_EQ(Triggered->Calls.Num(), 1);
	}

	// An actor that takes the player's input (a cutscene's skip key, a turret): its bindings come
	// before the controller's, keep running while the controller's own input is disabled, and stop
	// when it gives the input back or goes. The pawn's component, pushed as well, runs once.
	TEST_F(InputProcessingTest, AnActorThatTakesInputRunsFirstAndWhileTheControllerIsDisabled)
	{
		UInputAction* Skip = MakeAction();
		Context->MapKey(Skip, EKeys::SpaceBar);
		Apply();
		TArray<FString> Order;
		UTestInputRecorder* OnController = Bind(Skip, ETriggerEvent::Triggered);
		OnController->Hook = [&](const FInputActionValue&) { Order.Add(TEXT("controller")); };
		AActor* Taker = World->Spawn<AActor>();
		AActor* Later = World->Spawn<AActor>();
		APawn* Pawn = World->GetPawn();
		for (AActor* Actor : {Taker, Later, static_cast<AActor*>(Pawn)})
		{
			// Comes before InputComponent is read, because enabling input is what gives the two
			// plain actors a component.
			Actor->EnableInput(PC);
			UEnhancedInputComponent* ActorInput = Cast<UEnhancedInputComponent>(Actor->InputComponent.Get());
			ASSERT_NE(ActorInput, nullptr) << "an actor's input component is of the controllers' class";
			const FString Name = Actor == Taker ? TEXT("taker") : Actor == Later ? TEXT("later") : TEXT("pawn");
			ActorInput->BindActionValueLambda(Skip, ETriggerEvent::Triggered, [&Order, Name](const FInputActionValue&) { Order.Add(Name); });
		}
		// Asking again moves the actor to the top and does not add it twice. Taker, Later, Pawn
		// becomes Later, Pawn, Taker, and running from the last to the first gives taker, pawn,
		// later.
		Taker->EnableInput(PC);
		// A null controller changes nothing in that order.
		Taker->EnableInput(nullptr);

		Press(EKeys::SpaceBar);
		World->Tick();
		EXPECT_EQ(Order, (TArray<FString>{TEXT("taker"), TEXT("pawn"), TEXT("later"), TEXT("controller")}))
			<< "the last to take input comes first, each component once";

		Order.Reset();
		PC->DisableInput(nullptr);
		// The space bar is still held from the first press, so Triggered is raised again without a
		// new key event.
		World->Tick();
		EXPECT_EQ(Order, (TArray<FString>{TEXT("taker"), TEXT("pawn"), TEXT("later")}));

		Order.Reset();
		// Two actors give the input back and one is destroyed while it has it. The controller is
		// still disabled, so no handler at all is left to run.
		Taker->DisableInput(PC);
		Later->Destroy();
		Pawn->DisableInput(PC);
		World->Tick();
		EXPECT_TRUE(Order.IsEmpty()) << "given back, or gone";
	}

	TEST_F(InputProcessingTest, WhilePausedOnlyActionsThatTriggerWhenPausedAreEvaluated)
	{
		UInputAction* Pause = MakeAction();
		Pause->bTriggerWhenPaused = true;
		UInputAction* Jump = MakeAction();
		// The Pressed trigger fires once for a held key, so the two paused ticks below give one
		// call and not two.
		Context->MapKey(Pause, EKeys::Escape).Triggers.Add(Make<UInputTriggerPressed>());
		Context->MapKey(Jump, EKeys::SpaceBar);
		Apply();
		UTestInputRecorder* Paused = Bind(Pause, ETriggerEvent::Triggered);
		UTestInputRecorder* Jumped = Bind(Jump, ETriggerEvent::Triggered);
		UTestInputRecorder* JumpDone = Bind(Jump, ETriggerEvent::Completed);

		Press(EKeys::SpaceBar);
		World->Tick();
		ASSERT_EQ(Jumped->Calls.Num(), 1);
		PC->SetPause(true);
		Press(EKeys::Escape);
		World->Tick(2);
		EXPECT_EQ(Paused->Calls.Num(), 1);
		EXPECT_EQ(Jumped->Calls.Num(), 1) << "held, but the game is paused";
		EXPECT_TRUE(JumpDone->Calls.IsEmpty()) << "nor does it end while paused";
		PC->SetPause(false);
		World->Tick();
		// The space bar was held through the pause, so the action carries on with its second call
		// and needs no new press.
		EXPECT_EQ(Jumped->Calls.Num(), 2);
	}

	TEST_F(InputProcessingTest, KeysHeldAtARebuildThatAsksForItWaitForTheirRelease)
	{
		UInputAction* Move = MakeAction();
		Context->MapKey(Move, EKeys::W);
		Apply();
		UTestInputRecorder* Moved = Bind(Move, ETriggerEvent::Triggered);
		Press(EKeys::W);
		World->Tick();
		ASSERT_EQ(Moved->Calls.Num(), 1);

		// A context that leaves held keys alone, then one with the default options.
		Subsystem->AddMappingContext(NewObject<UInputMappingContext>(), 1, Immediately(false));
		// The added context is empty; what matters is the rebuild it causes. W goes on triggering
		// through it.
		World->Tick();
		EXPECT_EQ(Moved->Calls.Num(), 2);
		// Not forced, so the rebuild comes with the next tick, and the default options make W wait
		// for its release.
		Subsystem->AddMappingContext(NewObject<UInputMappingContext>(), 2);
		World->Tick(2);
		EXPECT_EQ(Moved->Calls.Num(), 2) << "W is held from before the rebuild";
		Release(EKeys::W);
		// The release gets a tick of its own before W is pressed again, as it is what makes the
		// key count once more.
		World->Tick();
		Press(EKeys::W);
		World->Tick();
		EXPECT_EQ(Moved->Calls.Num(), 3);
	}

	TEST_F(InputProcessingTest, MouseMovesLastOneFrameWhileSticksStayPut)
	{
		UInputAction* Look = MakeAction(EInputActionValueType::Axis2D);
		UInputAction* Steer = MakeAction(EInputActionValueType::Axis1D);
		Context->MapKey(Look, EKeys::Mouse2D);
		Context->MapKey(Steer, EKeys::Gamepad_LeftX);
		Apply();
		UTestInputRecorder* Looked = Bind(Look, ETriggerEvent::Triggered);
		UTestInputRecorder* Steered = Bind(Steer, ETriggerEvent::Triggered);

		Axis(EKeys::Mouse2D, 2.0, -1.0);
		Axis(EKeys::Gamepad_LeftX, 0.75);
		// Over three ticks the mouse move is used up by the first, while the stick keeps its last
		// value and triggers in each.
		World->Tick(3);
		ASSERT_EQ(Looked->Calls.Num(), 1);
		EXPECT_EQ(Looked->Calls[0].Get<FVector2D>(), FVector2D(2.0, -1.0));
		ASSERT_EQ(Steered->Calls.Num(), 3);
		EXPECT_FLOAT_EQ(Steered->Calls[2].Get<float>(), 0.75f);
		// A stick has to report zero before its action stops.
		Axis(EKeys::Gamepad_LeftX, 0.0);
		World->Tick();
		EXPECT_EQ(Steered->Calls.Num(), 3);
	}

	TEST_F(InputProcessingTest, InjectedValuesPlayAnActionForOneStepAndUnknownKeysAreRefused)
	{
		UInputAction* Attack = MakeAction();
		Attack->Triggers.Add(Make<UInputTriggerPressed>());
		UTestInputRecorder* Attacked = Bind(Attack, ETriggerEvent::Triggered);
		UTestInputRecorder* Done = Bind(Attack, ETriggerEvent::Completed);
		UEnhancedPlayerInput* PlayerInput = Cast<UEnhancedPlayerInput>(PC->PlayerInput.Get());
		ASSERT_NE(PlayerInput, nullptr);

		// Attack is mapped to no key and no context is applied: an injected value reaches the
		// action without a mapping.
		PlayerInput->InjectInputForAction(Attack, FInputActionValue(true));
		World->Tick();
		EXPECT_EQ(Attacked->Calls.Num(), 1) << "the action's own trigger applies";
		World->Tick();
		EXPECT_EQ(Done->Calls.Num(), 1);

		// The result of InputKey tells whether the key is known.
		EXPECT_FALSE(PC->InputKey(FInputKeyParams(FKey(TEXT("NoSuchKey")), IE_Pressed)));
		EXPECT_TRUE(PC->InputKey(FInputKeyParams(FKey(TEXT("spacebar")), IE_Pressed)));
		World->Tick();
		EXPECT_TRUE(PC->PlayerInput->IsPressed(EKeys::SpaceBar)) << "key names ignore case";
	}

	TEST_F(InputProcessingTest, MovementAndLookInputHonourTheIgnoreCounters)
	{
		APawn* Pawn = World->GetPawn();
		ASSERT_NE(Pawn, nullptr);
		PC->SetIgnoreMoveInput(true);
		Pawn->AddMovementInput(FVector(1, 0, 0), 1.0f);
		EXPECT_TRUE(Pawn->GetPendingMovementInputVector().IsZero());
		// The last argument forces the input past the ignore state. The direction times the scale
		// of 2 gives (0, 2, 0), with nothing left over from the ignored call.
		Pawn->AddMovementInput(FVector(0, 1, 0), 2.0f, true);
		EXPECT_EQ(Pawn->GetPendingMovementInputVector(), FVector(0, 2, 0)) << "forced input goes through";

		PC->SetIgnoreLookInput(true);
		PC->AddYawInput(5.0f);
		PC->AddPitchInput(-3.0f);
		EXPECT_EQ(PC->RotationInput, FRotator::ZeroRotator);
		// Takes back the one true from above, so look input counts again.
		PC->SetIgnoreLookInput(false);
		PC->AddYawInput(5.0f);
		PC->AddPitchInput(-3.0f);
		// FRotator takes pitch before yaw. Had the two ignored calls been kept, the sum would be
		// (-6, 10, 0).
		EXPECT_EQ(PC->RotationInput, FRotator(-3.0, 5.0, 0.0));
		// The tick carries the gathered rotation input over to the control rotation.
		World->Tick();
		EXPECT_EQ(PC->GetControlRotation(), FRotator(-3.0, 5.0, 0.0));
	}

	TEST_F(InputProcessingTest, ThePawnsBindingsRunAfterTheControllers)
	{
		UInputAction* Jump = MakeAction();
		Context->MapKey(Jump, EKeys::SpaceBar);
		Apply();
		// This pawn did not ask for input through EnableInput, and its component runs after the
		// controller's. A pawn that does ask runs before the controller, as in the test with the
		// taker.
		UEnhancedInputComponent* PawnInput = Cast<UEnhancedInputComponent>(World->GetPawn()->InputComponent.Get());
		ASSERT_NE(PawnInput, nullptr);
		TArray<FString> Order;
		UTestInputRecorder* OnPawn = NewObject<UTestInputRecorder>();
		TStrongObjectPtr<UTestInputRecorder> Keep(OnPawn);
		OnPawn->Hook = [&](const FInputActionValue&) { Order.Add(TEXT("pawn")); };
		PawnInput->BindAction(Jump, ETriggerEvent::Started, OnPawn, &UTestInputRecorder::OnActionValue);
		// Bound after the pawn's handler, so the expected order cannot come from the order of
		// binding.
		Bind(Jump, ETriggerEvent::Started)->Hook = [&](const FInputActionValue&) { Order.Add(TEXT("controller")); };

		Press(EKeys::SpaceBar);
		World->Tick();
		EXPECT_EQ(Order, (TArray<FString>{ TEXT("controller"), TEXT("pawn") }));
	}
}
