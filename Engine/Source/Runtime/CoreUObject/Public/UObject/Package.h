#pragma once

#include "UObject/Object.h"

// The outermost object of a group: "/Script/Varnock" for the game's types, "/Game/Maps/Play"
// for a loaded asset and what is inside it.
class UPackage : public UObject
{
public:
	using Super = UObject;
	static UClass* StaticClass();

	uint32 PackageFlags = 0;
	bool HasAnyPackageFlags(uint32 Flags) const { return (PackageFlags & Flags) != 0; }
	void SetPackageFlags(uint32 Flags) { PackageFlags |= Flags; }
};

UPackage* FindPackage(const FString& PackageName);
UPackage* CreatePackage(const TCHAR* PackageName);
UPackage* FindOrCreateScriptPackage(const TCHAR* PackageName);
// Every object whose outer is the package, in creation order.
TArray<UObject*> GetObjectsInPackage(const UPackage* Package);
