#pragma once

#include "CoreMinimal.h"
#include "UObject/Object.h"
#include "Misc/OutputDevice.h"
#include "Engine.generated.h"

class UWorld;
class UGameInstance;
class AGameModeBase;
class UGameUserSettings;

// A developer message that a running game would print over the view.
struct FScreenMessage
{
	int32 Key = -1;
	float TimeToDisplay = 0.0f;
	FColor Color;
	FString Message;
	int32 Frame = 0;
};

// Owns the game world (one at a time) and runs it a fixed step at a time.
UCLASS()
class UEngine : public UObject
{
	GENERATED_BODY()

public:
	UEngine();

	// Makes the process's engine (GEngine) if there is none: the game instance, the content
	// loader for "/Game/" paths.
	static UEngine* Create();
	// Ends the current world and frees everything.
	static void Shutdown();

	// The step of one frame; tests choose theirs. Between a ten-thousandth of a second and ten
	// seconds: the console and the command line refuse others. The limits are floats, as the
	// frame time is, so a limit typed on the command line or to `set` is one `wait` can run.
	UPROPERTY(EditAnywhere, meta = (ClampMin = "0.0001", ClampMax = "10"))
	float FixedDeltaTime = 1.0f / 60.0f;
	static constexpr float MinFrameTime = 0.0001f;
	static constexpr float MaxFrameTime = 10.0f;
	// Whether Seconds, once held in FixedDeltaTime, is a frame time the engine runs.
	static bool IsFrameTimeAllowed(double Seconds);

	// Besides the end of every frame that made garbage, the world collects garbage once this much
	// game time has passed since its last collection (what is dropped without anything dying, such
	// as widgets rebuilt every frame, goes then), and at every level change.
	UPROPERTY(EditAnywhere)
	float TimeBetweenGarbageCollections = 60.0f;

	// The engine keeps its current world.
	void AddReferencedObjects(FReferenceCollector& Collector) override;

	UWorld* GetCurrentWorld() const { return CurrentWorld.Get(); }
	UWorld* GetWorld() const override { return GetCurrentWorld(); }
	UGameInstance* GetGameInstance() const { return GameInstance; }

	// The player's saved settings: an object of the class the project's Config.json names
	// ("GameUserSettingsClass"), made and loaded from the saved folder on first use. The game
	// loads it before its first level; a new engine reads the file again.
	UGameUserSettings* GetGameUserSettings();
	// Lets the settings object go: the next GetGameUserSettings makes a new one and reads the
	// file, as the next run of the game would.
	void ResetGameUserSettings();

	// Loads the map ("/Game/Maps/PlayLevel" or a .json file) beside the current world, then ends
	// the current world and starts the new one. False (with a message) when the map cannot be
	// loaded: the current world, if any, plays on untouched.
	bool LoadMap(const FString& Map, FString& OutError);
	// Makes a game world ready for content or a test to place actors in.
	UWorld* CreateGameWorld(const FString& MapPackagePath);
	// Starts play in a world whose placed actors are there: game mode (the class given, else the
	// project's), player 0's controller and pawn, then BeginPlay for every actor.
	// ConfigureGameMode, when given, sees the game mode before any player joins.
	void StartPlay(UWorld* World, UClass* GameModeClass = nullptr, const TFunction<void(AGameModeBase*)>& ConfigureGameMode = nullptr);
	void EndCurrentWorld();

	// One frame of the current world, then a pending level change.
	void Tick(float DeltaSeconds);
	void TickFrames(int32 NumFrames);
	// Advances game time by Seconds in fixed steps (at least one frame for any time above 0).
	void AdvanceSeconds(double Seconds);
	// Whether AdvanceSeconds can run Seconds at the current frame time: a finite time of 0 or
	// more whose frames can be counted. Otherwise OutError says why.
	bool CanAdvanceSeconds(double Seconds, FString& OutError) const;

	// Level changes asked for during a frame happen at its end.
	void SetPendingTravel(const FString& Map) { PendingTravel = Map; }
	const FString& GetPendingTravel() const { return PendingTravel; }
	FString LastTravelError;

	void RequestExit() { bExitRequested = true; }
	bool IsExitRequested() const { return bExitRequested; }

	// On-screen developer messages: recorded, and printed to standard output. A key of -1 always
	// adds a message; another key replaces the message with that key.
	void AddOnScreenDebugMessage(int32 Key, float TimeToDisplay, FColor DisplayColor, const FString& DebugMessage, bool bNewerOnTop = true, const FVector2D& TextScale = FVector2D(1.0, 1.0));
	void ClearOnScreenDebugMessages() { ScreenMessages.Empty(); }
	TArray<FScreenMessage> ScreenMessages;
	bool bPrintScreenMessages = true;

	FString GetMapName() const;

	// Runs a console command line (the engine console installs it): player controllers'
	// ConsoleCommand goes through it. Returns false for an unknown command.
	TFunction<bool(const TCHAR* Command, FOutputDevice& Ar)> ConsoleExec;

	// True while a world's frame runs (its Tick is on the stack).
	bool IsInFrame() const;
	// Console commands that game code issues during a frame wait for the frame to end: opening a
	// level would free the world whose tick is still running. They run in the order given, right
	// after the frame, before a pending level change; the answers go to the log when asked for.
	void QueueConsoleCommand(const FString& Command, bool bWriteToLog);
	int32 GetNumQueuedConsoleCommands() const { return QueuedCommands.Num(); }
	// Runs the queued commands now (the frame loop does it after each frame).
	void RunQueuedConsoleCommands();

private:
	UPROPERTY()
	TObjectPtr<UGameInstance> GameInstance;
	UPROPERTY()
	TObjectPtr<UGameUserSettings> GameUserSettings;
	TWeakObjectPtr<UWorld> CurrentWorld;
	FString PendingTravel;
	bool bExitRequested = false;
	struct FQueuedCommand
	{
		FString Command;
		bool bWriteToLog = true;
	};
	TArray<FQueuedCommand> QueuedCommands;
};

extern UEngine* GEngine;
