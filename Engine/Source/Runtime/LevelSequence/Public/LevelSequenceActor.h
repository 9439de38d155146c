#pragma once

#include "CoreMinimal.h"
#include "GameFramework/Actor.h"
#include "LevelSequence.h"
#include "LevelSequencePlayer.h"
#include "LevelSequenceActor.generated.h"

// A sequence placed in a level, with the player that plays it ("AnimationPlayer"). The player
// takes the actor's sequence when the actor begins play (or when SetSequence gives it another),
// and advances with the actor's tick, so a paused game holds its cutscenes where they are. An
// actor that ends play stops its player, so whatever waits for the end hears of it.
UCLASS()
class ALevelSequenceActor : public AActor
{
	GENERATED_BODY()

public:
	ALevelSequenceActor();

	UPROPERTY(EditAnywhere)
	TObjectPtr<ULevelSequence> LevelSequenceAsset;

	UPROPERTY(VisibleAnywhere)
	TObjectPtr<ULevelSequencePlayer> SequencePlayer;

	ULevelSequencePlayer* GetSequencePlayer() const { return SequencePlayer; }
	ULevelSequence* GetSequence() const { return LevelSequenceAsset; }
	// Another sequence for the actor; its player takes it at once.
	void SetSequence(ULevelSequence* InSequence);

	void BeginPlay() override;
	void EndPlay(const EEndPlayReason::Type EndPlayReason) override;
	void Tick(float DeltaSeconds) override;
};
