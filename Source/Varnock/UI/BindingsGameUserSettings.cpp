/*
 * Narrows the engine's own settings object by a checked cast.
 */
#include "UI/BindingsGameUserSettings.h"

UBindingsGameUserSettings* UBindingsGameUserSettings::GetBindingsGameUserSettings()
{
	return Cast<UBindingsGameUserSettings>(UGameUserSettings::GetGameUserSettings());
}
