/*
 * Runs typed console lines. Exec cuts off the first word and looks it up in the Builtins table,
 * then offers the whole line to the console manager, then to the first player's controller, and
 * stops at the first that takes it. Built-in handlers get one FConsoleContext, check their
 * arguments before they act, and write results to one device and errors to another. InstallInto
 * hooks Exec into the engine, and the widget dumper is a replaceable function kept in a static.
 */
#include "Console/EngineConsole.h"
#include "Console/ClickCommand.h"
#include "Console/KeyCommand.h"

#include <cmath>

#include "Components/ActorComponent.h"
#include "Components/SceneComponent.h"
#include "Content/ContentLoader.h"
#include "Engine/Engine.h"
#include "Engine/World.h"
#include "GameFramework/Actor.h"
#include "GameFramework/Pawn.h"
#include "GameFramework/PlayerController.h"
#include "HAL/IConsoleManager.h"
#include "UObject/BlueprintClass.h"
#include "UObject/Package.h"
#include "UObject/ScriptDelegates.h"
#include "UObject/UObjectIterator.h"

namespace
{
	// Lives for one command only: the devices are references and Args points into a string local
	// to Exec, so a handler must not keep any of it after it returns.
	struct FConsoleContext
	{
		FOutputDevice& Ar;
		FOutputDevice& Err;
		const FEngineConsole::FBuiltinCommand& Command;
		const TCHAR* Args; // the text after the command's name
	};

	using FBuiltinHandler = void (*)(FConsoleContext& Context);

	// Holds the one dumper for the whole program, created on first use. It returns a reference so
	// that SetWidgetDumper can assign through it.
	TFunction<void(FOutputDevice&)>& WidgetDumper()
	{
		static TFunction<void(FOutputDevice&)> Dumper;
		return Dumper;
	}

	// Moves the caller's cursor past the word it returns, so the order of calls decides which
	// argument is which. An empty result means that no argument was left.
	FString NextWord(const TCHAR*& Cursor) { return IConsoleManager::NextConsoleArgument(Cursor); }

	// Takes the cursor by value, so looking at the rest does not use it up. Handlers with a fixed
	// number of arguments use this to refuse extra text.
	FString RestOf(const TCHAR* Cursor) { return FString(Cursor).TrimStartAndEnd(); }

	void PrintUsage(FConsoleContext& C) { C.Err.Logf(TEXT("Error: usage: %s"), C.Command.Usage); }

	UWorld* CurrentWorld() { return GEngine ? GEngine->GetCurrentWorld() : nullptr; }

	bool RequireEngine(FConsoleContext& C)
	{
		if (GEngine == nullptr)
		{
			C.Err.Log(TEXT("Error: the engine is not running"));
			return false;
		}
		return true;
	}

	// A missing engine is reported as a missing map too, since CurrentWorld gives null for both.
	// The error is already printed when this returns null, so callers just return.
	UWorld* RequireWorld(FConsoleContext& C)
	{
		UWorld* World = CurrentWorld();
		if (World == nullptr)
		{
			C.Err.Log(TEXT("Error: no map is open"));
		}
		return World;
	}

	// What a reflected call writes: its result lines, prefixed with the object's name so that
	// several objects' answers can be told apart, and error lines, sent to the error device.
	class FCallOutput final : public FOutputDevice
	{
	public:
		// The prefix is copied but the devices are only referenced, so they must outlive this
		// object.
		FCallOutput(const FString& InPrefix, FOutputDevice& InAr, FOutputDevice& InErr) : Prefix(InPrefix), Ar(InAr), Err(InErr) {}

		void Serialize(const TCHAR* Text) override
		{
			// Only the first five characters count, in any case of letters. Error lines go on
			// without the prefix, so they read the same as the console's own errors.
			if (FCString::Strnicmp(Text, TEXT("Error"), 5) == 0)
			{
				Err.Serialize(Text);
			}
			else
			{
				Ar.Serialize(*(Prefix + Text));
			}
		}

	private:
		FString Prefix;
		FOutputDevice& Ar;
		FOutputDevice& Err;
	};

