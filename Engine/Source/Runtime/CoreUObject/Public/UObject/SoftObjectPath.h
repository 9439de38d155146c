#pragma once

#include "UObject/UObjectGlobals.h"
#include "UObject/WeakObjectPtr.h"

// The path of an asset that may or may not be in memory: "/Game/Maps/PlayLevel.PlayLevel".
// A path written without the object part ("/Game/Maps/PlayLevel") names the package's main asset.
struct FSoftObjectPath
{
	FSoftObjectPath() = default;
	FSoftObjectPath(const FString& Path) { SetPath(Path); }
	FSoftObjectPath(const TCHAR* Path) { SetPath(FString(Path)); }
	FSoftObjectPath(const UObject* Object);

	void SetPath(const FString& Path);
	void Reset() { PackageName.Empty(); AssetName.Empty(); }

	bool IsNull() const { return PackageName.IsEmpty(); }
	bool IsValid() const { return !IsNull(); }
	// "/Game/Maps/PlayLevel"
	const FString& GetLongPackageName() const { return PackageName; }
	// "PlayLevel": the object part after the dot.
	const FString& GetAssetName() const { return AssetName; }
	FString GetAssetPathString() const;
	FString ToString() const { return GetAssetPathString(); }

	// The object if it is in memory; never loads.
	UObject* ResolveObject() const;
	// Finds or loads the object; null when it cannot be loaded.
	UObject* TryLoad() const;

	bool operator==(const FSoftObjectPath& O) const { return PackageName == O.PackageName && AssetName == O.AssetName; }
	bool operator!=(const FSoftObjectPath& O) const { return !(*this == O); }
	friend uint32 GetTypeHash(const FSoftObjectPath& P) { return GetTypeHash(P.GetAssetPathString()); }

private:
	FString PackageName;
	FString AssetName;
};

using FSoftClassPath = FSoftObjectPath;
