#include "TestWorld.h"
#include "Content/ContentLoader.h"

#include <cmath>

namespace
{
	UEngine* EnsureEngine()
	{
		if (GEngine == nullptr)
		{
			UEngine::Create();
#ifdef VARNOCK_TEST_CONTENT_DIR
			Content::SetContentDir(FString(VARNOCK_TEST_CONTENT_DIR));
#endif
			GEngine->bPrintScreenMessages = false;
		}
		return GEngine;
	}
}

FTestWorld::FTestWorld(const FString& MapPackagePath)
{
	World = EnsureEngine()->CreateGameWorld(MapPackagePath);
	WeakWorld = World;
}

FTestWorld::~FTestWorld()
{
	// Another FTestWorld made later ends this one (the engine runs one world at a time): then
	// there is nothing left to end.
	UWorld* Live = WeakWorld.Get();
	if (Live == nullptr)
	{
		return;
	}
	if (GEngine != nullptr && GEngine->GetCurrentWorld() == Live)
	{
		GEngine->EndCurrentWorld();
	}
	else
	{
		Live->EndWorld();
		CollectGarbage();
	}
}

void FTestWorld::StartPlay(UClass* GameModeClass, UClass* DefaultPawnClass, bool bSpawnPlayer)
{
	GEngine->StartPlay(World, GameModeClass, [DefaultPawnClass, bSpawnPlayer](AGameModeBase* GameMode) {
		if (!bSpawnPlayer)
		{
			GameMode->DefaultPawnClass = nullptr;
		}
		else if (DefaultPawnClass != nullptr)
		{
			GameMode->DefaultPawnClass = DefaultPawnClass;
		}
	});
}

void FTestWorld::Tick(int32 Frames)
{
	for (int32 I = 0; I < Frames; ++I)
	{
		UWorld* Live = WeakWorld.Get();
		if (Live != nullptr && GEngine != nullptr && GEngine->GetCurrentWorld() == Live)
		{
			// The engine's own frame: commands queued during it run after it, and a level change
			// happens at its end, as in the game.
			GEngine->Tick(DeltaSeconds);
			if (!WeakWorld.IsValid() && GEngine->GetCurrentWorld() != nullptr)
			{
				// The level changed: the test goes on in the new world.
				World = GEngine->GetCurrentWorld();
				WeakWorld = World;
			}
		}
		else if (Live != nullptr)
		{
			Live->Tick(LEVELTICK_All, DeltaSeconds);
		}
	}
}

void FTestWorld::AdvanceSeconds(double Seconds)
{
	Tick(int32(std::llround(Seconds / double(DeltaSeconds))));
}

APlayerController* FTestWorld::GetPlayerController() const
{
	return World->GetFirstPlayerController();
}

APawn* FTestWorld::GetPawn() const
{
	APlayerController* PC = GetPlayerController();
	return PC ? PC->GetPawn() : nullptr;
}
