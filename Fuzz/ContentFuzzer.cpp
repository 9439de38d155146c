// Feeds any bytes to the content loader as an asset file (a blueprint class, a widget layout, a
// data table or another asset, by its "Class") and as a level. Whatever the bytes, a load either
// works or fails with a message; it never crashes, hangs or leaves a half-loaded asset behind.

#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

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
	// A content folder of its own: the test content to refer to, plus the file under test.
	Root = std::filesystem::temp_directory_path() / ("varnock_content_fuzz_" + std::to_string(getpid()));
	std::filesystem::create_directories(Root);
	std::error_code Ignored;
	std::filesystem::copy(VARNOCK_FUZZ_CONTENT_DIR, Root, std::filesystem::copy_options::recursive, Ignored);
	std::filesystem::create_directories(Root / "Fuzz");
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

	UWorld* World = GEngine->CreateGameWorld(TEXT("/Game/Fuzz/Level"));
	UClass* GameMode = nullptr;
	if (Content::LoadLevel(World, FString(File.string()), GameMode, Error))
	{
		GEngine->StartPlay(World, GameMode);
		GEngine->Tick(GEngine->FixedDeltaTime);
	}
	GEngine->EndCurrentWorld();
	std::filesystem::remove(File);
	return 0;
}
