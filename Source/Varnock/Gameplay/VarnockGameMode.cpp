/*
 * Runs the level's alternation between construction and battle, and the presentation that goes
 * with it: music, HUD widget, camera fades, footsteps and the player's respawn. BeginPlay picks
 * the level's music and subscribes to the wave manager, whose start and end events then drive
 * ChangePhase. That function stores the phase, tells its listeners and crossfades two audio
 * components. Respawning is split in two: the character is moved here, then OnRespawnPlayer lets
 * it reset itself.
 */
#include "Gameplay/VarnockGameMode.h"
#include "Gameplay/RowLevelMusic.h"
#include "Gameplay/WaveManager.h"
#include "Blueprint/UserWidget.h"
#include "Camera/PlayerCameraManager.h"
#include "Engine/World.h"
#include "GameFramework/Character.h"
#include "GameFramework/PlayerController.h"
#include "Kismet/GameplayStatics.h"
#include "UObject/ConstructorHelpers.h"

AVarnockGameMode::AVarnockGameMode()
{
	gamePhase = EGamePhase::NONE;
	HudWidgetClass = nullptr;

	// Looked up once per run, when the class default object is made.
	static ConstructorHelpers::FClassFinder<APawn> PlayerPawnBPClass(TEXT("/Game/Characters/Blueprint/BP_ThirdPersonCharacter"));
	// If the blueprint is not found, DefaultPawnClass keeps the value set by the parent
	// constructor.
	if (PlayerPawnBPClass.Class != nullptr)
	{
		DefaultPawnClass = PlayerPawnBPClass.Class;
	}

	AudioConstructionMusic = CreateDefaultSubobject<UAudioComponent>(TEXT("Construction Music Component"));
	AudioConstructionMusic->SetupAttachment(RootComponent);
	AudioBattleMusic = CreateDefaultSubobject<UAudioComponent>(TEXT("Battle Music Component"));
	AudioBattleMusic->SetupAttachment(RootComponent);
}

void AVarnockGameMode::BeginPlay()
{
	Super::BeginPlay();

	// Without a player character of this type both pointers are left unset here, and RespawnPlayer
	// returns early while either is null.
	if (ACharacterBase* Character = Cast<ACharacterBase>(UGameplayStatics::GetPlayerCharacter(this, 0)))
	{
		playerCharacter = Character;
		playerSpawn = FindPlayerStart(Character->GetController(), TEXT(""));
	}

	// The sounds must be on the components before UpdateMusic starts the fade.
	if (DT_levelMusic != nullptr)
	{
		SelectLevelMusic();
	}
	UpdateMusic();

	if (AWaveManager* WaveManager = Cast<AWaveManager>(UGameplayStatics::GetActorOfClass(this, AWaveManager::StaticClass())))
	{
		WaveManager->OnWaveStarted.AddUniqueDynamic(this, &AVarnockGameMode::OnWaveStarted);
		WaveManager->OnWaveEnded.AddUniqueDynamic(this, &AVarnockGameMode::OnWaveEnded);
	}

	APlayerController* PlayerController = UGameplayStatics::GetPlayerController(this, 0);
	// Music and wave events are set up above this exit, so they work without a player controller;
	// input mode and HUD need one.
	if (PlayerController == nullptr)
	{
		return;
	}
	PlayerController->SetInputMode(FInputModeGameOnly());

	// A null class, or a widget that is not a UHudWidget, gives null here and nothing is shown.
	HudWidget = Cast<UHudWidget>(CreateWidget<UUserWidget>(PlayerController, HudWidgetClass.Get()));
	if (HudWidget != nullptr)
	{
		HudWidget->AddToViewport(0);
	}
}

// The first matching row wins, and with no match the components keep the sounds they had. The
// caller has already checked DT_levelMusic.
void AVarnockGameMode::SelectLevelMusic()
{
	TArray<FRowLevelMusic*> Rows;
	DT_levelMusic->GetAllRows<FRowLevelMusic>(TEXT("Load DataTable"), Rows);
	const FString LevelName = GetWorld() ? GetWorld()->GetName() : FString();
	for (const FRowLevelMusic* Row : Rows)
	{
		// Only the level that is loaded can be this one; a soft pointer never loads a level here.
		if (Row->CurrentLevel.Get() == nullptr)
		{
			continue;
		}
		// An asset path ending in Arena.Arena yields "Arena", which must equal the world's name,
		// case included.
		if (!Row->CurrentLevel.ToSoftObjectPath().GetAssetName().Equals(LevelName, ESearchCase::CaseSensitive))
		{
			continue;
		}
		// Blocks until the sound is loaded, so SetSound gets a usable pointer, or null if the row
		// names none.
		constructionMusic = Row->ConstructionMusic.LoadSynchronous();
		battleMusic = Row->BattleMusic.LoadSynchronous();
		if (AudioConstructionMusic != nullptr)
		{
			AudioConstructionMusic->SetSound(constructionMusic);
		}
		if (AudioBattleMusic != nullptr)
		{
			AudioBattleMusic->SetSound(battleMusic);
		}
		return;
	}
}

