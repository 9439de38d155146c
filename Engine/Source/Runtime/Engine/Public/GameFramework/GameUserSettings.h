#pragma once

#include "CoreMinimal.h"
#include "UObject/Object.h"
#include "GameUserSettings.generated.h"

// The player's own settings, kept from one run of the game to the next. The engine holds one
// object of the class that the project's Config.json names ("GameUserSettingsClass"; this
// class when it names none), made and loaded before the first level.
//
// The file is <saved folder>/Config/<config name>.ini (the saved folder is FPaths's; the config
// name is the class's, "GameUserSettings"), readable text:
//   [/Script/Varnock.BindingsGameUserSettings]
//   ShowTutorial=true
//   MasterVolume=0.8
// one section per class path, one line per Config property in the property's console text form.
//
// Loading never fails: a missing file leaves the defaults, silently; a line or value that cannot
// be read leaves that property's default and, once per load, a warning naming the file; keys
// that name no Config property are ignored. Saving writes every Config property (defaults
// included) to a temporary file that then replaces the old one, so a crash in the middle leaves
// the old file whole.
UCLASS(config=GameUserSettings)
class UGameUserSettings : public UObject
{
	GENERATED_BODY()

public:
	UGameUserSettings();

	// The engine's settings object; null without an engine.
	UFUNCTION(BlueprintCallable)
	static UGameUserSettings* GetGameUserSettings();

	// Writes the file. A failure is logged as an error and leaves the old file as it was.
	UFUNCTION(BlueprintCallable)
	virtual void SaveSettings();

	// Reads the file over this object's Config properties. With bForceReload, every Config
	// property first goes back to its default, so that what the file lacks is the default.
	UFUNCTION(BlueprintCallable)
	virtual void LoadSettings(bool bForceReload = false);

	// Where this class's settings live.
	FString GetSettingsFilePath() const;
	// The section of this class in the file: the class's path name.
	FString GetSectionName() const;

	// Successful saves by this object, for tests.
	int32 GetNumSaves() const { return NumSaves; }

private:
	int32 NumSaves = 0;
};
