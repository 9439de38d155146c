#pragma once

#include "CoreTypes.h"

// The project-name buffer: filled by the primary game module's registration during static
// initialisation, before the engine starts.
extern TCHAR GInternalProjectName[64];

struct FApp
{
	static const TCHAR* GetProjectName() { return GInternalProjectName; }
	static void SetProjectName(const TCHAR* Name);
	static bool HasProjectName();
};
