// Feeds any bytes to the content loader as an asset file (a blueprint class, a widget layout, a
// data table or another asset, by its "Class") and, when they mention "World", as a level.
// Whatever the bytes, a load either works or fails with a message; it never crashes, hangs or
// leaves a half-loaded asset behind.

#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

#include "Content/ContentLoader.h"
#include "Engine/Engine.h"
#include "Engine/World.h"
#include "Logging/LogMacros.h"
#include "UObject/GarbageCollection.h"

namespace
{
	std::filesystem::path Root;
	int64 Iteration = 0;
}

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
	// A content folder of its own: the game's content (over the test content) for the file under
	// test to refer to, plus that file.
	Root = std::filesystem::temp_directory_path() / ("varnock_content_fuzz_" + std::to_string(getpid()));
	std::filesystem::remove_all(Root);
	std::filesystem::create_directories(Root);
	const auto Copy = std::filesystem::copy_options::recursive | std::filesystem::copy_options::overwrite_existing;
	std::filesystem::copy(VARNOCK_FUZZ_TEST_CONTENT_DIR, Root, Copy);
	std::filesystem::copy(VARNOCK_FUZZ_GAME_CONTENT_DIR, Root, Copy);
	std::filesystem::create_directories(Root / "Fuzz");
	std::atexit([] {
		std::error_code Ignored;
		std::filesystem::remove_all(Root, Ignored);
	});
	Content::SetContentDir(FString(Root.string()));
	GLogSilent = true;
	UEngine::Create();
	return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size)
{
	// A new name each time: an asset that loaded stays loaded under its name.
	const std::string Name = "F" + std::to_string(Iteration++);
	const std::filesystem::path File = Root / "Fuzz" / (Name + ".json");
	std::ofstream(File, std::ios::binary).write(reinterpret_cast<const char*>(Data), std::streamsize(Size));

	FString Error;
	Content::LoadAsset(FString(TEXT("/Game/Fuzz/")) + FString(Name.c_str()), FString(), Error);

	// A world is made and taken down only for what could be a level; the collector, which ending
	// a world runs, also runs now and then for the rest.
	if (std::string_view(reinterpret_cast<const char*>(Data), Size).find("World") != std::string_view::npos)
	{
		UWorld* World = GEngine->CreateGameWorld(TEXT("/Game/Fuzz/Level"));
		UClass* GameMode = nullptr;
		if (Content::LoadLevel(World, FString(File.string()), GameMode, Error))
		{
			GEngine->StartPlay(World, GameMode);
			GEngine->Tick(GEngine->FixedDeltaTime);
		}
		GEngine->EndCurrentWorld();
	}
	else if (Iteration % 64 == 0)
	{
		CollectGarbage();
	}
	std::filesystem::remove(File);
	return 0;
}
