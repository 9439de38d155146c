#pragma once

#include "CoreMinimal.h"
#include "UObject/Object.h"
#include "Content/JsonPropertyImport.h"
#include "Engine/CollisionProfile.h"

class UWorld;
class UPackage;

DECLARE_LOG_CATEGORY_EXTERN(LogContent, Log, All);

// Content: JSON assets under the content folder, one asset per file, the asset path naming the
// file ("/Game/Maps/PlayLevel" is <ContentDir>/Maps/PlayLevel.json). Levels, blueprint classes,
// data tables and any other reflected asset class load from there.
//
// Every file is one JSON object with a "Class". Errors read "<file>: <place>: <message>", the
// place being where in the file it went wrong ("Actors[2].Properties.Speed"); they are returned
// and logged at Error. A load that fails leaves nothing of itself behind. Keys starting with "//"
// are comments wherever names are keys (not in map values).
namespace Content
{
	// The folder "/Game/" maps to: the one set here (the game's -Content option), else the
	// environment variable VARNOCK_CONTENT_DIR, else a Content folder holding Config.json in the
	// working folder, else beside the executable or above it. An empty Dir drops the one set here.
	FString GetContentDir();
	void SetContentDir(const FString& Dir);

	// <ContentDir>/A/B.json for "/Game/A/B" (an object part after a dot is ignored).
	FString PackagePathToFile(const FString& PackagePath);

	// The project's settings, from <ContentDir>/Config.json (read again when the folder changes).
	struct FProjectConfig
	{
		FString DefaultMap;   // "/Game/Maps/Default"
		FString GameMode;     // class path or name; the game mode of maps that name none
		FString GameUserSettingsClass; // class path or name of the player's saved settings
		// The project's collision presets ("CollisionProfiles": [{"Name": ..., ...}]), beside
		// the engine's own.
		TArray<FCollisionProfile> CollisionProfiles;
		bool bLoaded = false;
		FString Error;        // why Config.json could not be read, if it could not
	};
	const FProjectConfig& GetProjectConfig();

	// Turns a map argument into the map's package path and the file it is read from:
	//   "/Game/Maps/X"  <ContentDir>/Maps/X.json
	//   "Maps/X"        the same, relative to the content folder; a bare "X" is also looked
	//                   for as "Maps/X"
	//   "dir/X.json"    that file (relative to the working directory, else to the content
	//                   folder); inside the content folder its package path follows from where it
	//                   is, outside it is "/Game/X" (the file's stem)
	// False with a message when no such file exists.
	bool ResolveMap(const FString& MapArgument, FString& OutPackagePath, FString& OutFile, FString& OutError);

	// Places the level's actors in World (created for the map's package, not yet playing): each
	// actor spawned with its transform and properties, references between them resolved. Gives
	// the game mode class the level names, or null. On any error nothing of the level is left in
	// the world and OutError says which file and where.
	bool LoadLevel(UWorld* World, const FString& File, UClass*& OutGameModeClass, FString& OutError);

	// While one lives, content errors are only returned, not logged: for callers that report
	// the error they get themselves (the console, the game's command line), so that each error
	// shows once. Without one, the outermost load logs its error once.
	class ENGINE_API FScopedErrorCapture
	{
	public:
		FScopedErrorCapture();
		~FScopedErrorCapture();
		FScopedErrorCapture(const FScopedErrorCapture&) = delete;
		FScopedErrorCapture& operator=(const FScopedErrorCapture&) = delete;
	};

	// Loads the asset at a "/Game/" package path (blueprint class, data table, other asset).
	// Null with OutError set when the file is missing, malformed or wrong; nothing half-loaded stays.
	// An asset already in memory is given as it is. ObjectName may be empty (the main asset), the
	// file's name, or for a blueprint its class name ("BP_Hero_C").
	UObject* LoadAsset(const FString& PackagePath, const FString& ObjectName, FString& OutError);

	// Adds LoadAsset to the object system's loaders, once. The loader answers "/Game/" paths whose
	// file exists; for any other path it gives null and no error, so that other loaders are asked.
	void RegisterContentLoader();

	// Reads and parses a JSON file. False with "<file>: <message>" when it cannot.
	bool ReadJsonFile(const FString& File, FJson& OutJson, FString& OutError);

	// Loaders for asset classes with a format of their own (curve tables, widget layouts...):
	// a file whose "Class" is ClassName is handed to the factory, which makes the asset named Name
	// inside Package from the file's JSON. On failure it fills OutError; everything it made in
	// the package is then thrown away by the caller.
	using FAssetFactory = TFunction<UObject*(UPackage* Package, FName Name, const FJson& Root, FJsonImportError& OutError)>;
	void RegisterAssetFactory(const FString& ClassName, FAssetFactory Factory);
}
