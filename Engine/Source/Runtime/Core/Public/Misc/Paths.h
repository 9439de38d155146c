#pragma once

// Folders the game writes to. The saved folder holds the user's settings; the executable's
// -Saved=DIR option moves it, otherwise it is "Saved/" under the working directory.

#include "CoreTypes.h"
#include "Containers/StringType.h"

struct FPaths
{
	// Always ends with '/'.
	static FString ProjectSavedDir() { return SavedDirStorage(); }

	// An empty folder restores the default.
	static void SetProjectSavedDir(const FString& Dir)
	{
		FString& Stored = SavedDirStorage();
		Stored = Dir.IsEmpty() ? FString(TEXT("Saved")) : Dir;
		if (!Stored.EndsWith(TEXT("/")))
		{
			Stored += TEXT("/");
		}
	}

private:
	static FString& SavedDirStorage()
	{
		static FString Dir(TEXT("Saved/"));
		return Dir;
	}
};
