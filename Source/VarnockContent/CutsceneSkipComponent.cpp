#include "CutsceneSkipComponent.h"
#include "Behaviour.h"
#include "Gameplay/CutsceneManager.h"
#include "EnhancedInputComponent.h"
#include "EnhancedInputSubsystems.h"
#include "Engine/World.h"
#include "GameFramework/PlayerController.h"
#include "Kismet/GameplayStatics.h"
#include "TimerManager.h"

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
		Input->BindAction(SkipAction, ETriggerEvent::Triggered, this, &UCutsceneSkipComponent::Skip);
	}
	if (OpeningCutscene.IsEmpty())
	{
		return;
	}
	// The game mode makes the HUD after the level's actors have begun play: the opening waits
	// for the end of the first frame so that it hides the HUD too. Keys pressed before then
	// are the opening's already: the skip key, and no other.
	bOpeningPending = true;
	Controller->DisableInput(nullptr);
	FollowCutscenes();
	World->GetTimerManager().SetTimerForNextTick([WeakThis = TWeakObjectPtr<UCutsceneSkipComponent>(this)]() {
		if (UCutsceneSkipComponent* Alive = WeakThis.Get())
		{
			Alive->PlayOpening();
		}
	});
}

void UCutsceneSkipComponent::PlayOpening()
{
	bOpeningPending = false;
	ACutsceneManager* Manager = Cast<ACutsceneManager>(GetOwner());
	if (Manager != nullptr)
	{
		Manager->PlayCutscene(OpeningCutscene, bCanSkipOpening, 1.0f);
	}
	if (!AnyCutscenePlays(GetWorld()))
	{
		// No opening in this level after all: the player's input comes back at once.
		if (APlayerController* Controller = UGameplayStatics::GetPlayerController(this, 0))
		{
			Controller->EnableInput(nullptr);
		}
	}
	else if (bSkipPending && Manager != nullptr)
	{
		Manager->StopCurrentCutscene();
	}
	bSkipPending = false;
	FollowCutscenes();
}

void UCutsceneSkipComponent::Skip()
{
	if (bOpeningPending)
	{
		bSkipPending = true;
	}
	else if (ACutsceneManager* Manager = Cast<ACutsceneManager>(GetOwner()))
	{
		Manager->StopCurrentCutscene();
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
	const bool bPlaying = bOpeningPending || AnyCutscenePlays(GetWorld());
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
