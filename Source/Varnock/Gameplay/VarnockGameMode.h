#pragma once

#include "CoreMinimal.h"
#include "GameFramework/GameModeBase.h"
#include "Gameplay/CharacterBase.h"
#include "Gameplay/SoundStepsReference.h"
#include "Components/AudioComponent.h"
#include "Engine/DataTable.h"
#include "Sound/SoundCue.h"
#include "UI/HudWidget.h"
#include "VarnockGameMode.generated.h"

UENUM(BlueprintType)
enum class EGamePhase : uint8
{
	// Between waves.
	ConstructionPhase = 0,
	// During a wave.
	BattlePhase = 1,
	// From the level's start until the first wave event.
	NONE = 2,
};

// Kept for content; the game does not use it.
UENUM(BlueprintType)
enum class ESoundFading : uint8
{
	FadeIN = 0,
	FadeOUT = 1,
};

DECLARE_DYNAMIC_MULTICAST_DELEGATE_OneParam(FOnGamePhaseChangeSignature, const EGamePhase, NewGamePhase);
DECLARE_DYNAMIC_MULTICAST_DELEGATE(FOnRespawnPlayerSignature);

// The game mode of a play level. It follows the wave manager's waves with its phase (battle
// during a wave, construction between waves) and plays the level's music for the phase: the
// construction music in the construction phase, the battle music in every other phase, the
// starting NONE included, the other one faded out. The level's two cues come from the music
// table's first row for this level. At the start of play it creates the HUD, and on request it
// moves the player back to the player start and fades the camera to and from black. It is also
// where the animation instances sound footsteps.
UCLASS(MinimalAPI)
class AVarnockGameMode : public AGameModeBase
{
	GENERATED_BODY()

public:
	AVarnockGameMode();

	// The player's character, found at the start of play; null when the player's pawn is no
	// character of the game.
	UPROPERTY()
	ACharacterBase* playerCharacter = nullptr;

protected:
	UPROPERTY(EditAnywhere, BlueprintReadOnly)
	EGamePhase gamePhase = EGamePhase::NONE;

	// Raised with the new phase on every change of phase.
	UPROPERTY(BlueprintAssignable)
	FOnGamePhaseChangeSignature OnGamePhaseChange;

public:
	// Raised after the player character was moved back to its spawn.
	UPROPERTY(BlueprintAssignable)
	FOnRespawnPlayerSignature OnRespawnPlayer;

	// For content's respawn flow.
	UPROPERTY(EditAnywhere, BlueprintReadWrite)
	float RespawnDelay = 0.0f;

protected:
	// Where the player respawns: the player start found for the player at the start of play.
	UPROPERTY()
	AActor* playerSpawn = nullptr;

	// Rows of FRowLevelMusic, one per level.
	UPROPERTY(EditAnywhere, BlueprintReadOnly)
	UDataTable* DT_levelMusic = nullptr;

	// The cues chosen from the music table at the start of play.
	UPROPERTY(VisibleAnywhere, BlueprintReadOnly)
	USoundCue* constructionMusic = nullptr;

	UPROPERTY(VisibleAnywhere, BlueprintReadOnly)
	USoundCue* battleMusic = nullptr;

	UPROPERTY(EditAnywhere, BlueprintReadWrite)
	UAudioComponent* AudioConstructionMusic = nullptr;

	UPROPERTY(EditAnywhere, BlueprintReadWrite)
	UAudioComponent* AudioBattleMusic = nullptr;

	// Seconds the music coming in takes to rise, and the music going out to fall silent.
	UPROPERTY(EditAnywhere, BlueprintReadWrite)
	float FadingInDuration = 0.0f;

	UPROPERTY(EditAnywhere, BlueprintReadWrite)
	float FadingOutDuration = 0.0f;

	// The level's footstep cues.
	UPROPERTY(EditAnywhere, BlueprintReadOnly)
	USoundStepsReference* Soundsteps = nullptr;

private:
	// The HUD made at the start of play; null without a player or a HUD class.
	UPROPERTY()
	UHudWidget* HudWidget = nullptr;

	UPROPERTY(EditAnywhere)
	TSubclassOf<UHudWidget> HudWidgetClass;

public:
	// For content's respawn flow.
	UPROPERTY(EditAnywhere, BlueprintReadWrite)
	float DeathCount = 0.0f;

	// Fades the view to black over the duration and keeps it black (the game's audio with it)
	// until CameraFadeOut.
	UFUNCTION(BlueprintCallable)
	void CameraFadeIn(const float duration);
	// Fades from black back to the view over the duration.
	UFUNCTION(BlueprintCallable)
	void CameraFadeOut(const float duration);
	UFUNCTION(BlueprintCallable, BlueprintPure)
	EGamePhase GetGamePhase() const { return gamePhase; }
	UFUNCTION(BlueprintCallable, BlueprintPure)
	UHudWidget* GetHUD() const { return HudWidget; }
	// Plays the footstep cue of the ground once at the location.
	UFUNCTION(BlueprintCallable, BlueprintPure)
	void PlayFootSound(const EGroundType type, const FVector& location) const;

	void BeginPlay() override;

protected:
	UFUNCTION()
	void OnWaveEnded();
	UFUNCTION()
	void OnWaveStarted();
	// Moves the player character to the player start, then raises OnRespawnPlayer.
	UFUNCTION(BlueprintCallable)
	void RespawnPlayer();

private:
	// Picks this level's cues from the music table, when it has a row for the level.
	void SelectLevelMusic();
	// Fades the phase's music in and the other one out.
	void UpdateMusic();
	// Enters the phase: nothing when it is held already, else the broadcast and the music.
	void ChangePhase(const EGamePhase NewPhase);
};
