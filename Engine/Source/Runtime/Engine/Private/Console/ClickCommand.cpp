/*
 * Carries out the console's click command by handing the widget's name and the current world to a
 * finder function that another module installs. The finder is kept in one function-local static,
 * which the setter fills and RunClick reads. Its answer text is either the name to report as
 * clicked or the reason for the failure, depending on the bool it returns.
 */
#include "Console/ClickCommand.h"
#include "Console/EngineConsole.h"
#include "Engine/Engine.h"
#include "HAL/IConsoleManager.h"

namespace
{
	TFunction<bool(UWorld*, const FString&, FString&)>& Clicker()
	{
		static TFunction<bool(UWorld*, const FString&, FString&)> Function;
		return Function;
	}
}

void FEngineConsole::SetButtonClicker(TFunction<bool(UWorld*, const FString&, FString&)> InClicker)
{
	Clicker() = MoveTemp(InClicker);
}

void EngineConsole::RunClick(const TCHAR* Args, const TCHAR* Usage, FOutputDevice& Ar, FOutputDevice& Err)
{
	const TCHAR* Cursor = Args;
	const FString Path = IConsoleManager::NextConsoleArgument(Cursor);
	// Exactly one argument is taken: a missing name and any text after the name both end in the
	// usage line.
	if (Path.IsEmpty() || !FString(Cursor).TrimStartAndEnd().IsEmpty())
	{
		Err.Logf(TEXT("Error: usage: %s"), Usage);
		return;
	}
	UWorld* World = GEngine ? GEngine->GetCurrentWorld() : nullptr;
	if (World == nullptr)
	{
		Err.Log(TEXT("Error: no map is open"));
		return;
	}
	// A copy: a click may open a level or quit, and whatever it runs may replace the finder.
	const TFunction<bool(UWorld*, const FString&, FString&)> Click = Clicker();
	FString Answer;
	if (!Click)
	{
		Err.Logf(TEXT("Error: no button '%s' on screen"), *Path);
	}
	else if (Click(World, Path, Answer))
	{
		Ar.Logf(TEXT("Clicked %s."), *Answer);
	}
	else
	{
		Err.Logf(TEXT("Error: %s"), *Answer);
	}
}
