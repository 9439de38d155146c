#include "GameFlowComponent.h"
#include "Behaviour.h"
#include "Construction/ConstructionComponent.h"
#include "EnhancedInputComponent.h"
#include "EnhancedInputSubsystems.h"
#include "Engine/Engine.h"
#include "Engine/World.h"
#include "GameFramework/PlayerController.h"
#include "Gameplay/CharacterBase.h"
#include "Gameplay/KrobbleBase.h"
#include "Gameplay/VarnockGameMode.h"
#include "Gameplay/WaveManager.h"
#include "Kismet/GameplayStatics.h"
#include "TimerManager.h"
#include "UI/HudWidget.h"
#include "UI/WaveStartButtonWidget.h"

namespace
{
	// The on-screen message of a defeat replaces any earlier one.
	constexpr int32 DefeatMessageKey = 0x0DEFEA7;
}

UGameFlowComponent::UGameFlowComponent()
{
	PrimaryComponentTick.bCanEverTick = true;
	PrimaryComponentTick.bStartWithTickEnabled = false;
	MenuLevel = TSoftObjectPtr<UWorld>(FSoftObjectPath(TEXT("/Game/Maps/MainMenu.MainMenu")));
}

AVarnockGameMode* UGameFlowComponent::GetGameMode() const
{
	return Cast<AVarnockGameMode>(GetOwner());
}

void UGameFlowComponent::BeginPlay()
{
	Super::BeginPlay();
	AVarnockGameMode* GameMode = GetGameMode();
	if (GameMode == nullptr)
	{
		return;
	}

	if (ACharacterBase* Player = GameMode->playerCharacter)
	{
		Player->OnDeathDelegate.AddUniqueDynamic(this, &UGameFlowComponent::OnPlayerDeath);
	}
	if (AKrobbleBase* Objective = Cast<AKrobbleBase>(UGameplayStatics::GetActorOfClass(this, AKrobbleBase::StaticClass())))
	{
		Objective->OnDeathDelegate.AddUniqueDynamic(this, &UGameFlowComponent::OnObjectiveDeath);
	}
	if (AWaveManager* Waves = Cast<AWaveManager>(UGameplayStatics::GetActorOfClass(this, AWaveManager::StaticClass())))
	{
		WaveManager = Waves;
		Waves->OnWaveStarted.AddUniqueDynamic(this, &UGameFlowComponent::OnWaveStarted);
		Waves->OnWaveEnded.AddUniqueDynamic(this, &UGameFlowComponent::OnWaveEnded);
	}

	APlayerController* Controller = UGameplayStatics::GetPlayerController(this, 0);
	if (UEnhancedInputLocalPlayerSubsystem* Subsystem = PlayerInputs(this); Subsystem && WaveMappingContext)
	{
		Subsystem->AddMappingContext(WaveMappingContext, WaveMappingPriority);
	}
	if (UEnhancedInputComponent* Input = Controller ? Cast<UEnhancedInputComponent>(Controller->InputComponent.Get()) : nullptr)
	{
		Input->BindAction(StartWaveAction, ETriggerEvent::Triggered, this, &UGameFlowComponent::StartWave);
	}
	UpdateWavePrompt();
}

void UGameFlowComponent::EndPlay(const EEndPlayReason::Type EndPlayReason)
{
	// The local player outlives the level: the next level applies its own contexts.
	if (UEnhancedInputLocalPlayerSubsystem* Subsystem = PlayerInputs(this); Subsystem && WaveMappingContext)
	{
		Subsystem->RemoveMappingContext(WaveMappingContext);
	}
	Super::EndPlay(EndPlayReason);
}

bool UGameFlowComponent::CanStartWave() const
{
	const AWaveManager* Waves = WaveManager.Get();
	if (Waves == nullptr || bWaveRunning || bDefeated || Waves->CurrentWave == 255 || Waves->DataWave == nullptr)
	{
		return false;
	}
	const FName NextRow(*FString::FromInt(int32(Waves->CurrentWave) + 1));
	return Waves->DataWave->FindRow<FDataWave>(NextRow, FString(), false) != nullptr;
}

void UGameFlowComponent::StartWave()
{
	if (!CanStartWave())
	{
		return;
	}
	// The wave's start event comes back to OnWaveStarted before the first enemy spawns.
	WaveManager->ActivateSpawner();
}

void UGameFlowComponent::OnWaveStarted()
{
	bWaveRunning = true;
	UpdateWavePrompt();
}

void UGameFlowComponent::OnWaveEnded()
{
	bWaveRunning = false;
	UpdateWavePrompt();
}

void UGameFlowComponent::UpdateWavePrompt() const
{
	const AVarnockGameMode* GameMode = GetGameMode();
	const UHudWidget* Hud = GameMode ? GameMode->GetHUD() : nullptr;
	if (Hud == nullptr || Hud->WidgetTree == nullptr)
	{
		return;
	}
	const float Opacity = CanStartWave() ? 1.0f : 0.0f;
	Hud->WidgetTree->ForEachWidget([Opacity](UWidget* Widget) {
		if (UWaveStartButtonWidget* Prompt = Cast<UWaveStartButtonWidget>(Widget))
		{
			Prompt->SetTargetOpacity(Opacity);
		}
	});
}

void UGameFlowComponent::TakePlayerKeys()
{
	if (APlayerController* Controller = UGameplayStatics::GetPlayerController(this, 0))
	{
		Controller->DisableInput(nullptr);
	}
	const AVarnockGameMode* GameMode = GetGameMode();
	ACharacterBase* Player = GameMode ? GameMode->playerCharacter : nullptr;
	if (UConstructionComponent* Construction = Player ? Player->FindComponentByClass<UConstructionComponent>() : nullptr; Construction && Construction->bIsConstructionModeActive)
	{
		Construction->DeactivateConstructionMode();
	}
	SetComponentTickEnabled(true);
}

