/*
 * Loads an asset by its content path and gives back the object or blueprint class, reusing one
 * that is in memory. LoadAsset works out the file, looks in its package, refuses a load that
 * loops, and hands the rest to LoadAssetFile, which picks a maker by the file's "Class".
 * RegisterContentLoader plugs this into FAssetLoaders for paths under /Game/. One load can start
 * another, so the list of running loads and the depth counters are shared by all calls and must go
 * up and down in pairs.
 */
#include "Content/ContentLoader.h"
#include "Content/ContentLoaderInternal.h"
#include "Content/ContentJson.h"
#include "UObject/Package.h"
#include "UObject/UObjectGlobals.h"

DEFINE_LOG_CATEGORY(LogContent);

namespace
{
	using namespace Content;

	TMap<FString, Content::FAssetFactory>& Factories()
	{
		// A local static is built at its first use, so a factory can be registered during static
		// initialisation too.
		static TMap<FString, Content::FAssetFactory> Map;
		return Map;
	}

	// Package paths being loaded right now, to refuse an asset that needs itself to load.
	TArray<FString>& LoadsInProgress()
	{
		static TArray<FString> Loads;
		return Loads;
	}

	FString LastPathPart(const FString& Path)
	{
		const int32 Slash = Path.Find(TEXT("/"), ESearchCase::CaseSensitive, ESearchDir::FromEnd);
		return Slash == INDEX_NONE ? Path : Path.Mid(Slash + 1);
	}


	// The asset of the package if it is in memory: the object named after the file, or the class
	// of a blueprint.
	UObject* FindLoadedAsset(const FString& PackagePath, const FString& AssetName)
	{
		UPackage* Package = FindPackage(PackagePath);
		if (Package == nullptr)
		{
			return nullptr;
		}
		// The second name is a blueprint's class: for /Game/Hero the package is searched for Hero,
		// then for Hero_C. A default object is passed over, as it is not the asset.
		for (const FString& Name : {AssetName, AssetName + TEXT("_C")})
		{
			UObject* Found = StaticFindObjectFast(nullptr, Package, FName(*Name));
			if (IsValid(Found) && !Found->HasAnyFlags(RF_ClassDefaultObject))
			{
				return Found;
			}
		}
		return nullptr;
	}

	UObject* LoadAssetFile(const FString& PackagePath, const FString& AssetName, const FString& File, FString& OutError)
	{
		FJson Root;
		if (!Content::ReadJsonFile(File, Root, OutError))
		{
			return nullptr;
		}
		FJsonImportError Error;
		FString ClassName;
		if (!Root.is_object())
		{
			Fail(Error, FString(), TEXT("expected a JSON object with a \"Class\""));
		}
		else if (ReadString(Root, "Class", true, FString(), ClassName, Error))
		{
			UPackage* Existing = FindPackage(PackagePath);
			UPackage* Package = Existing ? Existing : CreatePackage(*PackagePath);
			// Noted before the asset is made, so that DiscardLoad can tell what a failed load
			// added from what the package held already.
			const TArray<UObject*> Before = GetObjectsInPackage(Package);
			UObject* Made = nullptr;
			if (ClassName == TEXT("Blueprint"))
			{
				Made = MakeBlueprint(PackagePath, File, Root, Error);
			}
			else if (const Content::FAssetFactory* Factory = Factories().Find(ClassName))
			{
				Made = (*Factory)(Package, FName(*AssetName), Root, Error);
			}
			else
			{
				Made = MakeObjectAsset(Package, AssetName, ClassName, Root, Error);
			}
			if (Made != nullptr)
			{
				return Made;
			}
			DiscardLoad(Package, Before, Existing == nullptr);
			if (Error.Message.IsEmpty())
			{
				Error.Message = TEXT("the asset could not be made");
			}
		}
		OutError = File + TEXT(": ") + Error.ToString();
		return nullptr;
	}
}

namespace
{
	int32 LoadDepth = 0;
	int32 CaptureDepth = 0;
}

namespace Content
{
	FScopedErrorCapture::FScopedErrorCapture() { ++CaptureDepth; }
	FScopedErrorCapture::~FScopedErrorCapture() { --CaptureDepth; }

	FLoadErrorScope::FLoadErrorScope(const FString& InError) : Error(InError) { ++LoadDepth; }

	FLoadErrorScope::~FLoadErrorScope()
	{
		// Only the outermost load logs: when A needs B and B fails, B's scope goes from 2 to 1 and
		// stays silent, and A's goes to 0 and reports. An FScopedErrorCapture alive at that moment
		// keeps it quiet.
		if (--LoadDepth == 0 && CaptureDepth == 0 && !Error.IsEmpty())
		{
			VN_LOG(LogContent, Error, TEXT("%s"), *Error);
		}
	}

	UObject* LoadAsset(const FString& PackagePath, const FString& ObjectName, FString& OutError)
	{
		RegisterContentLoader();
		OutError.Empty();
		FLoadErrorScope ErrorScope(OutError);
		FString Package, Ignored;
		SplitObjectPath(PackagePath, Package, Ignored);
		if (!IsPackagePath(Package))
		{
			OutError = FString::Printf(TEXT("'%s' is not a content path (\"/Game/...\")"), *PackagePath);
			return nullptr;
		}
		const FString AssetName = LastPathPart(Package);
		const FString File = PackagePathToFile(Package);
		if (!ObjectName.IsEmpty() && ObjectName != AssetName && ObjectName != AssetName + TEXT("_C"))
		{
			// Something inside the asset: its default object, a subobject.
			if (LoadAsset(Package, FString(), OutError) == nullptr)
			{
				return nullptr;
			}
			UObject* Inside = StaticFindObject(nullptr, nullptr, *(Package + TEXT(".") + ObjectName));
			if (Inside == nullptr)
			{
				OutError = FString::Printf(TEXT("%s: the asset has no object named %s"), *File, *ObjectName);
			}
			return Inside;
		}
		// Comes before the loop check: an asset whose object exists already, though its values are
		// still being read, is found here and can refer to itself. One with no object yet counts
		// as a loop.
		if (UObject* Loaded = FindLoadedAsset(Package, AssetName))
		{
			return Loaded;
		}
		if (LoadsInProgress().Contains(Package))
		{
			OutError = File + TEXT(": the asset needs itself to load (a reference loops back to it)");
			return nullptr;
		}
		LoadsInProgress().Add(Package);
		UObject* Result = LoadAssetFile(Package, AssetName, File, OutError);
		// Nested loads have removed their own entries by now, so the last one is this package.
		LoadsInProgress().Pop();
		return Result;
	}

	void RegisterContentLoader()
	{
		static bool bRegistered = false;
		if (bRegistered)
		{
			return;
		}
		bRegistered = true;
		FAssetLoaders::Add([](const FString& PackagePath, const FString& ObjectName, FString& OutError) -> UObject* {
			// Null with OutError untouched means the path is not one of this loader's. Once the
			// file is known to exist, LoadAsset reports what goes wrong.
			if (!PackagePath.StartsWith(TEXT("/Game/")) || !FileExists(PackagePathToFile(PackagePath)))
			{
				return nullptr;
			}
			return LoadAsset(PackagePath, ObjectName, OutError);
		});
	}

	void RegisterAssetFactory(const FString& ClassName, FAssetFactory Factory)
	{
		Factories().Add(ClassName, MoveTemp(Factory));
	}
}