	// A class by name ("KrobbleBase"), by path ("/Script/Engine.Actor"), or by its C++ name ("AActor").
	UClass* FindClassForConsole(const FString& Name)
	{
		if (UClass* Class = FindClassByName(Name))
		{
			return Class;
		}
		if (Name.Len() > 1 && !Name.StartsWith(TEXT("/")))
		{
			// Tries the name without its first letter, then checks that letter against the class's
			// real prefix: "AActor" finds Actor with prefix "A" and passes, while "UActor" finds
			// the same class and is refused.
			UClass* Class = FindClassByName(Name.RightChop(1));
			if (Class != nullptr && Class->GetPrefixCPP() == Name.Left(1))
			{
				return Class;
			}
		}
		return nullptr;
	}

	// A one-part path must name a property of the class; a longer one may start with a
	// subobject's name, which only the objects themselves can tell.
	bool CheckPropertyPath(FConsoleContext& C, UClass* Class, const FString& Path)
	{
		int32 Dot = INDEX_NONE;
		// A path with a dot passes unchecked here; if it leads nowhere, reading or writing it
		// reports that for the object concerned.
		if (Path.FindChar('.', Dot) || Class->FindPropertyByName(FName(*Path)) != nullptr)
		{
			return true;
		}
		C.Err.Logf(TEXT("Error: %s has no property '%s'"), *Class->GetName(), *Path);
		return false;
	}

	// The class named for getall/set, when it has the property path; otherwise says why and gives null.
	UClass* FindClassWithProperty(FConsoleContext& C, const FString& ClassName, const FString& Path)
	{
		UClass* Class = FindClassForConsole(ClassName);
		if (Class == nullptr)
		{
			C.Err.Logf(TEXT("Error: unknown class '%s'"), *ClassName);
			return nullptr;
		}
		return CheckPropertyPath(C, Class, Path) ? Class : nullptr;
	}

	// The live objects of the class, class default objects left out, in object-array order.
	TArray<UObject*> LiveObjectsOf(UClass* Class)
	{
		// Gathers the objects before any is touched, so that CmdSet's writes, which may create or
		// destroy objects, do not disturb the iteration.
		TArray<UObject*> Objects;
		for (TObjectIterator<UObject> It(Class); It; ++It)
		{
			Objects.Add(*It);
		}
		return Objects;
	}

	bool ActorMatchesTarget(const AActor* Actor, const FString& Target)
	{
		if (Target == TEXT("*") || Actor->GetName() == Target)
		{
			return true;
		}
		const UClass* Class = Actor->GetClass();
		// Compares the actor's own class only, with or without its C++ prefix. An actor of a
		// derived class does not match its parent's name.
		return Class->GetName() == Target || Class->GetPrefixCPP() + Class->GetName() == Target;
	}

	void CmdOpen(FConsoleContext& C)
	{
		const TCHAR* Cursor = C.Args;
		const FString Map = NextWord(Cursor);
		if (Map.IsEmpty() || !RestOf(Cursor).IsEmpty())
		{
			PrintUsage(C);
			return;
		}
		if (!RequireEngine(C))
		{
			return;
		}
		// During a frame the command is queued again under its own name and any load error comes
		// out when it runs later, not to this caller.
		if (GEngine->IsInFrame())
		{
			// The world whose frame runs must not go from under it: the level opens after the frame.
			GEngine->QueueConsoleCommand(FString(TEXT("open ")) + Map, true);
			return;
		}
		FString Error;
		const Content::FScopedErrorCapture Capture; // said once, here
		if (!GEngine->LoadMap(Map, Error))
		{
			C.Err.Logf(TEXT("Error: %s"), *Error);
		}
	}

	void CmdQuit(FConsoleContext& C)
	{
		if (RequireEngine(C))
		{
			GEngine->RequestExit();
		}
	}

