#pragma once

// The console's "click WIDGET": presses a button on screen by its name, so that a person (or a
// script) can walk the game's menus headless. The widgets live in the user-interface module,
// which installs the finder (FEngineConsole::SetButtonClicker); this file parses the command
// and reports.

#include "CoreMinimal.h"
#include "Misc/OutputDevice.h"

namespace EngineConsole
{
	// Args is the text after "click".
	void RunClick(const TCHAR* Args, const TCHAR* Usage, FOutputDevice& Ar, FOutputDevice& Err);
}
