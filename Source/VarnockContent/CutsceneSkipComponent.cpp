#include "CutsceneSkipComponent.h"
#include "Gameplay/CutsceneManager.h"
#include "EngineUtils.h"
#include "EnhancedInputComponent.h"
#include "EnhancedInputSubsystems.h"
#include "LevelSequenceActor.h"
#include "Engine/LocalPlayer.h"
#include "Engine/World.h"
#include "GameFramework/PlayerController.h"
#include "Kismet/GameplayStatics.h"
#include "TimerManager.h"

namespace
{
	UEnhancedInputLocalPlayerSubsystem* PlayerInputs(const UObject* WorldContext)
	{
		const APlayerController* Controller = UGameplayStatics::GetPlayerController(WorldContext, 0);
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
}

UCutsceneSkipComponent::UCutsceneSkipComponent()
{
	PrimaryComponentTick.bCanEverTick = true;
}

void UCutsceneSkipComponent::BeginPlay()
{
	Super::BeginPlay();
	ACutsceneManager* Manager = Cast<ACutsceneManager>(GetOwner());
	APlayerController* Controller = UGameplayStatics::GetPlayerController(this, 0);
	UWorld* World = GetWorld();
	if (Manager == nullptr || Controller == nullptr || World == nullptr)
	{
		return;
	}
	Manager->EnableInput(Controller);
	if (UEnhancedInputComponent* Input = Cast<UEnhancedInputComponent>(Manager->InputComponent.Get()))
	{
		Input->BindAction(SkipAction, ETriggerEvent::Triggered, Manager, &ACutsceneManager::StopCurrentCutscene);
	}
	// The game mode makes the HUD after the level's actors have begun play: the opening waits
	// for the end of the first frame so that it hides the HUD too.
	World->GetTimerManager().SetTimerForNextTick([WeakThis = TWeakObjectPtr<UCutsceneSkipComponent>(this)]() {
		if (UCutsceneSkipComponent* Alive = WeakThis.Get())
		{
			Alive->PlayOpening();
		}
	});
}

void UCutsceneSkipComponent::PlayOpening()
{
	ACutsceneManager* Manager = Cast<ACutsceneManager>(GetOwner());
	if (Manager != nullptr && !OpeningCutscene.IsEmpty())
	{
		Manager->PlayCutscene(OpeningCutscene, bCanSkipOpening, 1.0f);
	}
}

void UCutsceneSkipComponent::TickComponent(float DeltaTime, ELevelTick TickType, FActorComponentTickFunction* ThisTickFunction)
{
	Super::TickComponent(DeltaTime, TickType, ThisTickFunction);
	FollowCutscenes();
}

void UCutsceneSkipComponent::FollowCutscenes()
{
	UEnhancedInputLocalPlayerSubsystem* Inputs = PlayerInputs(this);
	if (Inputs == nullptr || SkipMappingContext == nullptr)
	{
		return;
	}
	const bool bPlaying = AnyCutscenePlays(GetWorld());
	if (bPlaying == Inputs->HasMappingContext(SkipMappingContext))
	{
		return;
	}
	if (bPlaying)
	{
		Inputs->AddMappingContext(SkipMappingContext, SkipMappingPriority);
	}
	else
	{
		Inputs->RemoveMappingContext(SkipMappingContext);
	}
}

void UCutsceneSkipComponent::EndPlay(const EEndPlayReason::Type EndPlayReason)
{
	// The local player outlives the level: a level that ends mid-cutscene takes its key along.
	if (UEnhancedInputLocalPlayerSubsystem* Inputs = PlayerInputs(this); Inputs != nullptr && SkipMappingContext != nullptr)
	{
		Inputs->RemoveMappingContext(SkipMappingContext);
	}
	Super::EndPlay(EndPlayReason);
}
