#pragma once

#include "CoreMinimal.h"
#include "UObject/Object.h"
#include "LocalPlayerSubsystem.generated.h"

class ULocalPlayer;

// Per-player state that an engine system keeps on the local player (made on first use by
// ULocalPlayer::GetSubsystem, living as long as the player, so across levels). The player's
// controller gives every subsystem a tick at the start of its input step, also while paused.
UCLASS(Abstract)
class ULocalPlayerSubsystem : public UObject
{
	GENERATED_BODY()

public:
	ULocalPlayer* GetLocalPlayer() const;

	// Once, right after the subsystem is made.
	virtual void Initialize() {}
	// Every frame at the input step of the player's controller, before its input is processed.
	virtual void PlayerTick(float DeltaTime) {}
};
