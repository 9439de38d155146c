// The console manager (named commands registered at run time) and the engine console that runs
// command lines against the current world.

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "Console/EngineConsole.h"
#include "CoreMinimal.h"
#include "Components/SphereComponent.h"
#include "Engine/Engine.h"
#include "Engine/World.h"
#include "GameFramework/Actor.h"
#include "GameFramework/PlayerController.h"
#include "GameFramework/PlayerStart.h"
#include "HAL/IConsoleManager.h"
#include "Misc/OutputDevice.h"
#include "UObject/BlueprintClass.h"
#include "TestObjects.h"
#include "UObject/ScriptDelegates.h"

namespace
{
	// Commands registered by a test are removed afterwards, whatever the test did with them.
	class ConsoleManagerTest : public ::testing::Test
	{
	protected:
		// The manager is shared by the whole process, so a command left behind would be found by
		// later tests. Names may list a command twice or one already gone, which does no harm,
		// since unregistering an unknown name is ignored.
		void TearDown() override
		{
			for (const FString& Name : Names)
			{
				IConsoleManager::Get().UnregisterConsoleObject(*Name);
			}
		}

		// Notes the name before registering, so cleanup covers it whatever happens next. Returns
		// null when the name is already taken.
		IConsoleCommand* Register(const TCHAR* Name, const TCHAR* Help, TFunction<void()> Body)
		{
			Names.Add(Name);
			return IConsoleManager::Get().RegisterConsoleCommand(Name, Help, FConsoleCommandDelegate::CreateLambda(MoveTemp(Body)));
		}

		IConsoleCommand* RegisterWithArgs(const TCHAR* Name, TFunction<void(const TArray<FString>&)> Body)
		{
			Names.Add(Name);
			return IConsoleManager::Get().RegisterConsoleCommand(Name, TEXT(""), FConsoleCommandWithArgsDelegate::CreateLambda(MoveTemp(Body)));
		}

		// Returns whether the line named a known command, not whether its body ran. Output is not
		// cleared between calls, so it gathers the lines of the whole test.
		bool Run(const TCHAR* Input) { return IConsoleManager::Get().ProcessUserConsoleInput(Input, Output, nullptr); }

		TArray<FString> Names;
		FStringOutputDevice Output;
	};

	TEST_F(ConsoleManagerTest, CommandIsFoundAndRunByNameInAnyCase)
	{
		int32 Calls = 0;
		IConsoleCommand* Command = Register(TEXT("Test.AddMoney"), TEXT("Add money to the player"), [&Calls] { ++Calls; });
		ASSERT_NE(Command, nullptr);

		EXPECT_EQ(IConsoleManager::Get().FindConsoleObject(TEXT("test.addmoney")), Command);
		EXPECT_EQ(IConsoleManager::Get().FindConsoleCommand(TEXT("TEST.ADDMONEY")), Command);
		EXPECT_STREQ(Command->GetHelp(), "Add money to the player");

		EXPECT_TRUE(Run(TEXT("test.ADDMONEY")));
		EXPECT_TRUE(Run(TEXT("  Test.AddMoney  ")));
		EXPECT_EQ(Calls, 2);
		// The whole first word has to match; a registered name that is merely its beginning does
		// not count.
		EXPECT_FALSE(Run(TEXT("Test.AddMoneyX")));
		EXPECT_FALSE(Run(TEXT("")));
		EXPECT_EQ(Calls, 2);

		// A command that takes no arguments refuses them instead of running as if they were not there.
		EXPECT_TRUE(Run(TEXT("Test.AddMoney 50")));
		// Run said true, as the name was found, but the body was not called. The exact comparison
		// below also shows that the earlier lines, unknown ones included, printed nothing.
		EXPECT_EQ(Calls, 2);
		EXPECT_EQ(Output.Joined(), TEXT("Error: Test.AddMoney takes no arguments"));
	}

	TEST_F(ConsoleManagerTest, ArgumentsAreSplitOnWhitespaceWithQuotesGrouping)
	{
		struct FCase
		{
			const TCHAR* Input;
			TArray<FString> Expected;
		};
		// Any run of spaces and tabs is one separator. A quoted empty string is still an argument.
		// Quotes may open in the middle of a word: they are dropped and the text around them stays
		// joined, so key="a b"c arrives as key=a bc.
		const FCase Cases[] = {
			{ TEXT("Test.Args"), {} },
			{ TEXT("Test.Args 100"), { TEXT("100") } },
			{ TEXT("Test.Args\t1   2 \t 3"), { TEXT("1"), TEXT("2"), TEXT("3") } },
			{ TEXT("Test.Args \"two words\" x"), { TEXT("two words"), TEXT("x") } },
			{ TEXT("Test.Args \"\" end"), { TEXT(""), TEXT("end") } },
			{ TEXT("Test.Args key=\"a b\"c"), { TEXT("key=a bc") } },
		};
		TArray<FString> Received;
		ASSERT_NE(RegisterWithArgs(TEXT("Test.Args"), [&Received](const TArray<FString>& Args) { Received = Args; }), nullptr);
		for (const FCase& Case : Cases)
		{
			// A marker that no case expects: if the command did not run, the marker would stay and
			// the comparison fail, even in the case without arguments.
			Received = { TEXT("not called") };
			EXPECT_TRUE(Run(Case.Input)) << Case.Input;
			EXPECT_EQ(Received, Case.Expected) << Case.Input;
		}
	}

