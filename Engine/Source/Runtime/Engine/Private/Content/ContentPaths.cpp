/*
 * Turns content names into files on disk and reads the project's settings from Config.json in the
 * content folder. PackagePathToFile and GetProjectConfig both start from GetContentDir, and
 * ResolveMap builds on them to turn a file name, a "/Game/..." path or a short name into a package
 * path with its file. The override folder, the search result and the settings live in function
 * statics. A change of folder takes effect at the next call, and makes GetProjectConfig read its
 * file again.
 */
#include "Content/ContentLoaderInternal.h"
#include "Content/ContentJson.h"
#include "UObject/UObjectGlobals.h"

#include <cstdlib>
#include <filesystem>

namespace fs = std::filesystem;

namespace
{
	// A function static, so the string is built on first use even when another static initialiser
	// asks for it.
	FString& ContentDirOverride()
	{
		static FString Dir;
		return Dir;
	}

	// The project's collision presets: an array of FCollisionProfile objects, each named.
	void ReadCollisionProfiles(const Content::FJson& Root, const FString& File, TArray<FCollisionProfile>& OutProfiles, FString& OutError)
	{
		const Content::FJson* Profiles = Content::FindKey(Root, "CollisionProfiles");
		// The key is optional: without it the list stays empty and OutError is left alone, which
		// the caller takes as success.
		if (Profiles == nullptr)
		{
			return;
		}
		if (!Profiles->is_array())
		{
			OutError = File + TEXT(": CollisionProfiles: expected an array of collision profiles");
			return;
		}
		for (size_t I = 0; I < Profiles->size(); ++I)
		{
			const FString Place = Content::Index(TEXT("CollisionProfiles"), I);
			// A fresh profile for each entry, so members one entry leaves out have their defaults,
			// not the values of the entry before.
			FCollisionProfile Profile;
			Content::FJsonImportError ImportError;
			if (!Content::ImportJsonStruct(FCollisionProfile::StaticStruct(), &Profile, (*Profiles)[I], Content::FJsonImportContext(), Place, ImportError))
			{
				OutError = File + TEXT(": ") + ImportError.ToString();
				// One bad entry also drops the profiles read before it: the list is complete or
				// empty, never partial.
				OutProfiles.Empty();
				return;
			}
			if (Profile.Name.IsNone())
			{
				OutError = File + TEXT(": ") + Place + TEXT(": a collision profile needs a Name");
				OutProfiles.Empty();
				return;
			}
			OutProfiles.Add(Profile);
		}
	}
}

namespace
{
	bool IsContentDir(const fs::path& Dir)
	{
		// With an error_code the test answers false for a missing or unreadable path instead of
		// throwing.
		std::error_code Ignored;
		return fs::is_regular_file(Dir / "Config.json", Ignored);
	}

	// The project's Content folder: in the working folder, else in the executable's folder or
	// the nearest folder above it (a build inside a checkout finds that checkout's content).
	// Found once: neither moves while the game runs.
	FString FindProjectContentDir()
	{
		std::error_code Ignored;
		const fs::path Here = fs::current_path(Ignored) / "Content";
		if (IsContentDir(Here))
		{
			return FString(Here.string());
		}
		const fs::path Executable = fs::read_symlink("/proc/self/exe", Ignored);
		// For /work/build/game this tries /work/build/Content, /work/Content and /Content. The
		// parent of the root is the root itself, so the loop needs the break below to end. If the
		// link cannot be read the path is empty and the loop does not run.
		for (fs::path Dir = Executable.parent_path(); !Dir.empty(); Dir = Dir.parent_path())
		{
			if (IsContentDir(Dir / "Content"))
			{
				return FString((Dir / "Content").string());
			}
			if (Dir == Dir.root_path())
			{
				break;
			}
		}
		// Nothing found: paths name files that are not there, and every load says which.
		return FString(Here.string());
	}
}