void AVarnockGameMode::UpdateMusic()
{
	auto FadeInto = [this](UAudioComponent* Audio) {
		if (Audio != nullptr)
		{
			Audio->FadeIn(FadingInDuration, 1.0f, 0.0f, EAudioFaderCurve::Linear);
		}
	};
	auto FadeAway = [this](UAudioComponent* Audio) {
		if (Audio != nullptr)
		{
			Audio->FadeOut(FadingOutDuration, 0.0f, EAudioFaderCurve::Linear);
		}
	};
	// The construction component is handled first, whichever way the music goes.
	if (gamePhase == EGamePhase::ConstructionPhase)
	{
		FadeInto(AudioConstructionMusic);
		FadeAway(AudioBattleMusic);
	}
	else
	{
		// Any phase other than ConstructionPhase lands here, including the initial NONE.
		FadeAway(AudioConstructionMusic);
		FadeInto(AudioBattleMusic);
	}
}

void AVarnockGameMode::ChangePhase(const EGamePhase NewPhase)
{
	// A repeated phase neither notifies listeners nor restarts the fades.
	if (gamePhase == NewPhase)
	{
		return;
	}
	// Stored before the broadcast, so a listener reading gamePhase sees the new value. UpdateMusic
	// also reads the field, so if a listener changes the phase again, the music follows the latest
	// one.
	gamePhase = NewPhase;
	OnGamePhaseChange.Broadcast(NewPhase);
	UpdateMusic();
}

void AVarnockGameMode::OnWaveStarted()
{
	ChangePhase(EGamePhase::BattlePhase);
}

void AVarnockGameMode::OnWaveEnded()
{
	ChangePhase(EGamePhase::ConstructionPhase);
}

// The names read the other way round from what they do to the picture: "in" brings the black
// in, "out" takes it away. Both hold their end, with the game's audio fading along.
void AVarnockGameMode::CameraFadeIn(const float duration)
{
	if (GetWorld() == nullptr)
	{
		return;
	}
	if (APlayerCameraManager* CameraManager = UGameplayStatics::GetPlayerCameraManager(this, 0))
	{
		CameraManager->StartCameraFade(0.0f, 1.0f, duration, FLinearColor(0.0f, 0.0f, 0.0f, 1.0f), true, true);
	}
}

void AVarnockGameMode::CameraFadeOut(const float duration)
{
	if (GetWorld() == nullptr)
	{
		return;
	}
	if (APlayerCameraManager* CameraManager = UGameplayStatics::GetPlayerCameraManager(this, 0))
	{
		// Starts at full black whatever is on screen, so without an earlier CameraFadeIn the
		// picture cuts to black first.
		CameraManager->StartCameraFade(1.0f, 0.0f, duration, FLinearColor(0.0f, 0.0f, 0.0f, 1.0f), true, true);
	}
}

void AVarnockGameMode::RespawnPlayer()
{
	if (playerCharacter == nullptr || playerSpawn == nullptr)
	{
		return;
	}
	// Whether the spot was free is not asked: the character is told to restore itself anyway.
	playerCharacter->TeleportTo(playerSpawn->GetActorLocation(), playerSpawn->GetActorRotation(), false, false);
	// Raised after the move, so AVarnockCharacter's handler clears velocity, heals and resets the
	// combo once the teleport has been tried.
	OnRespawnPlayer.Broadcast();
}

void AVarnockGameMode::PlayFootSound(const EGroundType type, const FVector& location) const
{
	UWorld* World = GetWorld();
	// With no Soundsteps set, footsteps are simply silent.
	if (World == nullptr || Soundsteps == nullptr)
	{
		return;
	}
	Soundsteps->PlayFootSound(type, location, World);
}