	TEST_F(ConsoleManagerTest, SecondRegistrationOfANameIsRefusedAndTheFirstKept)
	{
		FString Ran;
		IConsoleCommand* First = Register(TEXT("Test.KillWave"), TEXT("first"), [&Ran] { Ran = TEXT("first"); });
		ASSERT_NE(First, nullptr);

		// The capture has to exist before the second registration, as it counts the warning that
		// one logs.
		FLogCapture Log(true);
		// The names differ only in case, which makes them the same name to the manager.
		EXPECT_EQ(Register(TEXT("test.KILLWAVE"), TEXT("second"), [&Ran] { Ran = TEXT("second"); }), nullptr);
		EXPECT_EQ(Log.Count(ELogVerbosity::Warning), 1);

		EXPECT_EQ(IConsoleManager::Get().FindConsoleObject(TEXT("Test.KillWave")), First);
		EXPECT_STREQ(First->GetHelp(), "first");
		EXPECT_TRUE(Run(TEXT("Test.KillWave")));
		EXPECT_EQ(Ran, TEXT("first"));
	}

	TEST_F(ConsoleManagerTest, UnregisteringByObjectOrNameRemovesTheCommand)
	{
		// The second pass registers the same name again, which works only if the first pass really
		// freed it.
		for (const bool bByObject : { true, false })
		{
			int32 Calls = 0;
			IConsoleCommand* Command = Register(TEXT("Test.Heal"), TEXT(""), [&Calls] { ++Calls; });
			ASSERT_NE(Command, nullptr);
			if (bByObject)
			{
				IConsoleManager::Get().UnregisterConsoleObject(Command);
			}
			else
			{
				IConsoleManager::Get().UnregisterConsoleObject(TEXT("TEST.heal"));
			}
			EXPECT_EQ(IConsoleManager::Get().FindConsoleObject(TEXT("Test.Heal")), nullptr);
			EXPECT_FALSE(Run(TEXT("Test.Heal")));
			EXPECT_EQ(Calls, 0);
		}

		// Unknown names and objects are ignored; the name is free again for a new registration.
		IConsoleManager::Get().UnregisterConsoleObject(TEXT("Test.NeverRegistered"));
		// The cast chooses the overload that takes an object; a bare nullptr would fit the one
		// taking a name just as well.
		IConsoleManager::Get().UnregisterConsoleObject(static_cast<IConsoleObject*>(nullptr));
		EXPECT_NE(Register(TEXT("Test.Heal"), TEXT(""), [] {}), nullptr);
	}

	TEST_F(ConsoleManagerTest, CommandMayUnregisterItselfWhileRunning)
	{
		// The command's delegate state must stay alive for the rest of the call: with the
		// sanitizers on, using it after an early free is caught.
		auto Counter = std::make_shared<int32>(0);
		// The lambda holds its own copy of Counter and uses it after unregistering itself. If the
		// manager destroyed the delegate at once, that increment would read freed memory.
		Register(TEXT("Test.Once"), TEXT(""), [Counter] {
			IConsoleManager::Get().UnregisterConsoleObject(TEXT("Test.Once"));
			++*Counter;
		});

		EXPECT_TRUE(Run(TEXT("Test.Once")));
		EXPECT_EQ(*Counter, 1);
		EXPECT_EQ(IConsoleManager::Get().FindConsoleObject(TEXT("Test.Once")), nullptr);
		EXPECT_FALSE(Run(TEXT("Test.Once")));
		EXPECT_EQ(*Counter, 1);
	}

	TEST_F(ConsoleManagerTest, CommandMayReplaceItselfWhileRunning)
	{
		FString Ran;
		// The old name has to go before the new command is registered, or the registration would
		// be refused as a duplicate. The old body then goes on and appends its text, although it
		// has already been replaced.
		Register(TEXT("Test.Swap"), TEXT("old"), [this, &Ran] {
			IConsoleManager::Get().UnregisterConsoleObject(TEXT("Test.Swap"));
			Register(TEXT("Test.Swap"), TEXT("new"), [&Ran] { Ran += TEXT("new;"); });
			Ran += TEXT("old;");
		});

		EXPECT_TRUE(Run(TEXT("Test.Swap")));
		EXPECT_TRUE(Run(TEXT("Test.Swap")));
		// The first run executes just the old body to its end; the replacement takes effect from
		// the second run.
		EXPECT_EQ(Ran, TEXT("old;new;"));
		EXPECT_STREQ(IConsoleManager::Get().FindConsoleObject(TEXT("Test.Swap"))->GetHelp(), "new");
	}

	TEST_F(ConsoleManagerTest, VisitingListsMatchingNamesInOrderAndToleratesRemoval)
	{
		// Registered as b, A, c but expected as A, b: the visit goes by name, not by the order of
		// registration.
		Register(TEXT("Test.Visit.b"), TEXT(""), [] {});
		Register(TEXT("Test.Visit.A"), TEXT(""), [] {});
		Register(TEXT("Test.Visit.c"), TEXT(""), [] {});

		TArray<FString> Seen;
		IConsoleManager::Get().ForEachConsoleObjectThatStartsWith(
			FConsoleObjectVisitor::CreateLambda([&Seen](const TCHAR* Name, IConsoleObject*) {
				// The removal below runs on each visit; the second time the name is already
				// unknown and the call does nothing.
				Seen.Add(Name);
				// Removing one that has not been visited yet means it is not visited.
				IConsoleManager::Get().UnregisterConsoleObject(TEXT("Test.Visit.c"));
			}),
			TEXT("test.visit."));
		EXPECT_EQ(Seen, (TArray<FString>{ TEXT("Test.Visit.A"), TEXT("Test.Visit.b") }));

		Seen.Reset();
		// Matches anywhere in the name, again in any case, where the visit above asked for the
		// beginning.
		IConsoleManager::Get().ForEachConsoleObjectThatContains(
			FConsoleObjectVisitor::CreateLambda([&Seen](const TCHAR* Name, IConsoleObject*) { Seen.Add(Name); }), TEXT("VISIT.b"));
		EXPECT_EQ(Seen, (TArray<FString>{ TEXT("Test.Visit.b") }));
	}

