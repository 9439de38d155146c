/*
 * Holds the local players in an indexed list, where index 0 is the first player, and answers
 * GetWorld from whatever world SetWorld stored last.
 */
#pragma once

#include "CoreMinimal.h"
#include "UObject/Object.h"
#include "GameInstance.generated.h"

class ULocalPlayer;
class UWorld;

// Lives across level changes: the local players and the current world.
UCLASS()
class UGameInstance : public UObject
{
	GENERATED_BODY()

public:
	ULocalPlayer* GetLocalPlayerByIndex(int32 Index) const;
	ULocalPlayer* GetFirstGamePlayer() const { return GetLocalPlayerByIndex(0); }
	ULocalPlayer* CreateLocalPlayer();
	const TArray<ULocalPlayer*>& GetLocalPlayers() const { return LocalPlayers; }
	UWorld* GetWorld() const override { return World.Get(); }
	void SetWorld(UWorld* InWorld) { World = InWorld; }

private:
	UPROPERTY()
	TArray<ULocalPlayer*> LocalPlayers;
	// Weak, so this object does not keep a finished world alive; GetWorld returns null once it is
	// gone.
	TWeakObjectPtr<UWorld> World;
};
