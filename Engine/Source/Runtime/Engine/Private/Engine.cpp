/*
 * Owns the engine's lifetime, its current world and the frame loop. Create makes the one rooted
 * engine and Shutdown takes it down again. LoadMap builds a new world beside the old one, swaps
 * them and calls StartPlay, which spawns the game mode, logs the player in and begins play. Each
 * Tick advances the world first, then runs queued console commands, then does any pending travel,
 * so a map change requested during the world's tick waits until that tick is over.
 */
#include "Engine/Engine.h"
#include "Console/EngineConsole.h"
#include "Content/ContentLoader.h"
#include "Content/JsonPropertyImport.h"
#include "Engine/GameInstance.h"
#include "Engine/World.h"
#include "GameFramework/GameModeBase.h"
#include "GameFramework/GameUserSettings.h"
#include "GameFramework/PlayerController.h"
#include "Modules/ModuleManager.h"
#include "UObject/GarbageCollection.h"
#include "UObject/Package.h"
#include "UObject/PropertyTypes.h"

#include <cmath>
#include <limits>

DEFINE_LOG_CATEGORY_STATIC(LogEngine, Log, All);

UEngine* GEngine = nullptr;

UEngine::UEngine()
{
}

// Later calls return the existing engine. GEngine is set and rooted before the remaining steps, so
// that the code they run can already reach it.
UEngine* UEngine::Create()
{
	if (GEngine != nullptr)
	{
		return GEngine;
	}
	GEngine = NewObject<UEngine>(GetTransientPackage(), UEngine::StaticClass(), FName(TEXT("GameEngine")));
	GEngine->AddToRoot();
	GEngine->GameInstance = NewObject<UGameInstance>(GEngine, UGameInstance::StaticClass(), FName(TEXT("GameInstance")));
	GEngine->GameInstance->CreateLocalPlayer();
	Content::RegisterContentLoader();
	FEngineConsole::InstallInto(*GEngine);
	FModuleManager::Get().LoadAllRegisteredModules();
	return GEngine;
}

void UEngine::Shutdown()
{
	if (GEngine == nullptr)
	{
		return;
	}
	// The world ends while GEngine is still set, so code run by its actors at the end of play can
	// use the engine.
	GEngine->EndCurrentWorld();
	UEngine* Engine = GEngine;
	GEngine = nullptr;
	Engine->RemoveFromRoot();
	Engine->MarkAsGarbage();
	CollectGarbage();
}

// Reports the current world to the collector, which keeps it alive without a root of its own.
// LoadMap relies on this once it has removed the new world's root.
void UEngine::AddReferencedObjects(FReferenceCollector& Collector)
{
	UObject::AddReferencedObjects(Collector);
	UWorld* World = CurrentWorld.Get();
	Collector.AddReferencedObject(World);
}

// Made and loaded on first use, then kept. A configured class that cannot be found, is abstract or
// is of the wrong kind is logged, and the standard class is used instead.
UGameUserSettings* UEngine::GetGameUserSettings()
{
	if (GameUserSettings != nullptr)
	{
		return GameUserSettings;
	}
	UClass* SettingsClass = UGameUserSettings::StaticClass();
	const Content::FProjectConfig& Config = Content::GetProjectConfig();
	if (!Config.GameUserSettingsClass.IsEmpty())
	{
		FString Error;
		UClass* Named = Content::ResolveClass(Config.GameUserSettingsClass, Error);
		if (Named != nullptr && Named->IsChildOf(UGameUserSettings::StaticClass()) && !Named->HasAnyClassFlags(CLASS_Abstract))
		{
			SettingsClass = Named;
		}
		else
		{
			VN_LOG(LogEngine, Error, TEXT("The project's game user settings class %s: %s"), *Config.GameUserSettingsClass,
				Error.IsEmpty() ? TEXT("not a game user settings class") : *Error);
		}
	}
	GameUserSettings = NewObject<UGameUserSettings>(this, SettingsClass, FName(TEXT("GameUserSettings")));
	GameUserSettings->LoadSettings();
	return GameUserSettings;
}

// The next GetGameUserSettings makes a new object and loads the settings again.
void UEngine::ResetGameUserSettings()
{
	if (GameUserSettings != nullptr)
	{
		GameUserSettings->MarkAsGarbage();
		GameUserSettings = nullptr;
	}
}

// Unlike LoadMap, this ends the current world before the new one exists, and it does not start
// play.
UWorld* UEngine::CreateGameWorld(const FString& MapPackagePath)
{
	EndCurrentWorld();
	UWorld* World = UWorld::CreateWorld(MapPackagePath, GameInstance);
	CurrentWorld = World;
	if (GameInstance)
	{
		GameInstance->SetWorld(World);
	}
	return World;
}