	void CmdWait(FConsoleContext& C)
	{
		const TCHAR* Cursor = C.Args;
		const FString Text = NextWord(Cursor);
		double Seconds = 0.0;
		if (Text.IsEmpty() || !RestOf(Cursor).IsEmpty())
		{
			PrintUsage(C);
			return;
		}
		// Text that is not a number and negative numbers share one message; 0 is accepted.
		if (!LexTryParseString(Seconds, *Text) || Seconds < 0.0)
		{
			C.Err.Logf(TEXT("Error: wait takes a number of seconds, 0 or more, not '%s'"), *Text);
			return;
		}
		if (!RequireEngine(C))
		{
			return;
		}
		FString Error;
		// Asked before anything moves, so a refused wait leaves the game time as it was and prints
		// the engine's own reason.
		if (!GEngine->CanAdvanceSeconds(Seconds, Error))
		{
			C.Err.Logf(TEXT("Error: wait: %s"), *Error);
			return;
		}
		// Advancing from inside a frame would start new frames within the one still running.
		if (GEngine->IsInFrame())
		{
			C.Err.Log(TEXT("Error: wait cannot run during a frame"));
			return;
		}
		GEngine->AdvanceSeconds(Seconds);
	}

	void CmdKe(FConsoleContext& C)
	{
		const TCHAR* Cursor = C.Args;
		const FString Target = NextWord(Cursor);
		const FString Call = RestOf(Cursor); // "FUNCTION ARGS", parsed by the reflected call
		const TCHAR* CallCursor = *Call;
		// Only peeks at the name: CallCursor moves, Call stays whole. For "ke Door_1 Open 5 fast"
		// the target is Door_1, FunctionName is "Open" and Call is "Open 5 fast".
		const FString FunctionName = NextWord(CallCursor);
		if (Target.IsEmpty() || FunctionName.IsEmpty())
		{
			PrintUsage(C);
			return;
		}
		UWorld* World = RequireWorld(C);
		if (World == nullptr)
		{
			return;
		}
		const FName Function(*FunctionName);
		int32 NumMatched = 0;
		int32 NumCalled = 0;
		for (AActor* Actor : World->GetActors())
		{
			// An earlier call may have destroyed later actors.
			if (!IsValid(Actor) || !ActorMatchesTarget(Actor, Target))
			{
				continue;
			}
			// Counted before the function is looked up, so that the errors after the loop can tell
			// a wrong target from a wrong function.
			++NumMatched;
			if (Actor->FindFunction(Function) == nullptr)
			{
				// Passed over in silence, because with * or a class name it is normal that some
				// actors lack the function.
				continue;
			}
			FCallOutput Out(Actor->GetName() + TEXT("."), C.Ar, C.Err);
			// The final true lets the call reach functions that are not marked Exec, unlike a line
			// typed without ke.
			Actor->CallFunctionByNameWithArguments(*Call, Out, nullptr, true);
			// Counts the attempt, whatever the call returns: the function exists, so the errors
			// below about a missing actor or function would mislead.
			++NumCalled;
		}
		// A missing actor and a missing function are told apart: the one is a typo in the name or
		// an actor not (or no longer) in the level, the other a typo in the function.
		if (NumCalled == 0)
		{
			if (Target == TEXT("*"))
			{
				C.Err.Logf(TEXT("Error: no actor has a function '%s'"), *FunctionName);
			}
			else if (NumMatched == 0)
			{
				C.Err.Logf(TEXT("Error: no actor named '%s'"), *Target);
			}
			else
			{
				C.Err.Logf(TEXT("Error: actor '%s' has no function '%s'"), *Target, *FunctionName);
			}
		}
	}

	void CmdGetAll(FConsoleContext& C)
	{
		const TCHAR* Cursor = C.Args;
		const FString ClassName = NextWord(Cursor);
		const FString Path = NextWord(Cursor);
		if (ClassName.IsEmpty() || Path.IsEmpty() || !RestOf(Cursor).IsEmpty())
		{
			PrintUsage(C);
			return;
		}
		UClass* Class = FindClassWithProperty(C, ClassName, Path);
		if (Class == nullptr)
		{
			return;
		}
		const TArray<UObject*> Objects = LiveObjectsOf(Class);
		for (UObject* Object : Objects)
		{
			FString Text;
			FString Error;
			// Success is decided per object, since a path through a subobject may resolve on one
			// and not on the next. One failure does not stop the others.
			if (Blueprint::GetPropertyAsText(Object, Path, Text, &Error))
			{
				C.Ar.Logf(TEXT("%s.%s = %s"), *Object->GetName(), *Path, *Text);
			}
			else
			{
				C.Err.Logf(TEXT("Error: %s.%s: %s"), *Object->GetName(), *Path, *Error);
			}
		}
		// An empty list is an answer, not a mistake in the command, so it goes to the normal
		// device.
		if (Objects.IsEmpty())
		{
			C.Ar.Logf(TEXT("No objects of class %s."), *Class->GetName());
		}
	}

