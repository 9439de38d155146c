// Feeds any bytes to the console, one line at a time, on a small level with a player. A line
// either runs or is answered with an error; the game never crashes. Lines that would keep the
// fuzzer busy for long (waits beyond ten seconds of game time) are skipped, and a "quit" is undone.

#include <cstddef>
#include <cstdint>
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
		return !LexParse::Double(FString(Seconds.c_str()), Value) || Value > 10.0;
	}

	void OpenLevel()
	{
		FString Error;
		GEngine->LoadMap(TEXT("/Game/Maps/LaunchBasic"), Error);
	}
}

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
	Content::SetContentDir(VARNOCK_FUZZ_CONTENT_DIR);
	GLogSilent = true;
	UEngine::Create();
	FEngineConsole::InstallInto(*GEngine);
	OpenLevel();
	return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size)
{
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
			UEngine::Create();
			FEngineConsole::InstallInto(*GEngine);
		}
		if (GEngine->GetCurrentWorld() == nullptr)
		{
			OpenLevel();
		}
	}
	return 0;
}
