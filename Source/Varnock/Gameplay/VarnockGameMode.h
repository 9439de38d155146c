#pragma once

#include "CoreMinimal.h"
#include "GameFramework/GameModeBase.h"
#include "Gameplay/CharacterBase.h"
#include "Components/AudioComponent.h"
#include "Engine/DataTable.h"
#include "Sound/SoundCue.h"
#include "UI/HudWidget.h"
#include "VarnockGameMode.generated.h"

UENUM(BlueprintType)
enum class EGamePhase : uint8
{
	ConstructionPhase = 0,
	BattlePhase = 1,
	NONE = 2,
};

UENUM(BlueprintType)
enum class ESoundFading : uint8
{
	FadeIN = 0,
	FadeOUT = 1,
};

DECLARE_DYNAMIC_MULTICAST_DELEGATE_OneParam(FOnGamePhaseChangeSignature, const EGamePhase, NewGamePhase);
DECLARE_DYNAMIC_MULTICAST_DELEGATE(FOnRespawnPlayerSignature);

// The game mode of a play level: its phase, music, HUD and the player's respawn. Its
// behaviour comes with the phases and the music.
UCLASS(MinimalAPI)
class AVarnockGameMode : public AGameModeBase
{
	GENERATED_BODY()

public:
	AVarnockGameMode();

	UPROPERTY()
	ACharacterBase* playerCharacter = nullptr;

protected:
	UPROPERTY(EditAnywhere, BlueprintReadOnly)
	EGamePhase gamePhase = EGamePhase::NONE;

	UPROPERTY(BlueprintAssignable)
	FOnGamePhaseChangeSignature OnGamePhaseChange;

public:
	// Raised after the player character was moved back to its spawn.
	UPROPERTY(BlueprintAssignable)
	FOnRespawnPlayerSignature OnRespawnPlayer;

	UPROPERTY(EditAnywhere, BlueprintReadWrite)
	float RespawnDelay = 0.0f;

protected:
	UPROPERTY()
	AActor* playerSpawn = nullptr;

	UPROPERTY(EditAnywhere, BlueprintReadOnly)
	UDataTable* DT_levelMusic = nullptr;

	UPROPERTY(VisibleAnywhere, BlueprintReadOnly)
	USoundCue* constructionMusic = nullptr;

	UPROPERTY(VisibleAnywhere, BlueprintReadOnly)
	USoundCue* battleMusic = nullptr;

	UPROPERTY(EditAnywhere, BlueprintReadWrite)
	UAudioComponent* AudioConstructionMusic = nullptr;

	UPROPERTY(EditAnywhere, BlueprintReadWrite)
	UAudioComponent* AudioBattleMusic = nullptr;

	UPROPERTY(EditAnywhere, BlueprintReadWrite)
	float FadingInDuration = 0.0f;

	UPROPERTY(EditAnywhere, BlueprintReadWrite)
	float FadingOutDuration = 0.0f;

private:
	UPROPERTY()
	UHudWidget* HudWidget = nullptr;

	UPROPERTY(EditAnywhere)
	TSubclassOf<UHudWidget> HudWidgetClass;

public:
	UPROPERTY(EditAnywhere, BlueprintReadWrite)
	float DeathCount = 0.0f;

	UFUNCTION(BlueprintCallable)
	void CameraFadeIn(const float duration);
	UFUNCTION(BlueprintCallable)
	void CameraFadeOut(const float duration);
	UFUNCTION(BlueprintCallable, BlueprintPure)
	EGamePhase GetGamePhase() const { return gamePhase; }
	UFUNCTION(BlueprintCallable, BlueprintPure)
	UHudWidget* GetHUD() const { return HudWidget; }

protected:
	UFUNCTION()
	void OnWaveEnded();
	UFUNCTION()
	void OnWaveStarted();
	UFUNCTION(BlueprintCallable)
	void RespawnPlayer();
};