	// ---------------------------------------------------------------------------------------------
	// The engine console, on a small world with two player starts and a plain actor.

	class EngineConsoleTest : public ::testing::Test
	{
	protected:
		void SetUp() override
		{
			// Creates the engine behind GEngine, which the following steps and the console's
			// commands work on, so it comes first.
			UEngine::Create();
			FEngineConsole::InstallInto(*GEngine);
			// Waits run in whole frames of this length: with 0.1, "wait 0.5" takes five of them.
			// The expected times in the tests rest on it.
			GEngine->FixedDeltaTime = 0.1f;
			World = GEngine->CreateGameWorld(TEXT("/Game/Maps/ConsoleTest"));
			ASSERT_NE(World, nullptr);
			StartA = Spawn<APlayerStart>(TEXT("StartA"));
			StartB = Spawn<APlayerStart>(TEXT("StartB"));
			Plain = Spawn<AActor>(TEXT("Plain"));
			StartA->PlayerStartTag = FName(TEXT("Blue"));
			StartB->PlayerStartTag = FName(TEXT("Red"));
			// Play begins after the actors are spawned and tagged, so the tests start with a world
			// already in play.
			World->BeginPlay();
			// The widget module installs its own dumper; these tests put theirs in its place.
			SavedDumper = FEngineConsole::GetWidgetDumper();
			// Without a dumper, DumpWidgets gives its fixed answer, which one of the tests checks.
			FEngineConsole::SetWidgetDumper(nullptr);
		}

		// The dumper found at set-up, put back by TearDown because it belongs to the process and
		// not to the test.
		TFunction<void(FOutputDevice&)> SavedDumper;

		// Undoes what would outlive the test: the dumper, the broadcast tracing and the registered
		// commands. The engine goes last, and the world's actors must not be used after that.
		void TearDown() override
		{
			FEngineConsole::SetWidgetDumper(SavedDumper);
			FMulticastScriptDelegate::SetTraceEnabled(false);
			for (const FString& Name : CommandNames)
			{
				IConsoleManager::Get().UnregisterConsoleObject(*Name);
			}
			UEngine::Shutdown();
		}

		template <typename T>
		T* Spawn(const TCHAR* Name, UClass* Class = T::StaticClass())
		{
			FActorSpawnParameters Params;
			Params.Name = FName(Name);
			// The cast on the first null picks the overload that takes pointers, so no location or
			// rotation is given. The result is null if the spawn fails or the actor is not a T.
			T* Actor = Cast<T>(World->SpawnActor(Class, static_cast<const FVector*>(nullptr), nullptr, Params));
			// A failure is recorded but the test goes on, so a caller that needs the actor has to
			// check for null itself.
			EXPECT_NE(Actor, nullptr) << Name;
			return Actor;
		}

		// Runs a line; answers and errors both land in Output, errors also in Errors.
		bool Run(const FString& Line)
		{
			// Both devices start empty on each run, so Answer and Errors speak of the last line
			// alone.
			Output.Lines.Reset();
			Errors.Lines.Reset();
			FBothDevice Both(Output, Errors);
			// True means that the command was recognized; a known command with bad arguments also
			// returns true and reports through the error device.
			return FEngineConsole::Exec(Line, Output, &Both);
		}

		FString Answer() const { return Output.Joined(); }

		// getall walks objects in object-array order, where slots freed by earlier tests are
		// reused; compare its lines without their order.
		FString SortedAnswer() const
		{
			// A copy is sorted, so Output keeps the order in which the lines were printed.
			TArray<FString> Lines = Output.Lines;
			Lines.Sort();
			return FString::Join(Lines, TEXT("\n"));
		}

		// Passes each text on to two devices. It holds references and owns neither, so it must not
		// outlive them; Run makes one for a single line.
		struct FBothDevice : FOutputDevice
		{
			FBothDevice(FStringOutputDevice& InAll, FStringOutputDevice& InErrors) : All(InAll), ErrorsOnly(InErrors) {}
			void Serialize(const TCHAR* Text) override
			{
				All.Serialize(Text);
				ErrorsOnly.Serialize(Text);
			}
			FStringOutputDevice& All;
			FStringOutputDevice& ErrorsOnly;
		};

		UWorld* World = nullptr;
		APlayerStart* StartA = nullptr;
		APlayerStart* StartB = nullptr;
		AActor* Plain = nullptr;
		// Commands that a test registers directly with the manager must be listed here for
		// TearDown to remove them.
		TArray<FString> CommandNames;
		FStringOutputDevice Output;
		FStringOutputDevice Errors;
	};

	TEST_F(EngineConsoleTest, GetAllPrintsEveryLiveObjectOfTheClassInOrder)
	{
		ASSERT_TRUE(Run(TEXT("getall PlayerStart PlayerStartTag")));
		EXPECT_EQ(SortedAnswer(), TEXT("StartA.PlayerStartTag = Blue\nStartB.PlayerStartTag = Red"));
		EXPECT_TRUE(Errors.Lines.IsEmpty());

		// Children of the class count; destroyed actors and class defaults do not.
		StartB->Destroy();
		Plain->InitialLifeSpan = 2.5f;
		Run(TEXT("getall Actor InitialLifeSpan"));
		// StartB is gone because it was destroyed. A whole number is still printed with a decimal,
		// as in 0.0.
		EXPECT_EQ(SortedAnswer(), TEXT("Plain.InitialLifeSpan = 2.5\nStartA.InitialLifeSpan = 0.0"));
	}