	// A value set by name may be a place or a size: bounds, and what the world's queries know,
	// follow it, as they follow a move.
	void RefreshPlacement(UObject* Object)
	{
		// An actor refreshes all its scene components, because the value may have been set on a
		// subobject through a dotted path. Objects that are neither actors nor scene components
		// need nothing.
		if (AActor* Actor = Cast<AActor>(Object))
		{
			TArray<USceneComponent*> Scenes;
			Actor->GetComponents(Scenes);
			for (USceneComponent* Scene : Scenes)
			{
				Scene->UpdateComponentToWorld();
			}
		}
		else if (USceneComponent* Scene = Cast<USceneComponent>(Object))
		{
			Scene->UpdateComponentToWorld();
		}
	}

	void CmdSet(FConsoleContext& C)
	{
		const TCHAR* Cursor = C.Args;
		const FString ClassName = NextWord(Cursor);
		const FString Path = NextWord(Cursor);
		const FString Value = RestOf(Cursor); // as typed: quotes and spaces belong to the value
		if (ClassName.IsEmpty() || Path.IsEmpty() || Value.IsEmpty())
		{
			PrintUsage(C);
			return;
		}
		UClass* Class = FindClassWithProperty(C, ClassName, Path);
		if (Class == nullptr)
		{
			return;
		}
		const TArray<UObject*> Objects = LiveObjectsOf(Class);
		if (Objects.IsEmpty())
		{
			C.Ar.Logf(TEXT("No objects of class %s."), *Class->GetName());
			return;
		}
		int32 NumSet = 0;
		for (UObject* Object : Objects)
		{
			// Setting the value on an earlier object may have destroyed this one.
			if (!IsValid(Object))
			{
				continue;
			}
			FString Error;
			USceneComponent* Scene = Cast<USceneComponent>(Object);
			FString Before;
			if (Scene != nullptr)
			{
				// The old value has to be read before the write, as it is the only way back if the
				// new one makes an attachment loop. Other objects cannot be attached, so they skip
				// the cost.
				Blueprint::GetPropertyAsText(Object, Path, Before);
			}
			const bool bSet = Blueprint::SetPropertyByText(Object, Path, Value, &Error);
			// Checked before RefreshPlacement, so that transforms are not recomputed around a
			// loop.
			if (bSet && Scene != nullptr && Scene->HasAttachCycle())
			{
				// A component attached to itself or to its own child has no place in the world.
				Blueprint::SetPropertyByText(Object, Path, Before);
				C.Err.Logf(TEXT("Error: %s.%s: %s would be attached to itself"), *Object->GetName(), *Path, *Object->GetName());
				// The undone object is not counted in NumSet, and the loop goes on, since the same
				// value may suit the other objects.
				continue;
			}
			if (bSet)
			{
				++NumSet;
				RefreshPlacement(Object);
			}
			else if (NumSet == 0)
			{
				// The value itself is refused: saying so for every object would repeat one error.
				C.Err.Logf(TEXT("Error: %s.%s: %s"), *Class->GetName(), *Path, *Error);
				// Stops only while nothing has been set. Once one object has taken the value, a
				// later refusal concerns that object alone and the loop continues.
				return;
			}
			else
			{
				// With three objects where only the second refuses, this prints one error and the
				// summary then says 2 objects.
				C.Err.Logf(TEXT("Error: %s.%s: %s"), *Object->GetName(), *Path, *Error);
			}
		}
		// A refusal has said why, once per object; the summary is for what was set.
		if (NumSet > 0)
		{
			C.Ar.Logf(TEXT("Set %s to %s on %d %s of class %s."), *Path, *Value, NumSet, NumSet == 1 ? TEXT("object") : TEXT("objects"),
				*Class->GetName());
		}
	}

