// Every test program keeps the player's saved settings in a fresh folder of its own, so that
// programs running side by side never read each other's settings, and nothing is written
// into the source or build tree. The folder goes when the program ends.

#include "CoreMinimal.h"
#include "Misc/Paths.h"

#include <cstdlib>
#include <filesystem>
#include <string>

namespace
{
	struct FTestSavedDir
	{
		std::string Dir;

		FTestSavedDir()
		{
			char Template[] = "/tmp/varnock_saved_XXXXXX";
			if (mkdtemp(Template) != nullptr)
			{
				Dir = Template;
				FPaths::SetProjectSavedDir(FString(Dir));
			}
		}

		~FTestSavedDir()
		{
			if (!Dir.empty())
			{
				std::error_code Ec;
				std::filesystem::remove_all(Dir, Ec);
			}
		}
	} GTestSavedDir;
}
