/*
 * Copies the four saved volumes onto their sound classes, once as the component initializes and
 * again on each Apply call, limiting each to the range 0 to 1.
 */
#include "VolumeSettingsComponent.h"
#include "UI/BindingsGameUserSettings.h"

namespace
{
	// Skips a null class, so one slot left unset does not keep the others from being set.
	void SetVolume(USoundClass* Class, float Volume)
	{
		if (Class != nullptr)
		{
			// NaN reads as silence.
			Class->Volume = Volume >= 0.0f ? FMath::Min(Volume, 1.0f) : 0.0f;
		}
	}
}

void UVolumeSettingsComponent::InitializeComponent()
{
	Super::InitializeComponent();
	Apply();
}

void UVolumeSettingsComponent::Apply()
{
	const UBindingsGameUserSettings* Settings = UBindingsGameUserSettings::GetBindingsGameUserSettings();
	if (Settings == nullptr)
	{
		return;
	}
	SetVolume(MasterSoundClass, Settings->MasterVolume);
	SetVolume(MusicSoundClass, Settings->MusicVolume);
	SetVolume(SfxSoundClass, Settings->SfxVolume);
	SetVolume(UiSoundClass, Settings->UiVolume);
}