	void CmdListTypes(FConsoleContext& C)
	{
		const TCHAR* Cursor = C.Args;
		const FString PackageName = NextWord(Cursor);
		if (PackageName.IsEmpty() || !RestOf(Cursor).IsEmpty())
		{
			PrintUsage(C);
			return;
		}
		UPackage* Package = FindPackage(PackageName);
		if (Package == nullptr)
		{
			C.Err.Logf(TEXT("Error: unknown package '%s'"), *PackageName);
			return;
		}
		TArray<FString> Names;
		for (UObject* Object : GetObjectsInPackage(Package))
		{
			// A package can hold other objects as well, so only the four kinds of type are kept.
			if (IsValid(Object) && (Object->IsA<UClass>() || Object->IsA<UScriptStruct>() || Object->IsA<UEnum>() || Object->IsA<UDelegateFunction>()))
			{
				Names.Add(Object->GetName());
			}
		}
		// By name ignoring case; names that differ only in case keep a fixed order too.
		Names.Sort([](const FString& A, const FString& B) {
			const int32 Order = A.Compare(B, ESearchCase::IgnoreCase);
			// "actor" and "Actor" tie in the first comparison and the second settles it. Without
			// it they would count as equal, and TArray::Sort does not keep the order of equal
			// elements.
			return Order != 0 ? Order < 0 : A.Compare(B, ESearchCase::CaseSensitive) < 0;
		});
		for (const FString& Name : Names)
		{
			C.Ar.Log(Name);
		}
	}

	void CmdDumpWidgets(FConsoleContext& C)
	{
		const TFunction<void(FOutputDevice&)> Dumper = WidgetDumper(); // a copy: the dumper may replace itself
		if (Dumper)
		{
			Dumper(C.Ar);
		}
		else
		{
			C.Ar.Log(TEXT("No widgets in the viewport."));
		}
	}

	void CmdClick(FConsoleContext& C) { EngineConsole::RunClick(C.Args, C.Command.Usage, C.Ar, C.Err); }

	void CmdTrace(FConsoleContext& C)
	{
		const TCHAR* Cursor = C.Args;
		const FString Word = NextWord(Cursor);
		// No word at all is allowed and only shows the state; "trace on now" and "trace maybe" get
		// the usage line.
		if (!RestOf(Cursor).IsEmpty() || (!Word.IsEmpty() && Word != TEXT("on") && Word != TEXT("off")))
		{
			PrintUsage(C);
			return;
		}
		if (!Word.IsEmpty())
		{
			FMulticastScriptDelegate::SetTraceEnabled(Word == TEXT("on"));
		}
		// Reads the state back after any change, so the same line answers both the question and
		// the switch.
		C.Ar.Logf(TEXT("Broadcast tracing is %s."), FMulticastScriptDelegate::IsTraceEnabled() ? TEXT("on") : TEXT("off"));
	}

	// "  Name Param:type ... (on Class)" for each Exec function that a typed line reaches, in the
	// order the console tries them, each name once.
	TArray<FString> ExecFunctionLines()
	{
		TArray<FString> Lines;
		UWorld* World = CurrentWorld();
		APlayerController* Controller = World ? World->GetFirstPlayerController() : nullptr;
		if (Controller == nullptr)
		{
			Lines.Add(TEXT("  (none: no player)"));
			return Lines;
		}
		// Target order is controller, pawn, the controller's components, then the pawn's. It
		// decides which object a repeated name is listed under.
		TArray<UObject*> Targets{Controller};
		APawn* Pawn = Controller->GetPawn();
		if (Pawn != nullptr)
		{
			Targets.Add(Pawn);
		}
		for (AActor* Owner : TArray<AActor*>{Controller, Pawn})
		{
			// The pawn is null while the controller possesses none.
			if (Owner != nullptr)
			{
				for (UActorComponent* Component : Owner->GetComponentsList())
				{
					if (IsValid(Component))
					{
						Targets.Add(Component);
					}
				}
			}
		}
		// Shared by all targets, so a name found on the controller hides the same name on the pawn
		// or a component.
		TSet<FName> Seen;
		for (UObject* Target : Targets)
		{
			TArray<UFunction*> Functions;
			// Walks from the object's own class up to the root, so an override is met first and
			// the parent's version is then skipped through Seen.
			for (UClass* Class = Target->GetClass(); Class != nullptr; Class = Class->GetSuperClass())
			{
				for (const auto& [Name, Function] : Class->GetOwnFunctions())
				{
					if (Function->HasAnyFunctionFlags(FUNC_Exec) && !Seen.Contains(Name))
					{
						Seen.Add(Name);
						Functions.Add(Function);
					}
				}
			}
			// Sorts within one target only, which keeps the groups in the order of the targets.
			Functions.Sort([](const UFunction& A, const UFunction& B) { return A.GetName() < B.GetName(); });
			for (UFunction* Function : Functions)
			{
				// Builds a line such as "  Fly Speed:float (on MyPawn)".
				FString Line = FString(TEXT("  ")) + Function->GetName();
				for (FProperty* Param : Function->GetParameters())
				{
					Line += FString::Printf(TEXT(" %s:%s"), *Param->GetName(), *Param->GetCPPType());
				}
				// Names the class of the object that receives the call, which may be derived from
				// the class that declares the function.
				Lines.Add(Line + FString::Printf(TEXT(" (on %s)"), *Target->GetClass()->GetName()));
			}
		}
		return Lines;
	}