void UGameFlowComponent::TickComponent(float DeltaTime, ELevelTick TickType, FActorComponentTickFunction* ThisTickFunction)
{
	Super::TickComponent(DeltaTime, TickType, ThisTickFunction);
	// A cutscene that ended this frame gave the keys back. The level's placed cutscenes tick
	// before the game mode, so the keys are away again before the next frame's are read.
	APlayerController* Controller = UGameplayStatics::GetPlayerController(this, 0);
	if ((bAwaitingRespawn || bDefeated) && Controller != nullptr && Controller->InputEnabled())
	{
		Controller->DisableInput(nullptr);
	}
}

void UGameFlowComponent::OnPlayerDeath(const AActor* DeadActor)
{
	AVarnockGameMode* GameMode = GetGameMode();
	UWorld* World = GetWorld();
	if (GameMode == nullptr || World == nullptr || bDefeated || bAwaitingRespawn)
	{
		return;
	}
	bAwaitingRespawn = true;
	GameMode->DeathCount += 1.0f;
	GameMode->CameraFadeIn(DeathFadeDuration);
	TakePlayerKeys();
	if (APlayerController* Controller = UGameplayStatics::GetPlayerController(this, 0))
	{
		Controller->SetIgnoreMoveInput(true);
	}
	if (GameMode->RespawnDelay > 0.0f)
	{
		World->GetTimerManager().SetTimer(RespawnTimer, this, &UGameFlowComponent::Respawn, GameMode->RespawnDelay, false);
	}
	else
	{
		// No delay: the player comes back in the next frame, once the death has run its course.
		TWeakObjectPtr<UGameFlowComponent> Weak(this);
		RespawnTimer = World->GetTimerManager().SetTimerForNextTick([Weak]() {
			if (UGameFlowComponent* Flow = Weak.Get())
			{
				Flow->Respawn();
			}
		});
	}
}

void UGameFlowComponent::Respawn()
{
	AVarnockGameMode* GameMode = GetGameMode();
	if (!bAwaitingRespawn || bDefeated || GameMode == nullptr)
	{
		return;
	}
	bAwaitingRespawn = false;
	SetComponentTickEnabled(false);
	// RespawnPlayer is for content only: reached through reflection.
	static const FName RespawnPlayerName(TEXT("RespawnPlayer"));
	if (UFunction* RespawnPlayer = GameMode->FindFunction(RespawnPlayerName))
	{
		GameMode->ProcessEvent(RespawnPlayer, nullptr);
	}
	if (APlayerController* Controller = UGameplayStatics::GetPlayerController(this, 0))
	{
		// The view comes back behind the character, the way it faces at the start.
		if (const ACharacterBase* Player = GameMode->playerCharacter; Player != nullptr && Controller->GetPawn() == Player)
		{
			Controller->SetControlRotation(Player->GetActorRotation());
		}
		Controller->SetIgnoreMoveInput(false);
		// In the middle of a cutscene the keys are the cutscene's: they come back at its end.
		if (!AnyCutscenePlays(GetWorld()))
		{
			Controller->EnableInput(nullptr);
		}
	}
	GameMode->CameraFadeOut(RespawnFadeDuration);
}

void UGameFlowComponent::OnObjectiveDeath(const AActor* DeadActor)
{
	AVarnockGameMode* GameMode = GetGameMode();
	UWorld* World = GetWorld();
	if (GameMode == nullptr || World == nullptr || bDefeated)
	{
		return;
	}
	bDefeated = true;
	FTimerManager& Timers = World->GetTimerManager();
	Timers.ClearTimer(RespawnTimer);
	// No more spawn passes: the enemies already out stay where they are (they have won).
	if (AWaveManager* Waves = WaveManager.Get())
	{
		Timers.ClearAllTimersForObject(Waves);
	}
	UpdateWavePrompt();
	TakePlayerKeys();
	if (APlayerController* Controller = UGameplayStatics::GetPlayerController(this, 0))
	{
		if (!bAwaitingRespawn)
		{
			Controller->SetIgnoreMoveInput(true);
		}
		Controller->SetIgnoreLookInput(true);
		// The pause key, and no other, reaches the game mode's own input while the player's is
		// off, as the skip key reaches the cutscene manager in a cutscene.
		GameMode->EnableInput(Controller);
		if (UEnhancedInputComponent* Input = Cast<UEnhancedInputComponent>(GameMode->InputComponent.Get()))
		{
			Input->BindAction(PauseAction, ETriggerEvent::Triggered, this, &UGameFlowComponent::TogglePause);
		}
	}
	if (GEngine)
	{
		GEngine->AddOnScreenDebugMessage(DefeatMessageKey, DefeatDelay + DefeatFadeDuration, FColor::Red, DefeatMessage);
	}
	GameMode->CameraFadeIn(DefeatFadeDuration);
	if (DefeatDelay > 0.0f)
	{
		Timers.SetTimer(DefeatTimer, this, &UGameFlowComponent::ReturnToMenu, DefeatDelay, false);
	}
	else
	{
		ReturnToMenu();
	}
}

void UGameFlowComponent::TogglePause()
{
	const AVarnockGameMode* GameMode = GetGameMode();
	if (UHudWidget* Hud = GameMode ? GameMode->GetHUD() : nullptr)
	{
		Hud->TogglePause();
	}
}

void UGameFlowComponent::ReturnToMenu()
{
	// The level changes once the frame has ended.
	UGameplayStatics::OpenLevelBySoftObjectPtr(this, MenuLevel);
}
