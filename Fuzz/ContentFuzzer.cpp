// Feeds any bytes to the content loader as an asset file (a blueprint class, a widget layout, a
// data table or another asset, by its "Class") and, when they mention "World", as a level. A
// blueprint class that loads is then spawned, or its widget shown, in a world that plays a frame.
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

#include "Blueprint/UserWidget.h"
#include "Content/ContentLoader.h"
#include "Engine/Engine.h"
#include "Engine/World.h"
#include "GameFramework/Actor.h"
#include "Kismet/GameplayStatics.h"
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
	UClass* Class = Cast<UClass>(Content::LoadAsset(FString(TEXT("/Game/Fuzz/")) + FString(Name.c_str()), FString(), Error));
	const bool bActor = Class != nullptr && Class->IsChildOf(AActor::StaticClass()) && !Class->HasAnyClassFlags(CLASS_Abstract);
	const bool bWidget = Class != nullptr && Class->IsChildOf(UUserWidget::StaticClass()) && !Class->HasAnyClassFlags(CLASS_Abstract);

	// A world is made and taken down only for what could be a level (the bytes mention "World")
	// and for a blueprint class that loaded, which is then spawned or shown in it. The collector,
	// which ending a world runs, also runs now and then for the rest.
	const bool bLevel = std::string_view(reinterpret_cast<const char*>(Data), Size).find("World") != std::string_view::npos;
	if (bLevel || bActor || bWidget)
	{
		UWorld* World = GEngine->CreateGameWorld(TEXT("/Game/Fuzz/Level"));
		UClass* GameMode = nullptr;
		const bool bPlay = bLevel ? Content::LoadLevel(World, FString(File.string()), GameMode, Error) : true;
		if (bPlay)
		{
			GEngine->StartPlay(World, GameMode);
			if (bActor)
			{
				World->SpawnActor(Class, nullptr, nullptr, FActorSpawnParameters());
			}
			else if (bWidget)
			{
				if (UUserWidget* Widget = CreateWidget<UUserWidget>(UGameplayStatics::GetPlayerController(World, 0), Class))
				{
					Widget->AddToViewport();
				}
			}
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