	TEST_F(EngineConsoleTest, GetAllAcceptsTheClassByNamePrefixedNameOrPathAndPropertyPaths)
	{
		StartA->PrimaryActorTick.TickInterval = 0.5f;
		StartB->Tags = { FName(TEXT("Spawn")), FName(TEXT("North")) };
		struct FCase
		{
			const TCHAR* Line;
			const TCHAR* Expected;
		};
		// Names match in any case, but the answer repeats the property as it was typed, hence the
		// lower-case playerstarttag in the first case. A dot steps into a structure, and an empty
		// array prints as ().
		const FCase Cases[] = {
			{ TEXT("getall playerstart playerstarttag"), TEXT("StartA.playerstarttag = Blue\nStartB.playerstarttag = Red") },
			{ TEXT("getall APlayerStart PlayerStartTag"), TEXT("StartA.PlayerStartTag = Blue\nStartB.PlayerStartTag = Red") },
			{ TEXT("getall /Script/Engine.PlayerStart PlayerStartTag"), TEXT("StartA.PlayerStartTag = Blue\nStartB.PlayerStartTag = Red") },
			{ TEXT("getall PlayerStart Tags"), TEXT("StartA.Tags = ()\nStartB.Tags = (Spawn,North)") },
			{ TEXT("getall PlayerStart PrimaryActorTick.TickInterval"),
				TEXT("StartA.PrimaryActorTick.TickInterval = 0.5\nStartB.PrimaryActorTick.TickInterval = 0.0") },
		};
		for (const FCase& Case : Cases)
		{
			EXPECT_TRUE(Run(Case.Line));
			EXPECT_EQ(SortedAnswer(), Case.Expected) << Case.Line;
			EXPECT_TRUE(Errors.Lines.IsEmpty()) << Case.Line << ": " << Errors.Joined();
		}
	}

	TEST_F(EngineConsoleTest, GetAllAndSetReportBadInput)
	{
		struct FCase
		{
			const TCHAR* Line;
			const TCHAR* ExpectedError;
		};
		const FCase Cases[] = {
			{ TEXT("getall NoSuchClass Tags"), TEXT("unknown class 'NoSuchClass'") },
			{ TEXT("getall PlayerStart NoSuchProperty"), TEXT("no property 'NoSuchProperty'") },
			{ TEXT("getall PlayerStart PrimaryActorTick.NoSuchField"), TEXT("no property 'NoSuchField'") },
			{ TEXT("getall PlayerStart"), TEXT("usage: getall CLASS PROPERTY") },
			{ TEXT("set NoSuchClass Tags ()"), TEXT("unknown class 'NoSuchClass'") },
			{ TEXT("set Actor NoSuchProperty 1"), TEXT("no property 'NoSuchProperty'") },
			{ TEXT("set Actor InitialLifeSpan"), TEXT("usage: set CLASS PROPERTY VALUE") },
			{ TEXT("set Actor InitialLifeSpan lots"), TEXT("Error: Actor.InitialLifeSpan: 'lots' is not a valid float") },
		};
		for (const FCase& Case : Cases)
		{
			// Bad input to a known command still counts as handled; the complaint is found in
			// Errors.
			EXPECT_TRUE(Run(Case.Line));
			EXPECT_TRUE(Errors.Joined().Contains(Case.ExpectedError)) << Case.Line << " said: " << Errors.Joined();
		}
		// None of it changed a value.
		EXPECT_EQ(StartA->InitialLifeSpan, 0.0f);
		EXPECT_EQ(Plain->InitialLifeSpan, 0.0f);
	}

	TEST_F(EngineConsoleTest, SetChangesEveryLiveObjectOfTheClassAndReportsTheCount)
	{
		EXPECT_TRUE(Run(TEXT("set PlayerStart PlayerStartTag Green")));
		EXPECT_EQ(StartA->PlayerStartTag, FName(TEXT("Green")));
		EXPECT_EQ(StartB->PlayerStartTag, FName(TEXT("Green")));
		EXPECT_TRUE(Answer().Contains(TEXT("on 2 objects")));

		Run(TEXT("set Actor InitialLifeSpan 7.5"));
		EXPECT_EQ(StartA->InitialLifeSpan, 7.5f);
		EXPECT_EQ(Plain->InitialLifeSpan, 7.5f);
		// Two player starts and the plain actor: the class given takes in its subclasses.
		EXPECT_TRUE(Answer().Contains(TEXT("on 3 objects")));

		// The rest of the line is the value, spaces and all.
		Run(TEXT("set PlayerStart Tags (Spawn, North)"));
		// The value is read as a list in parentheses, and the space after the comma does not
		// become part of the name.
		EXPECT_EQ(StartB->Tags, (TArray<FName>{ FName(TEXT("Spawn")), FName(TEXT("North")) }));
		Run(TEXT("set Actor PrimaryActorTick.TickInterval 0.25"));
		EXPECT_EQ(Plain->PrimaryActorTick.TickInterval, 0.25f);

		// The class default keeps its value, so actors spawned later are not affected.
		EXPECT_EQ(AActor::StaticClass()->GetDefaultObject<AActor>()->InitialLifeSpan, 0.0f);
	}

