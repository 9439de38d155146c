#include "Behaviour.h"
#include "Gameplay/CutsceneManager.h"
#include "EngineUtils.h"
#include "EnhancedInputComponent.h"
#include "EnhancedInputSubsystems.h"
#include "InputAction.h"
#include "InputMappingContext.h"
#include "LevelSequenceActor.h"
#include "Engine/LocalPlayer.h"
#include "Engine/World.h"
#include "GameFramework/PlayerController.h"
#include "Kismet/GameplayStatics.h"
#include "TimerManager.h"

// The level's cutscene manager (/Game/Cinematics/BP_CutsceneManager):
// - the level's opening, its sequence named "LevelSequence_Intro", plays as the level starts
//   (in the first frame, once the HUD is up, so the HUD goes away with the player's input), and
//   the player may skip it;
// - while any cutscene plays, the skip key (the cutscene mapping context, over the game's own
//   keys) skips the one the manager started last, as far as that one may be skipped. The key
//   reaches the manager even though the cutscene has turned the player's input off.
namespace
{
	const TCHAR* const OpeningCutscene = TEXT("Intro");
	const TCHAR* const CutsceneContextPath = TEXT("/Game/Input/IMC_Cutscene");
	const TCHAR* const SkipActionPath = TEXT("/Game/Input/IA_SkipCutscene");
	// Above the game's contexts, so the skip key is the only thing it does while a cutscene plays.
	constexpr int32 CutscenePriority = 10;

	UEnhancedInputLocalPlayerSubsystem* PlayerInputs(APlayerController* Controller)
	{
		return Controller != nullptr ? ULocalPlayer::GetSubsystem<UEnhancedInputLocalPlayerSubsystem>(Controller->GetLocalPlayer()) : nullptr;
	}

	bool AnyCutscenePlays(UWorld* World)
	{
		for (TActorIterator<ALevelSequenceActor> It(World); It; ++It)
		{
			const ULevelSequencePlayer* Player = It->GetSequencePlayer();
			if (IsValid(*It) && Player != nullptr && Player->IsPlaying())
			{
				return true;
			}
		}
		return false;
	}

	void Start(UObject* Self, void*)
	{
		ACutsceneManager* Manager = Cast<ACutsceneManager>(Self);
		UWorld* World = Manager != nullptr ? Manager->GetWorld() : nullptr;
		APlayerController* Controller = World != nullptr ? UGameplayStatics::GetPlayerController(Manager, 0) : nullptr;
		if (Controller == nullptr)
		{
			return;
		}
		// The player's contexts outlive levels: one left by a level that ended mid-cutscene goes.
		if (UEnhancedInputLocalPlayerSubsystem* Inputs = PlayerInputs(Controller))
		{
			Inputs->RemoveMappingContext(LoadObject<UInputMappingContext>(nullptr, CutsceneContextPath));
		}
		Manager->EnableInput(Controller);
		if (UEnhancedInputComponent* Input = Cast<UEnhancedInputComponent>(Manager->InputComponent.Get()))
		{
			Input->BindAction(LoadObject<UInputAction>(nullptr, SkipActionPath), ETriggerEvent::Triggered, Manager, &ACutsceneManager::StopCurrentCutscene);
		}
		TWeakObjectPtr<ACutsceneManager> WeakManager(Manager);
		World->GetTimerManager().SetTimerForNextTick([WeakManager]() {
			if (ACutsceneManager* Alive = WeakManager.Get())
			{
				Alive->PlayCutscene(OpeningCutscene, true, 1.0f);
			}
		});
	}

	// The skip key is there while a cutscene plays, whoever started it, and gone when none does.
	void FollowCutscenes(UObject* Self, void*)
	{
		ACutsceneManager* Manager = Cast<ACutsceneManager>(Self);
		UWorld* World = Manager != nullptr ? Manager->GetWorld() : nullptr;
		UEnhancedInputLocalPlayerSubsystem* Inputs = World != nullptr ? PlayerInputs(UGameplayStatics::GetPlayerController(Manager, 0)) : nullptr;
		const UInputMappingContext* Context = Inputs != nullptr ? LoadObject<UInputMappingContext>(nullptr, CutsceneContextPath) : nullptr;
		if (Context == nullptr)
		{
			return;
		}
		const bool bPlaying = AnyCutscenePlays(World);
		if (bPlaying != Inputs->HasMappingContext(Context))
		{
			if (bPlaying)
			{
				Inputs->AddMappingContext(Context, CutscenePriority);
			}
			else
			{
				Inputs->RemoveMappingContext(Context);
			}
		}
	}

	FBehaviourRegistrar RegisterStart(TEXT("CutsceneManagerStart"), &Start);
	FBehaviourRegistrar RegisterFollow(TEXT("CutsceneManagerFollow"), &FollowCutscenes);
}