void UEngine::EndCurrentWorld()
{
	if (UWorld* World = CurrentWorld.Get())
	{
		World->EndWorld(EEndPlayReason::LevelTransition);
	}
	// Reset before collecting, or AddReferencedObjects would still report the world and keep it
	// alive.
	CurrentWorld.Reset();
	CollectGarbage();
}

bool UEngine::LoadMap(const FString& Map, FString& OutError)
{
	FString PackagePath, File;
	if (!Content::ResolveMap(Map, PackagePath, File, OutError))
	{
		return false;
	}
	// The new level is loaded whole before the current world goes, so that a level that cannot
	// be loaded leaves the game as it was. It is rooted meanwhile: nothing else holds it yet.
	UWorld* World = UWorld::CreateWorld(PackagePath, GameInstance);
	World->AddToRoot();
	UClass* GameModeClass = nullptr;
	const bool bLoaded = Content::LoadLevel(World, File, GameModeClass, OutError);
	if (!bLoaded)
	{
		// The root has to go before the collection below, or the failed world would survive it.
		World->RemoveFromRoot();
		World->EndWorld(EEndPlayReason::Destroyed);
		World->MarkAsGarbage();
		CollectGarbage();
		return false;
	}
	// This collects garbage, so the new world must still be rooted here. Its root is dropped only
	// afterwards, just before CurrentWorld takes over.
	EndCurrentWorld();
	World->RemoveFromRoot();
	CurrentWorld = World;
	if (GameInstance)
	{
		GameInstance->SetWorld(World);
	}
	StartPlay(World, GameModeClass);
	VN_LOG(LogEngine, Log, TEXT("Loaded map %s"), *PackagePath);
	return true;
}

// Picks the class passed in, else the project's game mode, else AGameModeBase, which also replaces
// a class that is no game mode. ConfigureGameMode runs before InitGame, and the player is logged
// in before the world begins play.
void UEngine::StartPlay(UWorld* World, UClass* GameModeClass, const TFunction<void(AGameModeBase*)>& ConfigureGameMode)
{
	if (World == nullptr)
	{
		return;
	}
	if (GameModeClass == nullptr)
	{
		const Content::FProjectConfig& Config = Content::GetProjectConfig();
		if (!Config.GameMode.IsEmpty())
		{
			FString Error;
			GameModeClass = Content::ResolveClass(Config.GameMode, Error);
			if (GameModeClass == nullptr)
			{
				VN_LOG(LogEngine, Error, TEXT("The project's game mode %s: %s"), *Config.GameMode, *Error);
			}
		}
	}
	if (GameModeClass == nullptr || !GameModeClass->IsChildOf(AGameModeBase::StaticClass()))
	{
		GameModeClass = AGameModeBase::StaticClass();
	}
	FActorSpawnParameters Params;
	Params.SpawnCollisionHandlingOverride = ESpawnActorCollisionHandlingMethod::AlwaysSpawn;
	AGameModeBase* GameMode = World->SpawnActor<AGameModeBase>(GameModeClass, FVector::ZeroVector, FRotator::ZeroRotator, Params);
	World->SetGameMode(GameMode);
	if (GameMode != nullptr && ConfigureGameMode)
	{
		ConfigureGameMode(GameMode);
	}
	if (GameMode != nullptr)
	{
		FString Error;
		GameMode->InitGame(World->GetName(), FString(), Error);
		if (APlayerController* PC = GameMode->Login(FString(), Error))
		{
			GameMode->PostLogin(PC);
			GameMode->RestartPlayer(PC);
		}
	}
	World->BeginPlay();
	// Code run by BeginPlay may have destroyed the game mode, so it is checked again.
	if (GameMode != nullptr && IsValid(GameMode))
	{
		GameMode->StartPlay();
	}
}

void UEngine::Tick(float DeltaSeconds)
{
	if (UWorld* World = CurrentWorld.Get())
	{
		World->Tick(LEVELTICK_All, DeltaSeconds);
	}
	RunQueuedConsoleCommands();
	if (!PendingTravel.IsEmpty())
	{
		// Copied and cleared before the load: if the new level asks for travel while it starts,
		// that request is kept for the next Tick.
		const FString Map = PendingTravel;
		PendingTravel.Empty();
		LastTravelError.Empty();
		if (!LoadMap(Map, LastTravelError))
		{
			VN_LOG(LogEngine, Error, TEXT("Failed to open %s: %s"), *Map, *LastTravelError);
		}
	}
}

void UEngine::TickFrames(int32 NumFrames)
{
	for (int32 I = 0; I < NumFrames && !bExitRequested; ++I)
	{
		Tick(FixedDeltaTime);
	}
}

