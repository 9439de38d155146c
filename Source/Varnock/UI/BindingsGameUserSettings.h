#pragma once

#include "CoreMinimal.h"
#include "GameFramework/GameUserSettings.h"
#include "UObject/Casts.h"
#include "EnhancedActionKeyMapping.h"
#include "BindingsGameUserSettings.generated.h"

// The player's settings that outlive a run: the key bindings, whether the tutorial is still to
// be offered, and the four volumes. The engine's project settings name this class, so the
// engine's settings object is one of these; native readers cast it and do nothing when the cast
// fails. Saving goes through the engine (SaveSettings), every Config property each time.
UCLASS(config = GameUserSettings)
class UBindingsGameUserSettings : public UGameUserSettings
{
	GENERATED_BODY()

public:
	// The player's copy of every key mapping of the settings page's contexts, in the order they
	// were copied on the first start. Only an entry's Key changes afterwards; entries are never
	// added or moved while the settings rows point at them.
	UPROPERTY(Config, BlueprintReadOnly)
	TArray<FEnhancedActionKeyMapping> Bindings;

	// True until the tutorial level has been opened once from the main menu.
	UPROPERTY(Config)
	bool ShowTutorial = true;

	// Read and written by content, which gives them their effect on the audio.
	UPROPERTY(Config, BlueprintReadWrite)
	float MasterVolume = 0.8f;

	UPROPERTY(Config, BlueprintReadWrite)
	float MusicVolume = 0.8f;

	UPROPERTY(Config, BlueprintReadWrite)
	float SfxVolume = 0.8f;

	UPROPERTY(Config, BlueprintReadWrite)
	float UiVolume = 0.8f;

	// The engine's settings object as this class; null when it is of another class.
	UFUNCTION(BlueprintCallable)
	static UBindingsGameUserSettings* GetBindingsGameUserSettings();
};