	TEST_F(EngineConsoleTest, KeCallsTheFunctionOnActorsMatchedByNameOrClass)
	{
		EXPECT_TRUE(Run(TEXT("ke StartA SetLifeSpan 5")));
		EXPECT_FLOAT_EQ(StartA->GetLifeSpan(), 5.0f);
		// StartB is of the same class but was not named, so its life span stays unset, which reads
		// as 0.
		EXPECT_FLOAT_EQ(StartB->GetLifeSpan(), 0.0f);

		// By class name, with or without the prefix letter, in any case; results are printed.
		for (const TCHAR* Target : { TEXT("PlayerStart"), TEXT("aplayerstart") })
		{
			Run(FString(TEXT("ke ")) + Target + TEXT(" GetLifeSpan"));
			EXPECT_EQ(Answer(), TEXT("StartA.GetLifeSpan = 5.0\nStartB.GetLifeSpan = 0.0")) << Target;
		}

		// "*" reaches every actor that has the function; the call runs through the game's timers.
		Run(TEXT("ke * SetLifeSpan 0.5"));
		EXPECT_FLOAT_EQ(Plain->GetLifeSpan(), 0.5f);
		// The actors are about to be destroyed by their own life span, after which the plain
		// pointers could not be asked anything; weak ones can.
		const TWeakObjectPtr<AActor> WeakStart(StartA);
		const TWeakObjectPtr<AActor> WeakPlain(Plain);
		// Ten frames of 0.1 seconds, well past the life span of 0.5.
		Run(TEXT("wait 1"));
		EXPECT_FALSE(WeakStart.IsValid());
		EXPECT_FALSE(WeakPlain.IsValid());
	}

	// A missing actor and a missing function each have their own message, whole and on one line.
	TEST_F(EngineConsoleTest, KeSaysWhetherTheActorOrTheFunctionIsMissing)
	{
		// Destroyed up front, so that one of the cases can name an actor that used to exist.
		StartB->Destroy();
		struct FCase
		{
			const TCHAR* Line;
			const TCHAR* ExpectedError;
		};
		// The target is judged before the function: with both missing, the message is about the
		// actor. With "*" there is no name to blame, so the function has a message of its own.
		const FCase Cases[] = {
			{ TEXT("ke StartA NoSuchFunction"), TEXT("Error: actor 'StartA' has no function 'NoSuchFunction'") },
			{ TEXT("ke PlayerStart NoSuchFunction"), TEXT("Error: actor 'PlayerStart' has no function 'NoSuchFunction'") },
			{ TEXT("ke Nobody SetLifeSpan 1"), TEXT("Error: no actor named 'Nobody'") },
			{ TEXT("ke Nobody NoSuchFunction"), TEXT("Error: no actor named 'Nobody'") },
			// Destroyed actors are not there to call.
			{ TEXT("ke StartB SetLifeSpan 1"), TEXT("Error: no actor named 'StartB'") },
			{ TEXT("ke * NoSuchFunction"), TEXT("Error: no actor has a function 'NoSuchFunction'") },
		};
		for (const FCase& Case : Cases)
		{
			EXPECT_TRUE(Run(Case.Line));
			// Compared whole, so a second message or any extra text would fail here.
			EXPECT_EQ(Errors.Joined(), Case.ExpectedError) << Case.Line;
			EXPECT_TRUE(Output.Joined().Contains(Case.ExpectedError)) << Case.Line << ": errors go to the error device";
		}
		EXPECT_FLOAT_EQ(StartA->GetLifeSpan(), 0.0f);
	}

	TEST_F(EngineConsoleTest, KeSaysSoWhenTheLineIsIncompleteOrAnArgumentBad)
	{
		struct FCase
		{
			const TCHAR* Line;
			const TCHAR* ExpectedError;
		};
		const FCase Cases[] = {
			{ TEXT("ke StartA"), TEXT("usage: ke TARGET FUNCTION [ARGS]") },
			{ TEXT("ke StartA SetLifeSpan soon"), TEXT("bad value for parameter") },
		};
		for (const FCase& Case : Cases)
		{
			EXPECT_TRUE(Run(Case.Line));
			EXPECT_TRUE(Errors.Joined().Contains(Case.ExpectedError)) << Case.Line << " said: " << Errors.Joined();
		}
		// The argument that could not be read stopped the call before it reached the actor.
		EXPECT_FLOAT_EQ(StartA->GetLifeSpan(), 0.0f);
	}

	TEST_F(EngineConsoleTest, UnknownCommandSaysSoAndChangesNothing)
	{
		// A copy of the list, so that it can be compared with the world's actors after the
		// commands have run.
		const TArray<AActor*> ActorsBefore = World->GetActors();
		const double TimeBefore = World->GetTimeSeconds();

		// Unknown commands are mixed with known ones that have bad or missing arguments. Run
		// answers differently for the two, so here it is only checked that an error was reported.
		for (const TCHAR* Line : { TEXT("frobnicate 12"), TEXT("getallx Actor Tags"), TEXT("wait -1"), TEXT("wait soon"), TEXT("open") })
		{
			Run(Line);
			EXPECT_FALSE(Errors.Lines.IsEmpty()) << Line;
		}
		EXPECT_FALSE(Run(TEXT("  frobnicate 12 ")));
		// The message repeats the line without the spaces around it.
		EXPECT_EQ(Answer(), TEXT("Command not recognized: frobnicate 12"));

		EXPECT_EQ(GEngine->GetCurrentWorld(), World);
		EXPECT_EQ(World->GetActors(), ActorsBefore);
		EXPECT_EQ(World->GetTimeSeconds(), TimeBefore);
		EXPECT_FALSE(GEngine->IsExitRequested());
	}

	TEST_F(EngineConsoleTest, WaitAdvancesGameTimeAndQuitAsksToExit)
	{
		EXPECT_TRUE(Run(TEXT("wait 0.5")));
		// The time is a sum of five frames, so it is compared with a small tolerance.
		EXPECT_NEAR(World->GetTimeSeconds(), 0.5, 1e-4);
		// Zero is a valid wait that runs no frame, unlike the negative one, which is refused.
		EXPECT_TRUE(Run(TEXT("wait 0")));
		EXPECT_NEAR(World->GetTimeSeconds(), 0.5, 1e-4);
		EXPECT_FALSE(GEngine->IsExitRequested());
		EXPECT_TRUE(Run(TEXT("QUIT")));
		// quit only raises the request; the engine and its world are still there for the test to
		// ask.
		EXPECT_TRUE(GEngine->IsExitRequested());
	}