namespace Content
{
	bool IsPackagePath(const FString& Package)
	{
		if (!Package.StartsWith(TEXT("/Game/")))
		{
			return false;
		}
		// Names only: no empty part, no "." or ".." that would leave the content folder.
		TArray<FString> Parts;
		// The 6 is the length of "/Game/". The false keeps empty parts, so "/Game/A//B" gives "A",
		// "" and "B" and is refused below.
		Package.RightChop(6).ParseIntoArray(Parts, TEXT("/"), false);
		if (Parts.IsEmpty())
		{
			return false;
		}
		for (const FString& Part : Parts)
		{
			if (Part.IsEmpty() || Part == TEXT(".") || Part == TEXT("..") || Part.Contains(TEXT("\\")))
			{
				return false;
			}
		}
		return true;
	}

	// The override wins, then a non-empty environment variable, then the search, which runs only
	// when first needed. The first two are looked at again in each call.
	FString GetContentDir()
	{
		if (!ContentDirOverride().IsEmpty())
		{
			return ContentDirOverride();
		}
		const char* FromEnvironment = std::getenv("VARNOCK_CONTENT_DIR");
		if (FromEnvironment != nullptr && FromEnvironment[0] != '\0')
		{
			return FString(FromEnvironment);
		}
		static const FString Found = FindProjectContentDir();
		return Found;
	}

	// An empty Dir removes the override, since GetContentDir tests it for emptiness.
	void SetContentDir(const FString& Dir)
	{
		ContentDirOverride() = Dir;
	}

	FString PackagePathToFile(const FString& PackagePath)
	{
		FString Package, Object;
		SplitObjectPath(PackagePath, Package, Object);
		FString Relative = Package;
		Relative.RemoveFromStart(TEXT("/Game/"));
		return GetContentDir() / (Relative + TEXT(".json"));
	}

	// The reference is to one static object: a read for another folder replaces its contents for
	// whoever still holds it.
	const FProjectConfig& GetProjectConfig()
	{
		static FProjectConfig Config;
		static FString ReadFrom;
		static bool bRead = false;
		const FString Dir = GetContentDir();
		// The folder is the cache key. A failed read is cached too, so a broken file is logged
		// once and not at each call.
		if (bRead && ReadFrom.Equals(Dir))
		{
			return Config;
		}
		bRead = true;
		ReadFrom = Dir;
		Config = FProjectConfig();
		const FString File = Dir / TEXT("Config.json");
		FJson Root;
		FString Error;
		const bool bExists = FileExists(File);
		if (ReadJsonFile(File, Root, Error))
		{
			if (!Root.is_object())
			{
				Error = File + TEXT(": expected a JSON object");
			}
			const std::pair<const char*, FString*> Fields[] = {
				{"DefaultMap", &Config.DefaultMap}, {"GameMode", &Config.GameMode}, {"GameUserSettingsClass", &Config.GameUserSettingsClass}};
			for (const auto& [Key, Out] : Fields)
			{
				// After an error no more fields are looked up, so the first one is reported, and
				// FindKey is not asked about a root that is not an object.
				const FJson* Value = Error.IsEmpty() ? FindKey(Root, Key) : nullptr;
				if (Value != nullptr && !Value->is_string())
				{
					Error = FString::Printf(TEXT("%s: %s: expected a string"), *File, Key);
				}
				else if (Value != nullptr)
				{
					*Out = JsonString(*Value);
				}
			}
			if (Error.IsEmpty())
			{
				ReadCollisionProfiles(Root, File, Config.CollisionProfiles, Error);
			}
		}
		Config.Error = Error;
		Config.bLoaded = Error.IsEmpty();
		// A project without settings is told so through Error; a broken settings file is a content error.
		if (!Config.bLoaded && bExists)
		{
			VN_LOG(LogContent, Error, TEXT("%s"), *Error);
		}
		return Config;
	}

