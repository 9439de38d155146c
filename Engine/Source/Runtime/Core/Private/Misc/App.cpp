/*
 * Holds the project name in a fixed global buffer, cutting longer names to 63 characters; the
 * default name or an empty one counts as having none.
 */
#include "Misc/App.h"

#include <cstring>

namespace
{
	constexpr const TCHAR* DefaultProjectName = TEXT("DefaultGame");
}

TCHAR GInternalProjectName[64] = "DefaultGame";

void FApp::SetProjectName(const TCHAR* Name)
{
	std::strncpy(GInternalProjectName, Name, sizeof(GInternalProjectName) - 1);
	GInternalProjectName[sizeof(GInternalProjectName) - 1] = '\0';
}

bool FApp::HasProjectName()
{
	return std::strcmp(GInternalProjectName, DefaultProjectName) != 0 && GInternalProjectName[0] != '\0';
}