	TEST_F(EngineConsoleTest, OpenThatFailsReportsTheErrorOnceAndLeavesTheWorldPlaying)
	{
		struct FCase
		{
			const TCHAR* Line;
			const TCHAR* ExpectedError;
		};
		// The cases fail at different points: a well-formed path without a map, paths that climb
		// out with "..", a map file asked for a level it does not hold, and a relative name.
		const FCase Cases[] = {
			{ TEXT("open /Game/Maps/NoSuchMapAnywhere"), TEXT("no map '/Game/Maps/NoSuchMapAnywhere'") },
			{ TEXT("open /Game/.."), TEXT("is not a map path") },
			{ TEXT("open /Game/../../etc/passwd"), TEXT("is not a map path") },
			{ TEXT("open /Game/Maps/Default.Nope"), TEXT("holds the level Default, not Nope") },
			{ TEXT("open ../Default"), TEXT("is not a map name") },
		};
		for (const FCase& Case : Cases)
		{
			EXPECT_TRUE(Run(Case.Line));
			EXPECT_EQ(Errors.Lines.Num(), 1) << Case.Line << " said: " << Errors.Joined();
			EXPECT_TRUE(Errors.Joined().Contains(Case.ExpectedError)) << Case.Line << " said: " << Errors.Joined();
			// The same world object is still current, so a failed open did not tear it down before
			// finding out that there was nothing to load.
			EXPECT_EQ(GEngine->GetCurrentWorld(), World) << Case.Line;
		}
		EXPECT_TRUE(IsValid(StartA));
		// Time still advances, which shows that the world goes on playing and was not merely kept
		// in memory.
		Run(TEXT("wait 0.5"));
		EXPECT_NEAR(World->GetTimeSeconds(), 0.5, 1e-4);
	}

	TEST_F(EngineConsoleTest, ValuesThatCannotBeMeantAreRefusedAndChangeNothing)
	{
		// Supplies the Scale function for the calls below, which takes two integers, the second
		// with a default.
		Spawn<ATestActor>(TEXT("Tester"));
		struct FCase
		{
			const TCHAR* Line;
			const TCHAR* ExpectedError;
		};
		// At 0.1 seconds a frame, 1e9 seconds would be 1e10 frames. 1e39 is a sound number but
		// lies beyond the largest float, about 3.4e38, so it is refused rather than turned into
		// infinity.
		const FCase Cases[] = {
			// Times that are not finite or whose frames cannot be counted (0.1 s frames here).
			{ TEXT("wait 1e308"), TEXT("too long") },
			{ TEXT("wait 1e9"), TEXT("too long") },
			{ TEXT("wait inf"), TEXT("wait takes a number of seconds") },
			{ TEXT("wait nan"), TEXT("wait takes a number of seconds") },
			{ TEXT("set Engine FixedDeltaTime 0"), TEXT("FixedDeltaTime must be at least 0.0001") },
			{ TEXT("set Engine FixedDeltaTime 100"), TEXT("FixedDeltaTime must be at most 10") },
			// Numbers beyond their type, lists that do not parse whole.
			{ TEXT("set Actor InitialLifeSpan 1e39"), TEXT("'1e39' is not a valid float") },
			{ TEXT("set Actor InitialLifeSpan inf"), TEXT("'inf' is not a valid float") },
			{ TEXT("set PlayerStart Tags (a,(b,c))"), TEXT("unexpected text") },
			// Calls with too few or too many arguments.
			{ TEXT("ke StartA SetLifeSpan"), TEXT("SetLifeSpan: missing value for parameter InLifespan (float)") },
			{ TEXT("ke StartA SetLifeSpan 1 2"), TEXT("SetLifeSpan: takes 1 argument; unexpected '2'") },
			{ TEXT("ke Tester Scale"), TEXT("Scale: missing value for parameter Value (int32)") },
			{ TEXT("ke Tester Scale 1 2 3"), TEXT("Scale: takes 2 arguments; unexpected '3'") },
		};
		for (const FCase& Case : Cases)
		{
			EXPECT_TRUE(Run(Case.Line));
			EXPECT_EQ(Errors.Lines.Num(), 1) << Case.Line << " said: " << Errors.Joined();
			EXPECT_TRUE(Errors.Joined().Contains(Case.ExpectedError)) << Case.Line << " said: " << Errors.Joined();
			// Errors go to Output too, so Output may hold the same lines as Errors but nothing
			// more: a refused line must not also print a result.
			EXPECT_TRUE(Output.Lines.IsEmpty() || Output.Lines == Errors.Lines) << Case.Line << " answered: " << Answer();
		}
		EXPECT_EQ(World->GetTimeSeconds(), 0.0);
		EXPECT_FLOAT_EQ(GEngine->FixedDeltaTime, 0.1f);
		EXPECT_EQ(StartA->InitialLifeSpan, 0.0f);
		EXPECT_TRUE(StartA->Tags.IsEmpty());
		EXPECT_FLOAT_EQ(StartA->GetLifeSpan(), 0.0f);

		// A parameter with a declared default may be left out; numbers read in base ten.
		Run(TEXT("ke Tester Scale 21"));
		// The second parameter was left out and its default of 2 used: 21 * 2 = 42.
		EXPECT_EQ(Answer(), TEXT("Tester.Scale = 42"));
		Run(TEXT("ke Tester Scale 010 3"));
		// Read as octal, 010 would be 8 and the result 24; in base ten it is 10 * 3 = 30.
		EXPECT_EQ(Answer(), TEXT("Tester.Scale = 30"));
		Run(TEXT("set Engine FixedDeltaTime 0.05"));
		EXPECT_FLOAT_EQ(GEngine->FixedDeltaTime, 0.05f);
	}

