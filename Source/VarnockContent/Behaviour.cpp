#include "Behaviour.h"
#include "EnhancedInputSubsystems.h"
#include "LevelSequenceActor.h"
#include "Engine/LocalPlayer.h"
#include "GameFramework/PlayerController.h"
#include "Kismet/GameplayStatics.h"

UEnhancedInputLocalPlayerSubsystem* PlayerInputs(const UObject* WorldContext)
{
	const APlayerController* Controller = UGameplayStatics::GetPlayerController(WorldContext, 0);
	return Controller != nullptr ? ULocalPlayer::GetSubsystem<UEnhancedInputLocalPlayerSubsystem>(Controller->GetLocalPlayer()) : nullptr;
}

bool AnyCutscenePlays(UWorld* World)
{
	for (const TWeakObjectPtr<ALevelSequenceActor>& Cutscene : ActorsThisFrame<ALevelSequenceActor>(World))
	{
		const ULevelSequencePlayer* Player = Cutscene.IsValid() ? Cutscene->GetSequencePlayer() : nullptr;
		if (Player != nullptr && Player->IsPlaying())
		{
			return true;
		}
	}
	return false;
}
