#pragma once

// The engine's console: one command line at a time, run against GEngine and its current world.
// A line is tried, in order, as a built-in engine command (open, quit, wait, key, ke, getall, set,
// ListTypes, DumpWidgets, click, trace, help), as a command registered with the console manager, and as
// an Exec function of player 0's controller, its pawn or their components. Anything else is
// answered with "Command not recognized: <line>" and changes nothing.

#include "CoreMinimal.h"
#include "Misc/OutputDevice.h"

class UEngine;
class UWorld;

class FEngineConsole
{
public:
	// Answers go to Ar; error messages ("Error: ...", "Command not recognized: ...") go to ErrorAr,
	// or to Ar when none is given. True when something took the line (an empty line counts);
	// false when nothing knew the command.
	static bool Exec(const FString& Line, FOutputDevice& Ar, FOutputDevice* ErrorAr = nullptr);

	// Routes the engine's ConsoleExec (what APlayerController::ConsoleCommand runs) through Exec.
	static void InstallInto(UEngine& Engine);

	// The user-interface module prints the viewport's widget tree through this; until one is set,
	// DumpWidgets answers "No widgets in the viewport.". An empty function removes it.
	static void SetWidgetDumper(TFunction<void(FOutputDevice&)> Dumper);
	static TFunction<void(FOutputDevice&)> GetWidgetDumper();

	// The user-interface module clicks buttons for "click WIDGET" through this: given the world
	// and the name (or dotted path) typed, it clicks the one shown button it names and answers
	// true with that button's path, or answers false with the reason.
	static void SetButtonClicker(TFunction<bool(UWorld*, const FString&, FString&)> Clicker);

	struct FBuiltinCommand
	{
		const TCHAR* Name;
		const TCHAR* Usage;
		const TCHAR* Help;
	};
	// The built-in commands in the order "help" lists them.
	static const TArray<FBuiltinCommand>& GetBuiltinCommands();
};