	// The frame time's limits are ones `wait` can run: set at a limit, a second of game time
	// follows; just outside, `set` refuses and the frame time stays.
	TEST_F(EngineConsoleTest, FrameTimeAtItsLimitsCanWaitAndJustOutsideIsRefused)
	{
		struct FCase
		{
			const TCHAR* FrameTime;
			const TCHAR* ExpectedError; // empty when accepted
			double ExpectedSeconds;		// game time that `wait 1` then runs
		};
		// At 0.0001 a wait of one second takes 10000 frames; at 10 a single frame already runs ten
		// seconds. In the refused cases the frame time stays 0.1, so the wait takes ten frames and
		// one second passes.
		const FCase Cases[] = {
			{ TEXT("0.0001"), TEXT(""), 1.0 },
			{ TEXT("10"), TEXT(""), 10.0 }, // at least one frame
			{ TEXT("0.0000999"), TEXT("FixedDeltaTime must be at least 0.0001"), 1.0 },
			{ TEXT("10.001"), TEXT("FixedDeltaTime must be at most 10"), 1.0 },
		};
		for (const FCase& Case : Cases)
		{
			// Set directly for each case, so that a value accepted in the case before does not
			// carry over.
			GEngine->FixedDeltaTime = 0.1f;
			EXPECT_TRUE(Run(FString(TEXT("set Engine FixedDeltaTime ")) + Case.FrameTime));
			const FString Expected(Case.ExpectedError);
			if (Expected.IsEmpty())
			{
				EXPECT_TRUE(Errors.Lines.IsEmpty()) << Case.FrameTime << " said: " << Errors.Joined();
			}
			else
			{
				EXPECT_TRUE(Errors.Joined().Contains(Expected)) << Case.FrameTime << " said: " << Errors.Joined();
				EXPECT_FLOAT_EQ(GEngine->FixedDeltaTime, 0.1f) << Case.FrameTime;
			}
			// One world serves all the cases and its time keeps growing, so the difference is
			// measured and not the total.
			const double Before = World->GetTimeSeconds();
			EXPECT_TRUE(Run(TEXT("wait 1")));
			EXPECT_TRUE(Errors.Lines.IsEmpty()) << Case.FrameTime << ": wait said: " << Errors.Joined();
			EXPECT_NEAR(World->GetTimeSeconds() - Before, Case.ExpectedSeconds, 1e-3) << Case.FrameTime;
		}
	}

	TEST_F(EngineConsoleTest, SetRefusesAnAttachmentThatWouldLoopBack)
	{
		// The objects are named because the set command below finds its value, InnerSphere, by
		// name.
		USphereComponent* Outer = NewObject<USphereComponent>(Plain, USphereComponent::StaticClass(), FName(TEXT("OuterSphere")));
		USphereComponent* Inner = NewObject<USphereComponent>(Plain, USphereComponent::StaticClass(), FName(TEXT("InnerSphere")));
		Inner->SetupAttachment(Outer);
		// Attaching a parent under its own child is refused at the source too.
		Outer->SetupAttachment(Inner);
		EXPECT_EQ(Outer->GetAttachParent(), nullptr);

		// Outer under Inner loops through Inner's parent; Inner under itself loops at once.
		EXPECT_TRUE(Run(TEXT("set SphereComponent AttachParent InnerSphere")));
		// Both spheres are live objects of the class and both refuse the new parent, each with a
		// line of its own.
		EXPECT_EQ(Errors.Lines.Num(), 2) << Errors.Joined();
		EXPECT_TRUE(Errors.Joined().Contains(TEXT("OuterSphere would be attached to itself"))) << Errors.Joined();
		EXPECT_EQ(Outer->GetAttachParent(), nullptr);
		// The attachment that was sound before the command survives the refusal; it is not cleared
		// on the way.
		EXPECT_EQ(Inner->GetAttachParent(), Outer);
		EXPECT_FALSE(Outer->HasAttachCycle());
		EXPECT_EQ(Inner->GetComponentLocation(), FVector::ZeroVector);
	}

	TEST_F(EngineConsoleTest, ListTypesPrintsTheRegisteredTypeNamesOfThePackageSorted)
	{
		ASSERT_TRUE(Run(TEXT("ListTypes /Script/Engine")));
		// A reference and not a copy: the next Run resets these lines, so the checks on them have
		// to come before it.
		const TArray<FString>& Names = Output.Lines;
		EXPECT_TRUE(Names.Contains(TEXT("Actor")));
		EXPECT_TRUE(Names.Contains(TEXT("PlayerStart")));
		EXPECT_TRUE(Names.Contains(TEXT("ActorTickFunction")));                   // a structure
		EXPECT_TRUE(Names.Contains(TEXT("ESpawnActorCollisionHandlingMethod")));  // an enum
		EXPECT_TRUE(Names.ContainsByPredicate([](const FString& N) { return N.EndsWith(TEXT("__DelegateSignature")); }));
		// Classes are listed without their prefix letter, while the enum above keeps its E.
		EXPECT_FALSE(Names.Contains(TEXT("AActor")));
		EXPECT_FALSE(Names.ContainsByPredicate([](const FString& N) { return N.StartsWith(TEXT("Default__")); }));
		EXPECT_FALSE(Names.Contains(TEXT("SetLifeSpan"))); // functions belong to their class
		EXPECT_TRUE(std::is_sorted(Names.begin(), Names.end(), [](const FString& A, const FString& B) { return A < B; }));

		Run(TEXT("ListTypes /Script/NoSuchPackage"));
		EXPECT_TRUE(Errors.Joined().Contains(TEXT("unknown package '/Script/NoSuchPackage'")));
	}

