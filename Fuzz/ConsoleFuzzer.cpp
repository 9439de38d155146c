// Feeds any bytes to the console, one line at a time, on a small level of the game with its
// character. A line either runs or is answered with an error; the game never crashes. Each input
// starts on the level as it loads, at the engine's own frame time, so a finding replays alike.
// Lines that would keep the fuzzer busy for long (waits beyond two seconds of game time) are
// skipped, and a "quit" is undone.

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <string>

#include "Console/EngineConsole.h"
#include "Content/ContentLoader.h"
#include "Engine/Engine.h"
#include "Logging/LogMacros.h"
#include "Misc/LexParse.h"
#include "Misc/OutputDevice.h"

namespace
{
	class FNullOutput final : public FOutputDevice
	{
	public:
		void Serialize(const TCHAR*) override {}
	};

	bool IsLongWait(const std::string& Line)
	{
		std::istringstream Words(Line);
		std::string Command, Seconds;
		Words >> Command >> Seconds;
		if (Command != "wait")
		{
			return false;
		}
		double Value = 0.0;
		return !LexParse::Double(FString(Seconds.c_str()), Value) || Value > 2.0;
	}

	void StartEngine()
	{
		UEngine::Create();
		FEngineConsole::InstallInto(*GEngine);
	}

	bool OpenLevel()
	{
		FString Error;
		if (!GEngine->LoadMap(TEXT("/Game/Maps/CharacterTest"), Error))
		{
			std::fprintf(stderr, "ConsoleFuzzer: cannot open its level: %s\n", *Error);
			return false;
		}
		return true;
	}
}

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
	Content::SetContentDir(VARNOCK_FUZZ_GAME_CONTENT_DIR);
	GLogSilent = true;
	StartEngine();
	if (!OpenLevel())
	{
		std::exit(1);
	}
	return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size)
{
	static const float FrameTime = GEngine->FixedDeltaTime;
	GEngine->FixedDeltaTime = FrameTime;
	OpenLevel();
	FNullOutput Out;
	std::istringstream Lines(std::string(reinterpret_cast<const char*>(Data), Size));
	std::string Line;
	while (std::getline(Lines, Line))
	{
		if (Line.find('\0') != std::string::npos || IsLongWait(Line))
		{
			continue;
		}
		FEngineConsole::Exec(FString(Line.c_str()), Out, &Out);
		if (GEngine->IsExitRequested())
		{
			// "quit" ends the run in the game; here the next line goes on.
			UEngine::Shutdown();
			StartEngine();
		}
		if (GEngine->GetCurrentWorld() == nullptr)
		{
			OpenLevel();
		}
	}
	return 0;
}