	bool ResolveMap(const FString& MapArgument, FString& OutPackagePath, FString& OutFile, FString& OutError)
	{
		const FString Arg = MapArgument.TrimStartAndEnd();
		if (Arg.IsEmpty())
		{
			OutError = TEXT("no map given");
			return false;
		}
		std::error_code Ignored;
		if (Arg.EndsWith(TEXT(".json")))
		{
			fs::path Path(Arg.ToStdString());
			// A relative file is tried from the working folder first, then from the content
			// folder.
			if (!fs::is_regular_file(Path, Ignored) && Path.is_relative())
			{
				Path = fs::path(GetContentDir().ToStdString()) / Path;
			}
			if (!fs::is_regular_file(Path, Ignored))
			{
				OutError = FString::Printf(TEXT("no map file '%s'"), *Arg);
				return false;
			}
			// Both paths are made absolute and canonical, so links and ".." do not upset the
			// comparison of their parts.
			const fs::path File = fs::weakly_canonical(fs::absolute(Path), Ignored);
			const fs::path ContentDir = fs::weakly_canonical(fs::absolute(fs::path(GetContentDir().ToStdString())), Ignored);
			const fs::path Relative = File.lexically_relative(ContentDir);
			// A file outside the content folder has a relative path starting with ".." and keeps
			// only its bare name: Maps/Arena.json inside becomes /Game/Maps/Arena, /tmp/Arena.json
			// becomes /Game/Arena.
			const bool bInContent = !Relative.empty() && *Relative.begin() != fs::path("..");
			const fs::path AssetPath = bInContent ? Relative.parent_path() / Relative.stem() : File.stem();
			OutPackagePath = FString(TEXT("/Game/")) + FString(AssetPath.generic_string());
			OutFile = FString(File.string());
			return true;
		}
		FString Package;
		if (Arg.StartsWith(TEXT("/")))
		{
			if (!Arg.StartsWith(TEXT("/Game/")))
			{
				OutError = FString::Printf(TEXT("'%s' is not a map path (\"/Game/...\")"), *Arg);
				return false;
			}
			FString Object;
			SplitObjectPath(Arg, Package, Object);
			if (!IsPackagePath(Package))
			{
				OutError = FString::Printf(TEXT("'%s' is not a map path: each part of \"/Game/...\" must be a name"), *Arg);
				return false;
			}
			int32 Slash = INDEX_NONE;
			Package.FindLastChar('/', Slash);
			const FString LevelName = Package.Mid(Slash + 1);
			// The object named after the dot must be the level itself: "/Game/Maps/Arena.Arena"
			// passes, "/Game/Maps/Arena.Door" does not.
			if (!Object.Equals(LevelName, ESearchCase::IgnoreCase))
			{
				OutError = FString::Printf(TEXT("no map '%s': %s holds the level %s, not %s"), *Arg, *Package, *LevelName, *Object);
				return false;
			}
		}
		else
		{
			Package = FString(TEXT("/Game/")) + Arg;
			if (!IsPackagePath(Package))
			{
				OutError = FString::Printf(TEXT("'%s' is not a map name"), *Arg);
				return false;
			}
		}
		FString File = PackagePathToFile(Package);
		// "Arena" is tried as /Game/Arena, then as /Game/Maps/Arena; a name with a slash is taken
		// as it stands. If neither exists, File still holds the first, which the error names.
		if (!FileExists(File) && !Arg.Contains(TEXT("/")))
		{
			const FString InMaps = FString(TEXT("/Game/Maps/")) + Arg;
			if (FileExists(PackagePathToFile(InMaps)))
			{
				Package = InMaps;
				File = PackagePathToFile(InMaps);
			}
		}
		if (!FileExists(File))
		{
			OutError = FString::Printf(TEXT("no map '%s': there is no file %s"), *Arg, *File);
			return false;
		}
		// The two results are written only on success, here and in the ".json" branch.
		OutPackagePath = Package;
		OutFile = File;
		return true;
	}
}
