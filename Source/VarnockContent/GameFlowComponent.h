#pragma once

#include "CoreMinimal.h"
#include "Components/ActorComponent.h"
#include "Engine/TimerHandle.h"
#include "Engine/World.h"
#include "GameFramework/Actor.h"
#include "InputAction.h"
#include "InputMappingContext.h"
#include "UObject/SoftObjectPtr.h"
#include "GameFlowComponent.generated.h"

class AVarnockGameMode;
class AWaveManager;

// How a play level goes from wave to wave and how it ends, carried by the play level's game mode
// (its blueprint adds this component):
// - the wave start: the "Start wave" input starts the next wave while none runs; the HUD's
//   wave-start prompt shows whenever a wave can be started and hides during a wave;
// - the player's death: the view fades to black and the player's keys go, as in a cutscene
//   (walking, looking, attack, jump, glider, building, the turret, wave and pause keys), with
//   construction mode put away; RespawnDelay seconds (the game mode's) after the death the game
//   mode brings the player back at the player start, the view fades back in and the keys come
//   back, or, when a cutscene plays then, at the cutscene's end. A cutscene that ends while the
//   player is dead does not give them back. The game mode's DeathCount counts the deaths;
// - the objective's fall: a defeat. No more enemies come, the wave-start prompt hides,
//   construction mode is put away and the player keeps one key, the pause key (PauseAction):
//   the pause menu still opens, and its Quit leads to the menu. "Defeat" shows, the view fades to
//   black and, DefeatDelay seconds after the fall, the menu level opens.
// It listens to the player's and the objective's death events and to the wave manager's wave
// events, all found when play begins.
UCLASS()
class UGameFlowComponent : public UActorComponent
{
	GENERATED_BODY()

public:
	UGameFlowComponent();

	// Applied to player 0 for the level's length; holds the mapping of StartWaveAction.
	UPROPERTY(EditAnywhere)
	TObjectPtr<UInputMappingContext> WaveMappingContext;
	UPROPERTY(EditAnywhere)
	int32 WaveMappingPriority = 0;
	// Starts the next wave when triggered.
	UPROPERTY(EditAnywhere)
	TObjectPtr<UInputAction> StartWaveAction;
	// The HUD's pause action: after a defeat it still opens and closes the pause menu.
	UPROPERTY(EditAnywhere)
	TObjectPtr<UInputAction> PauseAction;

	// Seconds of the fade to black at the player's death, and of the fade back at the respawn.
	UPROPERTY(EditAnywhere)
	float DeathFadeDuration = 0.5f;
	UPROPERTY(EditAnywhere)
	float RespawnFadeDuration = 0.5f;

	// The level opened after a defeat, DefeatDelay seconds after the objective fell; the view
	// fades to black over DefeatFadeDuration meanwhile.
	UPROPERTY(EditAnywhere)
	TSoftObjectPtr<UWorld> MenuLevel;
	UPROPERTY(EditAnywhere)
	float DefeatDelay = 3.0f;
	UPROPERTY(EditAnywhere)
	float DefeatFadeDuration = 2.0f;
	UPROPERTY(EditAnywhere)
	FString DefeatMessage = TEXT("Defeat: the Krobble's base has fallen");

	// Starts the next wave, when one can be started (see CanStartWave).
	UFUNCTION(BlueprintCallable)
	void StartWave();
	// No wave runs, the level is not lost, and the wave table has a row for the next wave.
	UFUNCTION(BlueprintCallable, BlueprintPure)
	bool CanStartWave() const;
	UFUNCTION(BlueprintCallable, BlueprintPure)
	bool IsWaveRunning() const { return bWaveRunning; }
	UFUNCTION(BlueprintCallable, BlueprintPure)
	bool IsDefeated() const { return bDefeated; }
	// Between the player's death and the respawn.
	UFUNCTION(BlueprintCallable, BlueprintPure)
	bool IsAwaitingRespawn() const { return bAwaitingRespawn; }

	void BeginPlay() override;
	void EndPlay(const EEndPlayReason::Type EndPlayReason) override;
	// Ticks only while the player's keys are held away (dead, or the level lost).
	void TickComponent(float DeltaTime, ELevelTick TickType, FActorComponentTickFunction* ThisTickFunction) override;

protected:
	UFUNCTION()
	void OnPlayerDeath(const AActor* DeadActor);
	UFUNCTION()
	void OnObjectiveDeath(const AActor* DeadActor);
	UFUNCTION()
	void OnWaveStarted();
	UFUNCTION()
	void OnWaveEnded();
	// The pause key after a defeat.
	UFUNCTION()
	void TogglePause();

private:
	AVarnockGameMode* GetGameMode() const;
	// Shows the HUD's wave-start prompt when a wave can be started, hides it otherwise.
	void UpdateWavePrompt() const;
	void Respawn();
	// Takes the player's keys away and puts construction mode away; they stay away until
	// Respawn, whatever a cutscene's end does meanwhile.
	void TakePlayerKeys();
	void ReturnToMenu();

	TWeakObjectPtr<AWaveManager> WaveManager;
	bool bWaveRunning = false;
	bool bDefeated = false;
	bool bAwaitingRespawn = false;
	FTimerHandle RespawnTimer;
	FTimerHandle DefeatTimer;
};