// The negated range test also turns away NaN, which fails every comparison, and it comes before
// the cast so that the value fits a float.
bool UEngine::IsFrameTimeAllowed(double Seconds)
{
	// Compared as the float it becomes: in double, 0.0001 as a float is just under 0.0001.
	if (!(Seconds >= 0.0 && Seconds <= double(std::numeric_limits<float>::max())))
	{
		return false;
	}
	const float FrameTime = static_cast<float>(Seconds);
	return FrameTime >= MinFrameTime && FrameTime <= MaxFrameTime;
}

bool UEngine::CanAdvanceSeconds(double Seconds, FString& OutError) const
{
	if (!std::isfinite(Seconds) || Seconds < 0.0)
	{
		OutError = FString::Printf(TEXT("a time must be a number of seconds, 0 or more, not %g"), Seconds);
		return false;
	}
	const double FrameTime = double(FixedDeltaTime);
	if (!IsFrameTimeAllowed(FrameTime))
	{
		OutError = FString::Printf(TEXT("the frame time %g is outside %g to %g seconds"), FrameTime, double(MinFrameTime), double(MaxFrameTime));
		return false;
	}
	const double MaxSeconds = double(std::numeric_limits<int32>::max()) * FrameTime;
	// TickFrames counts in int32, which limits the time. At 1/64 second a frame the most is
	// 2147483647 / 64, reported as 33554431 seconds.
	if (Seconds / FrameTime > double(std::numeric_limits<int32>::max()))
	{
		OutError = FString::Printf(TEXT("%g seconds is too long to run: at most %.0f seconds at this frame time"), Seconds, std::floor(MaxSeconds));
		return false;
	}
	return true;
}

void UEngine::AdvanceSeconds(double Seconds)
{
	FString Ignored;
	if (Seconds <= 0.0 || !CanAdvanceSeconds(Seconds, Ignored))
	{
		return;
	}
	// Rounded to the nearest frame, but at least one: at 1/64 second a frame, 1 second is 64
	// frames, and 0.001 seconds rounds to 0 and still runs 1. CanAdvanceSeconds has made sure that
	// the count fits.
	const int32 Frames = int32(std::llround(Seconds / double(FixedDeltaTime)));
	TickFrames(Frames > 0 ? Frames : 1);
}

void UEngine::AddOnScreenDebugMessage(int32 Key, float TimeToDisplay, FColor DisplayColor, const FString& DebugMessage, bool bNewerOnTop, const FVector2D& TextScale)
{
	FScreenMessage Message;
	Message.Key = Key;
	Message.TimeToDisplay = TimeToDisplay;
	Message.Color = DisplayColor;
	Message.Message = DebugMessage;
	UWorld* World = CurrentWorld.Get();
	Message.Frame = World ? World->GetFrameNumber() : 0;
	// Key -1 marks a message without identity, so such messages pile up. Any other key replaces
	// the earlier message that has it.
	if (Key != -1)
	{
		ScreenMessages.RemoveAll([Key](const FScreenMessage& M) { return M.Key == Key; });
	}
	ScreenMessages.Add(Message);
	if (bPrintScreenMessages)
	{
		GetStdOutDevice()->Logf(TEXT("[Screen] %s"), *DebugMessage);
	}
}

bool UEngine::IsInFrame() const
{
	const UWorld* World = CurrentWorld.Get(true);
	return World != nullptr && World->IsInTick();
}

void UEngine::QueueConsoleCommand(const FString& Command, bool bWriteToLog)
{
	QueuedCommands.Add(FQueuedCommand{Command, bWriteToLog});
}

// Called in the middle of a world's tick, this leaves the queue for later. If no ConsoleExec is
// set, commands are still taken off the queue, without effect.
void UEngine::RunQueuedConsoleCommands()
{
	// A command may queue more (a level's BeginPlay issuing one): those run in this pass too.
	while (!QueuedCommands.IsEmpty() && !IsInFrame())
	{
		// Copied and removed before it runs, because the command may add to the queue and move its
		// storage.
		const FQueuedCommand Next = QueuedCommands[0];
		QueuedCommands.RemoveAt(0);
		FStringOutputDevice Output;
		if (ConsoleExec)
		{
			ConsoleExec(*Next.Command, Output);
		}
		if (Next.bWriteToLog)
		{
			for (const FString& Line : Output.Lines)
			{
				GetStdOutDevice()->Log(Line);
			}
		}
	}
}

FString UEngine::GetMapName() const
{
	UWorld* World = CurrentWorld.Get();
	return World ? World->GetName() : FString();
}
