/*
 * Holds an object path as a package name and an asset name, and looks the object up only on
 * request: ResolveObject just searches for it, while TryLoad may load it. A null path gives
 * nullptr from both.
 */
#include "UObject/SoftObjectPath.h"
#include "UObject/Package.h"

FSoftObjectPath::FSoftObjectPath(const UObject* Object)
{
	if (Object != nullptr)
	{
		SetPath(Object->GetPathName());
	}
}

void FSoftObjectPath::SetPath(const FString& Path)
{
	FString Clean = Path;
	Clean.TrimStartAndEndInline();
	if (Clean.IsEmpty() || Clean == TEXT("None"))
	{
		Reset();
		return;
	}
	SplitObjectPath(Clean, PackageName, AssetName);
}

FString FSoftObjectPath::GetAssetPathString() const
{
	if (IsNull())
	{
		return FString();
	}
	// For example, package "/Game/Map" and asset "Door" give "/Game/Map.Door".
	return AssetName.IsEmpty() ? PackageName : PackageName + TEXT(".") + AssetName;
}

UObject* FSoftObjectPath::ResolveObject() const
{
	if (IsNull())
	{
		return nullptr;
	}
	return StaticFindObject(nullptr, nullptr, *GetAssetPathString());
}

UObject* FSoftObjectPath::TryLoad() const
{
	if (IsNull())
	{
		return nullptr;
	}
	return StaticLoadObject(nullptr, nullptr, *GetAssetPathString());
}
