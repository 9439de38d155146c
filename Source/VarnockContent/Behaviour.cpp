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