	void CmdKey(FConsoleContext& C) { KeyCommand::Exec(C.Args, C.Err); }

	void CmdHelp(FConsoleContext& C)
	{
		C.Ar.Log(TEXT("Engine commands:"));
		for (const FEngineConsole::FBuiltinCommand& Command : FEngineConsole::GetBuiltinCommands())
		{
			C.Ar.Logf(TEXT("  %s - %s"), Command.Usage, Command.Help);
		}
		C.Ar.Log(TEXT("Console commands:"));
		IConsoleManager::Get().ForEachConsoleObjectThatStartsWith(FConsoleObjectVisitor::CreateLambda([&C](const TCHAR* Name, IConsoleObject* Object) {
			// The console manager can keep an unregistered object in its list under this flag, so
			// it has to be left out here.
			if (Object->TestFlags(ECVF_Unregistered))
			{
				return;
			}
			const TCHAR* Help = Object->GetHelp();
			// Help text may be null or empty; the dash is then dropped as well.
			if (Help != nullptr && *Help != '\0')
			{
				C.Ar.Logf(TEXT("  %s - %s"), Name, Help);
			}
			else
			{
				C.Ar.Logf(TEXT("  %s"), Name);
			}
		}));
		C.Ar.Log(TEXT("Exec functions of the player's controller, its pawn and their components:"));
		for (const FString& Line : ExecFunctionLines())
		{
			C.Ar.Log(Line);
		}
	}

	// Pairs the public description, which GetBuiltinCommands hands out, with the handler, which
	// stays private to this source file.
	struct FBuiltinEntry
	{
		FEngineConsole::FBuiltinCommand Info;
		FBuiltinHandler Handler;
	};

	// One row is all a new command needs: Exec searches this table and help prints it, both in
	// this order. If two rows had the same name, the first would win.
	const FBuiltinEntry Builtins[] = {
		{ { TEXT("open"), TEXT("open MAP"), TEXT("Ends the current world and opens the map (asset path or .json file)") }, &CmdOpen },
		{ { TEXT("quit"), TEXT("quit"), TEXT("Asks the game to exit") }, &CmdQuit },
		{ { TEXT("exit"), TEXT("exit"), TEXT("Asks the game to exit") }, &CmdQuit },
		{ { TEXT("wait"), TEXT("wait SECONDS"), TEXT("Advances the game by that much game time") }, &CmdWait },
		{ { TEXT("key"), KeyCommand::Usage,
			  TEXT("Sends a key to the player: down, up, down for one frame, or a mouse move or stick position (keys by name: W, SpaceBar, MouseX)") }, &CmdKey },
		{ { TEXT("ke"), TEXT("ke TARGET FUNCTION [ARGS]"),
			  TEXT("Calls a function on the actors named TARGET (object or class name), or on every actor that has it for *") }, &CmdKe },
		{ { TEXT("getall"), TEXT("getall CLASS PROPERTY"), TEXT("Prints the property of every live object of the class") }, &CmdGetAll },
		{ { TEXT("set"), TEXT("set CLASS PROPERTY VALUE"), TEXT("Sets the property on every live object of the class") }, &CmdSet },
		{ { TEXT("ListTypes"), TEXT("ListTypes PACKAGE"), TEXT("Lists the classes, structures, enums and delegate signatures of a package") }, &CmdListTypes },
		{ { TEXT("DumpWidgets"), TEXT("DumpWidgets"), TEXT("Prints the widgets in the viewport as a tree") }, &CmdDumpWidgets },
		{ { TEXT("click"), TEXT("click WIDGET"),
			  TEXT("Clicks the button of that name on screen; Outer.Name picks one inside a named widget") }, &CmdClick },
		{ { TEXT("trace"), TEXT("trace on|off"), TEXT("Prints every dynamic delegate broadcast") }, &CmdTrace },
		{ { TEXT("help"), TEXT("help"), TEXT("Lists the commands") }, &CmdHelp },
	};
}

