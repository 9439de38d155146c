#pragma once

#include "CoreMinimal.h"
#include "Engine/DataTable.h"
#include "Engine/World.h"
#include "Sound/SoundCue.h"
#include "UObject/SoftObjectPtr.h"
#include "RowLevelMusic.generated.h"

// One level's music in the level-music table. The game mode takes the first row whose
// CurrentLevel names its own level (by the level's name, letter case included); the row names
// themselves mean nothing.
USTRUCT(BlueprintType)
struct FRowLevelMusic : public FTableRowBase
{
	GENERATED_BODY()

	// The level the row is for; a row only counts while that level is the one loaded.
	UPROPERTY(EditAnywhere, BlueprintReadOnly)
	TSoftObjectPtr<UWorld> CurrentLevel;

	// Played between waves.
	UPROPERTY(EditAnywhere, BlueprintReadOnly)
	TSoftObjectPtr<USoundCue> ConstructionMusic;

	// Played during a wave, and before the first wave event.
	UPROPERTY(EditAnywhere, BlueprintReadOnly)
	TSoftObjectPtr<USoundCue> BattleMusic;
};
