/*
 * PlayCutscene hooks the play and stop events of the sequences it passes and starts the first
 * match. From then on those events, not the calls here, switch player 0's input and the HUD.
 * StopCurrentCutscene only raises the play rate, leaving the sequence to reach its own end.
 */
#include "Gameplay/CutsceneManager.h"
#include "Gameplay/VarnockGameMode.h"
#include "Engine/World.h"
#include "GameFramework/PlayerController.h"
#include "Kismet/GameplayStatics.h"

namespace
{
	// How much faster a skipped cutscene plays out.
	constexpr float SkipPlayRate = 1000.0f;
}

ACutsceneManager::ACutsceneManager()
{
	PrimaryActorTick.bCanEverTick = false;
}

void ACutsceneManager::PlayCutscene(FString CutsceneName, bool CanSkip, float Speed)
{
	bCanSkipCurrentCutscene = CanSkip;

	TArray<AActor*> Actors;
	UGameplayStatics::GetAllActorsOfClass(this, ALevelSequenceActor::StaticClass(), Actors);
	for (AActor* Actor : Actors)
	{
		ALevelSequenceActor* Sequence = Cast<ALevelSequenceActor>(Actor);
		ULevelSequencePlayer* Player = Sequence != nullptr ? Sequence->GetSequencePlayer() : nullptr;
		if (Player == nullptr)
		{
			continue;
		}
		// Bound before the name check, so sequences passed over are hooked too, and before Play,
		// which raises OnPlay. AddUnique keeps repeated calls from stacking handlers.
		Player->OnPlay.AddUniqueDynamic(this, &ACutsceneManager::DisablePlayerInputsAndHUD);
		Player->OnStop.AddUniqueDynamic(this, &ACutsceneManager::EnablePlayerInputsAndHUD);

		const FString Name = Sequence->GetName().Replace(TEXT("LevelSequence_"), TEXT(""), ESearchCase::IgnoreCase);
		// "LevelSequence_Intro2" is searched as "Intro2", so both "intro" and "Intro2" find it; a
		// short name may match several sequences, and the first idle one wins.
		if (Name.Find(CutsceneName, ESearchCase::IgnoreCase, ESearchDir::FromStart) == INDEX_NONE || Player->IsPlaying())
		{
			continue;
		}
		Player->SetPlayRate(Speed);
		Player->Play();
		CurrentCutscene = Sequence;
		return;
	}
}

void ACutsceneManager::StopCurrentCutscene()
{
	// The weak pointer gives null once the sequence actor is destroyed, and the skip then does
	// nothing.
	ALevelSequenceActor* Sequence = CurrentCutscene.Get();
	ULevelSequencePlayer* Player = Sequence != nullptr ? Sequence->GetSequencePlayer() : nullptr;
	if (bCanSkipCurrentCutscene && Player != nullptr && Player->IsPlaying())
	{
		Player->SetPlayRate(SkipPlayRate);
	}
}

void ACutsceneManager::DisablePlayerInputsAndHUD()
{
	SetPlayerInputsAndHUDEnabled(false);
}

void ACutsceneManager::EnablePlayerInputsAndHUD()
{
	SetPlayerInputsAndHUDEnabled(true);
}

void ACutsceneManager::SetPlayerInputsAndHUDEnabled(bool bEnabled)
{
	APlayerController* PlayerController = UGameplayStatics::GetPlayerController(this, 0);
	if (PlayerController == nullptr)
	{
		return;
	}
	if (bEnabled)
	{
		// With null the controller switches its own input; this is a single flag, not a count, so
		// one enable undoes any number of disables.
		PlayerController->EnableInput(nullptr);
	}
	else
	{
		PlayerController->DisableInput(nullptr);
	}

	UWorld* World = GetWorld();
	// The game mode exists only on the server or in standalone play; elsewhere the input is still
	// switched but the HUD is left alone.
	AVarnockGameMode* GameMode = World != nullptr ? Cast<AVarnockGameMode>(World->GetAuthGameMode()) : nullptr;
	UHudWidget* Hud = GameMode != nullptr ? GameMode->GetHUD() : nullptr;
	if (Hud != nullptr)
	{
		Hud->SetVisibility(bEnabled ? ESlateVisibility::Visible : ESlateVisibility::Hidden);
	}
}
