// The game's executable: starts the engine on a map, runs console commands from the command
// line, a script and standard input, then shuts down.
//
//   varnock [MAP] [-ExecCmds="cmd1;cmd2"] [-Script=FILE] [-Seconds=S] [-Fps=N] [-Saved=DIR]
//           [-Content=DIR] [-version] [--help]
//
// Game time moves only through "wait" and -Seconds, so a run with the same input always plays
// out the same way. The exit status is 0 when every command of -ExecCmds, the script and
// standard input (unless a person types at a terminal) succeeded, 1 otherwise.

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
		FString ContentDir;
		bool bVersion = false;
		bool bHelp = false;
	};

	const TCHAR* const Usage =
		TEXT("Usage: varnock [MAP] [options]\n")
		TEXT("  MAP               an asset path (/Game/Maps/Default) or a .json level file; the project's default map if none\n")
		TEXT("  -ExecCmds=\"A;B\"   console commands to run after the map opens, in order\n")
		TEXT("  -Script=FILE      a file of console commands, one a line ('#' and '//' lines are comments)\n")
		TEXT("  -Seconds=S        game time to run after the commands\n")
		TEXT("  -Fps=N            frames per second of game time (0.1 to 10000; default 60)\n")
		TEXT("  -Saved=DIR        the folder of saved settings (default Saved/ in the working folder)\n")
		TEXT("  -Content=DIR      the content folder (default: Content/ in the working folder, else beside the executable)\n")
		TEXT("  -version          prints the version\n")
		TEXT("  --help, -h        prints this\n")
		TEXT("Commands are then read from standard input until it ends or \"quit\"; \"help\" lists them.\n")
		TEXT("The exit status is 1 when the game could not start or a command that was not typed at a terminal failed.");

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
			else if (Name == TEXT("h") || Name == TEXT("help") || Name == TEXT("-help"))
			{
				Out.bHelp = true;
			}
			else if (Name == TEXT("Content"))
			{
				if (!RequireValue())
				{
					return false;
				}
				Out.ContentDir = Value;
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
				// The engine's own check, on the frame time as it will be held.
				if (!ParsePositiveNumber(Value, Out.Fps, false) || !UEngine::IsFrameTimeAllowed(1.0 / Out.Fps))
				{
					OutError = FString::Printf(TEXT("-Fps takes a number of frames per second from %g to %g, not '%s'"),
						double(1.0f / UEngine::MaxFrameTime), double(1.0f / UEngine::MinFrameTime), *Value);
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
				OutError = FString::Printf(TEXT("unknown option '%s' (--help lists the options)"), *Arg);
				return false;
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

	// Standard input is read whatever it is (a terminal, a pipe, a file); a closed one is left alone.
	bool IsStandardInputOpen()
	{
		struct stat Info;
		return fstat(STDIN_FILENO, &Info) == 0;
	}

	// Passes lines on and counts the errors among them, so that a run can tell that a command failed.
	class FErrorCountingOutput final : public FOutputDevice
	{
	public:
		explicit FErrorCountingOutput(FOutputDevice& InInner) : Inner(InInner) {}

		void Serialize(const TCHAR* Text) override
		{
			if (FCString::Strnicmp(Text, TEXT("Error"), 5) == 0 || FCString::Strnicmp(Text, TEXT("Command not recognized"), 22) == 0)
			{
				++NumErrors;
			}
			Inner.Serialize(Text);
		}

		int32 GetNumErrors() const { return NumErrors; }

	private:
		FOutputDevice& Inner;
		int32 NumErrors = 0;
	};

	int Fail(FOutputDevice& Err, const FString& Message)
	{
		Err.Logf(TEXT("Error: %s"), *Message);
		return 1;
	}

	// Runs the commands of the run in order and remembers whether one that counts failed;
	// Run answers false once the game has been asked to exit.
	class FCommandRunner
	{
	public:
		FCommandRunner(FOutputDevice& InOut, FOutputDevice& InErr) : Out(InOut), Err(InErr) {}

		bool Run(const FString& Line, bool bFailureCounts = true)
		{
			if (!GEngine->IsExitRequested())
			{
				const int32 ErrorsBefore = Err.GetNumErrors();
				const bool bKnown = FEngineConsole::Exec(Line, Out, &Err);
				if (bFailureCounts && (!bKnown || Err.GetNumErrors() != ErrorsBefore))
				{
					bAnyFailed = true;
				}
			}
			return !GEngine->IsExitRequested();
		}

		bool AnyFailed() const { return bAnyFailed; }

	private:
		FOutputDevice& Out;
		FErrorCountingOutput Err;
		bool bAnyFailed = false;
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
		if (Options.bHasSeconds && !GEngine->CanAdvanceSeconds(Options.Seconds, Error))
		{
			UEngine::Shutdown();
			return Fail(Err, FString(TEXT("-Seconds: ")) + Error);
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
		bool bLoaded = false;
		{
			const Content::FScopedErrorCapture Capture; // said once, here
			bLoaded = GEngine->LoadMap(Map, Error);
		}
		if (!bLoaded)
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
		if (bRunning && IsStandardInputOpen())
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
					// A person at a terminal sees the error and goes on; it does not fail the run.
					bRunning = Runner.Run(Trimmed, !bTerminal);
				}
			}
		}
		if (bRunning && Options.bHasSeconds)
		{
			GEngine->AdvanceSeconds(Options.Seconds);
		}

		UEngine::Shutdown();
		return Runner.AnyFailed() ? 1 : 0;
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
	if (Options.bHelp)
	{
		Out.Log(Usage);
		return 0;
	}
	if (Options.bVersion)
	{
		Out.Logf(TEXT("%s %s"), FApp::GetProjectName(), TEXT(VARNOCK_VERSION));
		return 0;
	}
	if (Options.bHasSavedDir)
	{
		FPaths::SetProjectSavedDir(Options.SavedDir);
	}
	if (!Options.ContentDir.IsEmpty())
	{
		std::error_code Ignored;
		if (!std::filesystem::is_directory(Options.ContentDir.ToStdString(), Ignored))
		{
			return Fail(Err, FString::Printf(TEXT("-Content: there is no folder '%s'"), *Options.ContentDir));
		}
		Content::SetContentDir(Options.ContentDir);
	}
	return RunGame(Options, Out, Err);
}