	TEST_F(EngineConsoleTest, BuiltInsComeBeforeRegisteredCommandsWhichComeBeforeExecFunctions)
	{
		// A controller whose class has an Exec function "Shout" and one named like a registered command.
		static UClass* ControllerClass = [] {
			// Held in a static and so made once per process, even if the test is repeated; a
			// second run would otherwise create another class at the same path.
			UClass* Class = Blueprint::CreateClass(APlayerController::StaticClass(), TEXT("/Game/Tests/BP_ConsoleTestController"));
			for (const TCHAR* Name : { TEXT("Shout"), TEXT("Test.Where") })
			{
				UFunction* Function = Blueprint::OverrideFunction(Class, FName(Name), [](UObject* Context, void*) {
					GEngine->AddOnScreenDebugMessage(-1, 1.0f, FColor::White, TEXT("exec ran"));
				});
				// The Exec flag is added to the flags already there; it marks the function as one
				// that can be called from the console.
				Function->FunctionFlags = Function->FunctionFlags | FUNC_Exec;
			}
			return Class;
		}();
		APlayerController* Controller = Spawn<APlayerController>(TEXT("Controller"), ControllerClass);
		ASSERT_NE(Controller, nullptr);
		// Makes the controller known to the world, through which the console can reach its Exec
		// functions.
		World->AddController(Controller);
		// Turns off printing only; the messages are still stored in ScreenMessages, which the
		// checks below read.
		GEngine->bPrintScreenMessages = false;

		UWorld* SeenWorld = nullptr;
		// Both names are listed for TearDown. A leftover "wait" would keep its failing body
		// registered for later tests.
		CommandNames = { TEXT("Test.Where"), TEXT("wait") };
		IConsoleManager::Get().RegisterConsoleCommand(TEXT("Test.Where"), TEXT(""),
			FConsoleCommandWithWorldArgsAndOutputDeviceDelegate::CreateLambda([&SeenWorld](const TArray<FString>&, UWorld* InWorld, FOutputDevice& Ar) {
				// Records the world handed to the command, to be compared with the engine's
				// current one.
				SeenWorld = InWorld;
				Ar.Log(TEXT("where ran"));
			}));
		IConsoleManager::Get().RegisterConsoleCommand(TEXT("wait"), TEXT(""), FConsoleCommandDelegate::CreateLambda([] { FAIL() << "the built-in wait must win"; }));

		EXPECT_TRUE(Run(TEXT("Test.Where")));
		EXPECT_EQ(Answer(), TEXT("where ran"));
		EXPECT_EQ(SeenWorld, World);
		// No screen message means that the controller's function of the same name did not run as
		// well: the first match ends the search.
		EXPECT_TRUE(GEngine->ScreenMessages.IsEmpty());

		EXPECT_TRUE(Run(TEXT("wait 0.1")));
		EXPECT_TRUE(Run(TEXT("shout")));
		// The line was typed as "shout" and the function is called Shout, so Exec functions too
		// are found in any case.
		ASSERT_EQ(GEngine->ScreenMessages.Num(), 1);
		EXPECT_EQ(GEngine->ScreenMessages[0].Message, TEXT("exec ran"));

		// A controller's ConsoleCommand runs through the same console.
		const FString Answered = Controller->ConsoleCommand(TEXT("getall PlayerStart PlayerStartTag"), false);
		// The two lines are looked for one by one, since the order in which getall lists objects
		// is not fixed.
		EXPECT_TRUE(Answered.Contains(TEXT("StartA.PlayerStartTag = Blue"))) << Answered;
		EXPECT_TRUE(Answered.Contains(TEXT("StartB.PlayerStartTag = Red"))) << Answered;
	}

	TEST_F(EngineConsoleTest, HelpListsBuiltInsAndRegisteredCommandsWithTheirHelp)
	{
		CommandNames = { TEXT("Test.AddMoney") };
		IConsoleManager::Get().RegisterConsoleCommand(TEXT("Test.AddMoney"), TEXT("Add money to the player"), FConsoleCommandDelegate::CreateLambda([] {}));

		EXPECT_TRUE(Run(TEXT("help")));
		// Goes through the console's own table, so a built-in added later is checked here without
		// changing the test.
		for (const FEngineConsole::FBuiltinCommand& Command : FEngineConsole::GetBuiltinCommands())
		{
			EXPECT_TRUE(Answer().Contains(Command.Usage)) << Command.Name;
		}
		EXPECT_TRUE(Answer().Contains(TEXT("Test.AddMoney - Add money to the player")));
	}

	TEST_F(EngineConsoleTest, DumpWidgetsUsesTheInstalledDumperAndTraceSwitchesBroadcastTracing)
	{
		Run(TEXT("DumpWidgets"));
		EXPECT_EQ(Answer(), TEXT("No widgets in the viewport."));
		// Takes the place of the null dumper from SetUp; TearDown puts the original back, so this
		// one does not stay behind.
		FEngineConsole::SetWidgetDumper([](FOutputDevice& Ar) { Ar.Log(TEXT("UserWidget WBP_Hud Visible")); });
		Run(TEXT("dumpwidgets"));
		EXPECT_EQ(Answer(), TEXT("UserWidget WBP_Hud Visible"));

		Run(TEXT("trace on"));
		EXPECT_TRUE(FMulticastScriptDelegate::IsTraceEnabled());
		Run(TEXT("trace OFF"));
		EXPECT_FALSE(FMulticastScriptDelegate::IsTraceEnabled());
		Run(TEXT("trace sideways"));
		EXPECT_TRUE(Errors.Joined().Contains(TEXT("usage: trace on|off")));
		// The word that is neither on nor off left the switch as the line before had set it.
		EXPECT_FALSE(FMulticastScriptDelegate::IsTraceEnabled());
	}
}
