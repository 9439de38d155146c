#pragma once

// The jobs of content loading, one file each, shared between the loader's files:
//   BlueprintLoader.cpp    blueprint classes
//   AssetObjectLoader.cpp  data tables and other reflected assets
//   LevelLoader.cpp        placing a level's actors (Content::LoadLevel)
//   LoadRollback.cpp       undoing a failed load
//   ContentPaths.cpp       the content folder, asset paths, maps and the project's settings
//   JsonFile.cpp           reading a JSON file (Content::ReadJsonFile)
//   ContentLoader.cpp      loading an asset by path, picking the job by the file's "Class"

#include "CoreMinimal.h"
#include "Content/ContentLoader.h"

class UPackage;

namespace Content
{
	// "/Game/A/B": parts that are names, none empty, "." or "..".
	bool IsPackagePath(const FString& Package);

	// Held by each public load for its error text: the outermost one logs the error when the
	// load failed, unless an FScopedErrorCapture is alive; nested loads leave it to their caller.
	class FLoadErrorScope
	{
	public:
		explicit FLoadErrorScope(const FString& InError);
		~FLoadErrorScope();
		FLoadErrorScope(const FLoadErrorScope&) = delete;
		FLoadErrorScope& operator=(const FLoadErrorScope&) = delete;

	private:
		const FString& Error;
	};

	// The class a "Blueprint" file describes, made in PackagePath's package.
	UObject* MakeBlueprint(const FString& PackagePath, const FString& File, const FJson& Root, FJsonImportError& OutError);

	// A data table, or an object of any other reflected asset class ClassName, named Name in Package.
	UObject* MakeObjectAsset(UPackage* Package, const FString& Name, const FString& ClassName, const FJson& Root, FJsonImportError& OutError);

	// Undoes a failed load: whatever it made in the package (the objects not in Before) goes,
	// and a package made for the load is renamed out of the way.
	void DiscardLoad(UPackage* Package, const TArray<UObject*>& Before, bool bPackageIsNew);

	// Transforms and sizes set through reflection bypass the components' setters: let every scene
	// component of the object recompute what follows from them (bounds, overlaps).
	void RefreshTransforms(UObject* Object);

	// "Root.X" on an actor reaches its root component (Object becomes it and Path loses
	// "Root."), unless the actor has something of its own called Root. False for an actor
	// without a root.
	bool ResolveRootPath(UObject*& Object, FString& Path);
}
