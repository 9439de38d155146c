// The game's executable: starts the engine on a map, runs console commands from the command
// line, a script and standard input, then shuts down.
//
//   varnock [MAP] [-ExecCmds="cmd1;cmd2"] [-Script=FILE] [-Seconds=S] [-Fps=N] [-Saved=DIR] [-version]
//
// Game time moves only through "wait" and -Seconds, so a run with the same input always plays
// out the same way.

#include <sys/stat.h>
#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>

#include "CoreMinimal.h"
#include "Console/EngineConsole.h"
#include "Content/ContentLoader.h"
#include "Engine/Engine.h"
#include "Misc/App.h"
#include "Misc/OutputDevice.h"
#include "Misc/Paths.h"

namespace
{
	struct FLaunchOptions
	{
		FString Map;
		TArray<FString> ExecCmds;
		FString ScriptFile;
		bool bHasSeconds = false;
		double Seconds = 0.0;
		bool bHasFps = false;
		double Fps = 0.0;
		bool bHasSavedDir = false;
		FString SavedDir;
		bool bVersion = false;
	};

	bool ParsePositiveNumber(const FString& Text, double& Out, bool bAllowZero)
	{
		return LexTryParseString(Out, *Text) && std::isfinite(Out) && (Out > 0.0 || (bAllowZero && Out == 0.0));
	}

	// Options are "-Name=Value" or "-Name", names ignoring case; the one other argument is the map.
	bool ParseCommandLine(int ArgC, char** ArgV, FLaunchOptions& Out, FString& OutError)
	{
		for (int Index = 1; Index < ArgC; ++Index)
		{
			const FString Arg(ArgV[Index]);
			if (!Arg.StartsWith(TEXT("-")))
			{
				if (!Out.Map.IsEmpty())
				{
					OutError = FString::Printf(TEXT("more than one map given ('%s' and '%s')"), *Out.Map, *Arg);
					return false;
				}
				Out.Map = Arg;
				continue;
			}
			const FString Body = Arg.RightChop(1);
			int32 Equals = INDEX_NONE;
			const bool bHasValue = Body.FindChar('=', Equals);
			const FString Name = bHasValue ? Body.Left(Equals) : Body;
			const FString Value = bHasValue ? Body.RightChop(Equals + 1) : FString();
			auto RequireValue = [&]() {
				if (!bHasValue || Value.IsEmpty())
				{
					OutError = FString::Printf(TEXT("-%s needs a value: -%s=..."), *Name, *Name);
					return false;
				}
				return true;
			};

			if (Name == TEXT("version"))
			{
				Out.bVersion = true;
			}
			else if (Name == TEXT("ExecCmds"))
			{
				if (!RequireValue())
				{
					return false;
				}
				TArray<FString> Commands;
				Value.ParseIntoArray(Commands, TEXT(";"), true);
				for (const FString& Command : Commands)
				{
					if (!Command.TrimStartAndEnd().IsEmpty())
					{
						Out.ExecCmds.Add(Command.TrimStartAndEnd());
					}
				}
			}
			else if (Name == TEXT("Script"))
			{
				if (!RequireValue())
				{
					return false;
				}
				Out.ScriptFile = Value;
			}
			else if (Name == TEXT("Seconds"))
			{
				if (!RequireValue())
				{
					return false;
				}
				if (!ParsePositiveNumber(Value, Out.Seconds, true))
				{
					OutError = FString::Printf(TEXT("-Seconds takes a number of seconds, 0 or more, not '%s'"), *Value);
					return false;
				}
				Out.bHasSeconds = true;
			}
			else if (Name == TEXT("Fps"))
			{
				if (!RequireValue())
				{
					return false;
				}
				if (!ParsePositiveNumber(Value, Out.Fps, false))
				{
					OutError = FString::Printf(TEXT("-Fps takes a number of frames per second above 0, not '%s'"), *Value);
					return false;
				}
				Out.bHasFps = true;
			}
			else if (Name == TEXT("Saved"))
			{
				if (!RequireValue())
				{
					return false;
				}
				Out.SavedDir = Value;
				Out.bHasSavedDir = true;
			}
			else
			{
				std::fprintf(stderr, "Warning: unknown option '%s' ignored\n", *Arg);
			}
		}
		return true;
	}

	// Script lines and typed lines alike: blank lines and comments ('#' or '//') are skipped.
	bool IsCommandLine(const FString& Line)
	{
		return !Line.IsEmpty() && !Line.StartsWith(TEXT("#")) && !Line.StartsWith(TEXT("//"));
	}