const TArray<FEngineConsole::FBuiltinCommand>& FEngineConsole::GetBuiltinCommands()
{
	// Built once, on the first call, from the table's descriptions. The returned reference
	// therefore stays good for later calls.
	static const TArray<FBuiltinCommand> Commands = [] {
		TArray<FBuiltinCommand> Out;
		for (const FBuiltinEntry& Entry : Builtins)
		{
			Out.Add(Entry.Info);
		}
		return Out;
	}();
	return Commands;
}

void FEngineConsole::InstallInto(UEngine& Engine)
{
	// Passes no error device, so for lines that come through the engine, errors and results go to
	// the same output.
	Engine.ConsoleExec = [](const TCHAR* Command, FOutputDevice& Ar) { return FEngineConsole::Exec(FString(Command), Ar); };
}

TFunction<void(FOutputDevice&)> FEngineConsole::GetWidgetDumper()
{
	// Returns a copy, so a caller can keep the current dumper and put it back later with
	// SetWidgetDumper.
	return WidgetDumper();
}

void FEngineConsole::SetWidgetDumper(TFunction<void(FOutputDevice&)> Dumper)
{
	// Replaces the previous dumper. Passing an empty function removes it, and DumpWidgets then
	// says that there are no widgets.
	WidgetDumper() = MoveTemp(Dumper);
}

// The result tells whether the line was recognised, not whether it worked: "wait abc" prints an
// error and still returns true. A blank line counts as handled.
bool FEngineConsole::Exec(const FString& Line, FOutputDevice& Ar, FOutputDevice* ErrorAr)
{
	FOutputDevice& Err = ErrorAr ? *ErrorAr : Ar;
	const FString Trimmed = Line.TrimStartAndEnd();
	if (Trimmed.IsEmpty())
	{
		return true;
	}

	// Points into Trimmed, which must stay alive and unchanged until the handler has returned.
	const TCHAR* Cursor = *Trimmed;
	const FString Word = NextWord(Cursor);
	for (const FBuiltinEntry& Entry : Builtins)
	{
		// FString's == ignores case, so "listtypes" finds ListTypes.
		if (Word == Entry.Info.Name)
		{
			FConsoleContext Context{ Ar, Err, Entry.Info, Cursor };
			Entry.Handler(Context);
			// Returns even if the handler reported an error, so a built-in name hides a console
			// variable or Exec function of the same name.
			return true;
		}
	}

	UWorld* World = CurrentWorld();
	// The empty prefix leaves result lines as they are; the wrapper is here only to send error
	// lines to Err.
	FCallOutput CommandOut(FString(), Ar, Err);
	if (IConsoleManager::Get().ProcessUserConsoleInput(*Trimmed, CommandOut, World))
	{
		return true;
	}

	// Without a world there is no player to ask, and the line falls through to the error below.
	if (World != nullptr)
	{
		if (APlayerController* Controller = World->GetFirstPlayerController())
		{
			FCallOutput Out(FString(), Ar, Err);
			if (Controller->ProcessConsoleExec(*Trimmed, Out, Controller))
			{
				return true;
			}
		}
	}

	Err.Logf(TEXT("Command not recognized: %s"), *Trimmed);
	return false;
}
