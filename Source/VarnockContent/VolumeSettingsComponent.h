#pragma once

#include "CoreMinimal.h"
#include "Components/ActorComponent.h"
#include "Sound/SoundClass.h"
#include "VolumeSettingsComponent.generated.h"

// Gives the player's four saved volumes their effect: the master volume is the master sound
// class's, under which the music, effects and interface classes sit with their own volumes.
// Each level's game mode carries one; it applies the settings as the level starts, before any
// actor begins play (so the level's first sounds are heard at the player's volumes), and again
// whenever Apply is called. A volume outside 0 to 1 in the settings file counts as the nearest
// of the two.
UCLASS()
class UVolumeSettingsComponent : public UActorComponent
{
	GENERATED_BODY()

public:
	UPROPERTY(EditAnywhere)
	TObjectPtr<USoundClass> MasterSoundClass;
	UPROPERTY(EditAnywhere)
	TObjectPtr<USoundClass> MusicSoundClass;
	UPROPERTY(EditAnywhere)
	TObjectPtr<USoundClass> SfxSoundClass;
	UPROPERTY(EditAnywhere)
	TObjectPtr<USoundClass> UiSoundClass;

	// Sets the four classes' volumes from the saved settings; without the game's settings
	// object, nothing changes.
	UFUNCTION(BlueprintCallable)
	void Apply();

	void InitializeComponent() override;
};