	bool ReadScript(const FString& File, TArray<FString>& OutLines, FString& OutError)
	{
		std::error_code Ignored;
		std::ifstream Stream;
		if (std::filesystem::is_regular_file(File.ToStdString(), Ignored))
		{
			Stream.open(File.ToStdString());
		}
		if (!Stream.is_open())
		{
			OutError = FString::Printf(TEXT("cannot read the script file '%s'"), *File);
			return false;
		}
		std::string Line;
		while (std::getline(Stream, Line))
		{
			const FString Trimmed = FString(Line).TrimStartAndEnd();
			if (IsCommandLine(Trimmed))
			{
				OutLines.Add(Trimmed);
			}
		}
		return true;
	}

	// Standard input is read when a person types at a terminal or another program pipes into
	// us; a closed or redirected-from-file input (as under a test runner) is left alone.
	bool IsStandardInputInteractiveOrPipe()
	{
		if (isatty(STDIN_FILENO))
		{
			return true;
		}
		struct stat Info;
		return fstat(STDIN_FILENO, &Info) == 0 && S_ISFIFO(Info.st_mode);
	}

	int Fail(FOutputDevice& Err, const FString& Message)
	{
		Err.Logf(TEXT("Error: %s"), *Message);
		return 1;
	}

	// Runs the commands of the run in order; false once the game has been asked to exit.
	class FCommandRunner
	{
	public:
		FCommandRunner(FOutputDevice& InOut, FOutputDevice& InErr) : Out(InOut), Err(InErr) {}

		bool Run(const FString& Line)
		{
			if (!GEngine->IsExitRequested())
			{
				FEngineConsole::Exec(Line, Out, &Err);
			}
			return !GEngine->IsExitRequested();
		}

	private:
		FOutputDevice& Out;
		FOutputDevice& Err;
	};

	int RunGame(const FLaunchOptions& Options, FOutputDevice& Out, FOutputDevice& Err)
	{
		TArray<FString> ScriptLines;
		FString Error;
		if (!Options.ScriptFile.IsEmpty() && !ReadScript(Options.ScriptFile, ScriptLines, Error))
		{
			return Fail(Err, Error);
		}

		UEngine::Create();
		FEngineConsole::InstallInto(*GEngine);
		if (Options.bHasFps)
		{
			GEngine->FixedDeltaTime = static_cast<float>(1.0 / Options.Fps);
		}

		FString Map = Options.Map;
		if (Map.IsEmpty())
		{
			const Content::FProjectConfig& Config = Content::GetProjectConfig();
			Map = Config.DefaultMap;
			if (Map.IsEmpty())
			{
				UEngine::Shutdown();
				return Fail(Err, Config.Error.IsEmpty() ? FString(TEXT("no map given and the project names no default map"))
														: FString::Printf(TEXT("no map given and no default map: %s"), *Config.Error));
			}
		}
		// The player's settings are there before anything in the first level asks for them.
		GEngine->GetGameUserSettings();
		if (!GEngine->LoadMap(Map, Error))
		{
			UEngine::Shutdown();
			return Fail(Err, Error);
		}

		FCommandRunner Runner(Out, Err);
		bool bRunning = !GEngine->IsExitRequested();
		for (int32 Index = 0; bRunning && Index < Options.ExecCmds.Num(); ++Index)
		{
			bRunning = Runner.Run(Options.ExecCmds[Index]);
		}
		for (int32 Index = 0; bRunning && Index < ScriptLines.Num(); ++Index)
		{
			bRunning = Runner.Run(ScriptLines[Index]);
		}
		if (bRunning && IsStandardInputInteractiveOrPipe())
		{
			const bool bTerminal = isatty(STDIN_FILENO);
			std::string Line;
			while (bRunning)
			{
				if (bTerminal)
				{
					std::fputs("> ", stdout);
					std::fflush(stdout);
				}
				if (!std::getline(std::cin, Line))
				{
					if (bTerminal)
					{
						std::fputc('\n', stdout);
					}
					break;
				}
				const FString Trimmed = FString(Line).TrimStartAndEnd();
				if (IsCommandLine(Trimmed))
				{
					bRunning = Runner.Run(Trimmed);
				}
			}
		}
		if (bRunning && Options.bHasSeconds)
		{
			GEngine->AdvanceSeconds(Options.Seconds);
		}

		UEngine::Shutdown();
		return 0;
	}
}

int main(int ArgC, char** ArgV)
{
	FOutputDeviceStdOut Out;
	FOutputDeviceStdErr Err;

	FLaunchOptions Options;
	FString Error;
	if (!ParseCommandLine(ArgC, ArgV, Options, Error))
	{
		return Fail(Err, Error);
	}
	if (Options.bVersion)
	{
		Out.Log(FApp::GetProjectName());
		return 0;
	}
	if (Options.bHasSavedDir)
	{
		FPaths::SetProjectSavedDir(Options.SavedDir);
	}
	return RunGame(Options, Out, Err);
}
