#pragma once

#include "CoreMinimal.h"
#include "GameFramework/Actor.h"
#include "LevelSequenceActor.h"
#include "CutsceneManager.generated.h"

// Plays the level's cutscenes by name and lets the player skip them. A cutscene is a level
// sequence actor placed in the level, picked by its object name ("LevelSequence_" dropped, case
// ignored). Every sequence the manager has looked at takes the player's input and the HUD away
// while it plays and gives them back when it stops, whoever plays it. A skip does not cut the
// cutscene short: it plays the rest a thousand times faster, so it ends as it would have.
UCLASS()
class ACutsceneManager : public AActor
{
	GENERATED_BODY()

public:
	ACutsceneManager();

	// Plays the first sequence whose name contains CutsceneName and is not already playing, at
	// Speed (the rate is set on every play, so a skipped cutscene plays again at its speed).
	UFUNCTION(BlueprintCallable, meta = (AdvancedDisplay = "CanSkip,Speed"))
	void PlayCutscene(FString CutsceneName, bool CanSkip = true, float Speed = 1.0f);

	// Skips the cutscene the last play started, if it may be skipped and is still playing.
	UFUNCTION(BlueprintCallable)
	void StopCurrentCutscene();

private:
	UFUNCTION()
	void DisablePlayerInputsAndHUD();
	UFUNCTION()
	void EnablePlayerInputsAndHUD();

	// Input and HUD off (true) or back (false) for player 0.
	void SetPlayerInputsAndHUDEnabled(bool bEnabled);

	// The sequence the last successful play started.
	TWeakObjectPtr<ALevelSequenceActor> CurrentCutscene;
	// The CanSkip of the last play, whether or not it started anything.
	bool bCanSkipCurrentCutscene = false;
};
