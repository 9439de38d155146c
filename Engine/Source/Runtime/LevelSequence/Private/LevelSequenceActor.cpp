/*
 * Ties a sequence player's life to its actor: the asset reaches the player at begin play or
 * through SetSequence, and the actor's tick gives it time.
 */
#include "LevelSequenceActor.h"

#include "Components/SceneComponent.h"

ALevelSequenceActor::ALevelSequenceActor()
{
	PrimaryActorTick.bCanEverTick = true;
	SetRootComponent(CreateDefaultSubobject<USceneComponent>(TEXT("SceneComponent")));
	SequencePlayer = CreateDefaultSubobject<ULevelSequencePlayer>(TEXT("AnimationPlayer"));
}

void ALevelSequenceActor::SetSequence(ULevelSequence* InSequence)
{
	LevelSequenceAsset = InSequence;
	if (SequencePlayer)
	{
		SequencePlayer->Initialize(InSequence);
	}
}

void ALevelSequenceActor::BeginPlay()
{
	Super::BeginPlay();
	// SetSequence may have handed over the same asset before begin play; initializing again would
	// stop a playback already started and rewind it.
	if (SequencePlayer && SequencePlayer->GetSequence() != LevelSequenceAsset)
	{
		SequencePlayer->Initialize(LevelSequenceAsset);
	}
}

void ALevelSequenceActor::EndPlay(const EEndPlayReason::Type EndPlayReason)
{
	if (SequencePlayer)
	{
		SequencePlayer->Stop();
	}
	Super::EndPlay(EndPlayReason);
}

void ALevelSequenceActor::Tick(float DeltaSeconds)
{
	Super::Tick(DeltaSeconds);
	if (SequencePlayer)
	{
		SequencePlayer->Update(DeltaSeconds);
	}
}
