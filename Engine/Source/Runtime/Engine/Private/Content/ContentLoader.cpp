#include "Content/ContentLoader.h"
#include "Content/JsonPropertyImport.h"
#include "Components/ActorComponent.h"
#include "Components/SceneComponent.h"
#include "Engine/DataTable.h"
#include "Engine/World.h"
#include "GameFramework/Actor.h"
#include "GameFramework/GameModeBase.h"
#include "UObject/BlueprintClass.h"
#include "UObject/CoreStructs.h"
#include "UObject/Package.h"
#include "UObject/UObjectGlobals.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <memory>
#include <nlohmann/json.hpp>
#include <sstream>

DEFINE_LOG_CATEGORY(LogContent);

namespace fs = std::filesystem;
using Content::FJson;
using Content::FJsonImportContext;
using FLoadError = Content::FJsonImportError;

namespace
{
	FString& ContentDirOverride()
	{
		static FString Dir;
		return Dir;
	}

	TMap<FString, Content::FAssetFactory>& Factories()
	{
		static TMap<FString, Content::FAssetFactory> Map;
		return Map;
	}

	// Package paths being loaded right now, to refuse an asset that needs itself to load.
	TArray<FString>& LoadsInProgress()
	{
		static TArray<FString> Loads;
		return Loads;
	}

	bool Fail(FLoadError& OutError, const FString& Place, const FString& Message)
	{
		OutError.Place = Place;
		OutError.Message = Message;
		return false;
	}

	FString Member(const FString& Place, const FString& Name)
	{
		return Place.IsEmpty() ? Name : Place + TEXT(".") + Name;
	}

	FString JsonString(const FJson& Json)
	{
		return FString(Json.get_ref<const std::string&>());
	}

	bool FileExists(const FString& File)
	{
		std::error_code Error;
		return fs::is_regular_file(fs::path(File.ToStdString()), Error);
	}

	// Every key of Object must be one of Allowed (or a comment): a misspelt key is an error
	// rather than a setting silently ignored.
	bool CheckKeys(const FJson& Object, std::initializer_list<const char*> Allowed, const FString& Place, const TCHAR* What, FLoadError& OutError)
	{
		for (const auto& Item : Object.items())
		{
			const FString Key(Item.key());
			bool bKnown = Content::IsCommentKey(Key);
			for (const char* A : Allowed)
			{
				bKnown = bKnown || Item.key() == A;
			}
			if (!bKnown)
			{
				TArray<FString> Names;
				for (const char* A : Allowed)
				{
					Names.Add(FString(A));
				}
				return Fail(OutError, Member(Place, Key), FString::Printf(TEXT("unknown key '%s' in %s (known: %s)"), *Key, What, *FString::Join(Names, TEXT(", "))));
			}
		}
		return true;
	}

	// Reads Object[Key] as a string. A missing optional key leaves Out empty.
	bool ReadString(const FJson& Object, const char* Key, bool bRequired, const FString& Place, FString& Out, FLoadError& OutError)
	{
		Out.Empty();
		const auto Found = Object.find(Key);
		if (Found == Object.end())
		{
			return !bRequired || Fail(OutError, Member(Place, FString(Key)), TEXT("missing"));
		}
		if (!Found->is_string())
		{
			return Fail(OutError, Member(Place, FString(Key)), TEXT("expected a string"));
		}
		Out = JsonString(*Found);
		return true;
	}

	const FJson* FindKey(const FJson& Object, const char* Key)
	{
		const auto Found = Object.find(Key);
		return Found == Object.end() ? nullptr : &*Found;
	}

	FString LastPathPart(const FString& Path)
	{
		const int32 Slash = Path.Find(TEXT("/"), ESearchCase::CaseSensitive, ESearchDir::FromEnd);
		return Slash == INDEX_NONE ? Path : Path.Mid(Slash + 1);
	}

	// Takes an object out of the way for good: moved to the transient package under a name
	// nobody asks for, so that no path finds it.
	void MoveAside(UObject* Object)
	{
		static int32 Counter = 0;
		const FName Name(*FString::Printf(TEXT("FAILED_%s_%d"), *Object->GetName(), ++Counter));
		Object->Internal_Register(Object->GetClass(), GetTransientPackage(), Name, RF_NoFlags);
	}

	// Undoes a failed load: whatever it made in the package goes. Classes (blueprints) are never
	// freed, so a failed one loses its default object and steps and is moved aside; other objects
	// become garbage for the collector. A package made for the load is renamed out of the way.
	void DiscardLoad(UPackage* Package, const TArray<UObject*>& Before, bool bPackageIsNew)
	{
		TArray<UObject*> Made;
		for (UObject* O : GetObjectsInPackage(Package))
		{
			if (!Before.Contains(O))
			{
				Made.Add(O);
			}
		}
		for (UObject* O : Made)
		{
			if (UClass* Class = Cast<UClass>(O))
			{
				Class->ConstructionSteps.Empty();
				Class->ClassDefaultObject = nullptr;
				Class->ClassFlags = Class->ClassFlags | CLASS_Abstract;
				MoveAside(Class);
			}
		}
		for (UObject* O : Made)
		{
			if (!O->IsA(UClass::StaticClass()))
			{
				if (O->HasAnyFlags(RF_ClassDefaultObject))
				{
					O->RemoveFromRoot();
				}
				MoveAside(O);
				O->MarkAsGarbage();
			}
		}
		if (bPackageIsNew)
		{
			static int32 Counter = 0;
			Package->Rename(FName(*FString::Printf(TEXT("FAILED_%s_%d"), *Package->GetName(), ++Counter)));
		}
	}

	// Transforms and sizes set through reflection bypass the components' setters: let every scene
	// component of the object recompute what follows from them (bounds, overlaps).
	void RefreshTransforms(UObject* Object)
	{
		TArray<USceneComponent*> Scenes;
		if (AActor* Actor = Cast<AActor>(Object))
		{
			Actor->GetComponents(Scenes);
		}
		else if (USceneComponent* Scene = Cast<USceneComponent>(Object))
		{
			Scenes.Add(Scene);
		}
		for (USceneComponent* Scene : Scenes)
		{
			Scene->SetRelativeLocation(Scene->GetRelativeLocation());
		}
	}

	// -----------------------------------------------------------------------------------------
	// Blueprint classes

	struct FComponentSpec
	{
		UClass* Class = nullptr;
		FName Name;
		FName AttachTo;
		FJson Properties;
	};

	// What a blueprint file adds to every object of its class.
	struct FBlueprintSpec
	{
		FString File;
		TArray<FComponentSpec> Components;
		FJson Properties;
	};

	bool ApplyBlueprint(UObject* Object, const FBlueprintSpec& Spec, FLoadError& OutError)
	{
		const FJsonImportContext NoLevel;
		AActor* Actor = Cast<AActor>(Object);
		for (int32 I = 0; I < Spec.Components.Num(); ++I)
		{
			const FComponentSpec& C = Spec.Components[I];
			const FString Place = FString::Printf(TEXT("Components[%d]"), I);
			if (StaticFindObjectFast(nullptr, Actor, C.Name) != nullptr)
			{
				return Fail(OutError, Place + TEXT(".Name"), FString::Printf(TEXT("%s has a component named %s already"), *Actor->GetClass()->GetName(), *C.Name.ToString()));
			}
			UClass* ComponentClass = C.Class;
			const bool bScene = ComponentClass->IsChildOf(USceneComponent::StaticClass());
			USceneComponent* Parent = Actor->GetRootComponent();
			if (!C.AttachTo.IsNone())
			{
				if (!bScene)
				{
					return Fail(OutError, Place + TEXT(".AttachTo"), FString::Printf(TEXT("%s is not a scene component and cannot be attached"), *ComponentClass->GetName()));
				}
				Parent = Cast<USceneComponent>(StaticFindObjectFast(nullptr, Actor, C.AttachTo));
				if (Parent == nullptr)
				{
					return Fail(OutError, Place + TEXT(".AttachTo"), FString::Printf(TEXT("%s has no scene component named %s"), *Actor->GetClass()->GetName(), *C.AttachTo.ToString()));
				}
			}
			// Components of a default object are templates, as the default object is.
			const EObjectFlags Flags = Object->HasAnyFlags(RF_ClassDefaultObject | RF_ArchetypeObject) ? RF_ArchetypeObject : RF_NoFlags;
			UActorComponent* Component = NewObject<UActorComponent>(Actor, ComponentClass, C.Name, Flags);
			if (Component == nullptr)
			{
				return Fail(OutError, Place, FString::Printf(TEXT("cannot make a %s"), *ComponentClass->GetName()));
			}
			Actor->AddOwnedComponent(Component); // components usually add themselves; this makes sure
			if (USceneComponent* Scene = Cast<USceneComponent>(Component))
			{
				if (Parent != nullptr)
				{
					Scene->SetupAttachment(Parent);
				}
				else
				{
					Actor->SetRootComponent(Scene);
				}
			}
			if (!C.Properties.is_null() && !Content::ImportJsonProperties(Component, C.Properties, NoLevel, Place + TEXT(".Properties"), OutError))
			{
				return false;
			}
		}
		if (!Spec.Properties.is_null() && !Content::ImportJsonProperties(Object, Spec.Properties, NoLevel, TEXT("Properties"), OutError))
		{
			return false;
		}
		RefreshTransforms(Object);
		return true;
	}

	bool ReadComponentSpecs(const FJson& Components, FBlueprintSpec& Spec, FLoadError& OutError)
	{
		if (!Components.is_array())
		{
			return Fail(OutError, TEXT("Components"), TEXT("expected an array of components"));
		}
		for (size_t I = 0; I < Components.size(); ++I)
		{
			const FJson& Entry = Components[I];
			const FString Place = FString::Printf(TEXT("Components[%d]"), int32(I));
			if (!Entry.is_object())
			{
				return Fail(OutError, Place, TEXT("expected an object with the component's Class and Name"));
			}
			FComponentSpec C;
			FString ClassName, Name, AttachTo, Error;
			if (!CheckKeys(Entry, {"Class", "Name", "AttachTo", "Properties"}, Place, TEXT("a component"), OutError)
				|| !ReadString(Entry, "Class", true, Place, ClassName, OutError)
				|| !ReadString(Entry, "Name", true, Place, Name, OutError)
				|| !ReadString(Entry, "AttachTo", false, Place, AttachTo, OutError))
			{
				return false;
			}
			C.Class = Content::ResolveClass(ClassName, Error);
			if (C.Class == nullptr)
			{
				return Fail(OutError, Place + TEXT(".Class"), Error);
			}
			if (!C.Class->IsChildOf(UActorComponent::StaticClass()) || C.Class->HasAnyClassFlags(CLASS_Abstract))
			{
				return Fail(OutError, Place + TEXT(".Class"), FString::Printf(TEXT("%s is not a component class that can be made"), *C.Class->GetName()));
			}
			C.Name = FName(*Name);
			if (C.Name.IsNone())
			{
				return Fail(OutError, Place + TEXT(".Name"), TEXT("a component needs a name"));
			}
			for (const FComponentSpec& Other : Spec.Components)
			{
				if (Other.Name == C.Name)
				{
					return Fail(OutError, Place + TEXT(".Name"), FString::Printf(TEXT("two components are named %s"), *Name));
				}
			}
			C.AttachTo = FName(*AttachTo);
			if (const FJson* Props = FindKey(Entry, "Properties"))
			{
				if (!Props->is_object())
				{
					return Fail(OutError, Place + TEXT(".Properties"), TEXT("expected an object of property values"));
				}
				C.Properties = *Props;
			}
			Spec.Components.Add(MoveTemp(C));
		}
		return true;
	}

	UObject* MakeBlueprint(const FString& PackagePath, const FString& File, const FJson& Root, FLoadError& OutError)
	{
		FString ParentName, Error;
		if (!CheckKeys(Root, {"Class", "Parent", "Interfaces", "Properties", "Components"}, FString(), TEXT("a blueprint"), OutError)
			|| !ReadString(Root, "Parent", true, FString(), ParentName, OutError))
		{
			return nullptr;
		}
		UClass* Parent = Content::ResolveClass(ParentName, Error);
		if (Parent == nullptr)
		{
			Fail(OutError, TEXT("Parent"), Error);
			return nullptr;
		}
		if (Parent->HasAnyClassFlags(CLASS_Interface))
		{
			Fail(OutError, TEXT("Parent"), FString::Printf(TEXT("%s is an interface; list it under Interfaces"), *Parent->GetName()));
			return nullptr;
		}

		TArray<UClass*> Interfaces;
		if (const FJson* List = FindKey(Root, "Interfaces"))
		{
			if (!List->is_array())
			{
				Fail(OutError, TEXT("Interfaces"), TEXT("expected an array of interface names"));
				return nullptr;
			}
			for (size_t I = 0; I < List->size(); ++I)
			{
				const FString Place = FString::Printf(TEXT("Interfaces[%d]"), int32(I));
				const FJson& Item = (*List)[I];
				UClass* Interface = Item.is_string() ? Content::ResolveClass(JsonString(Item), Error) : nullptr;
				if (!Item.is_string())
				{
					Fail(OutError, Place, TEXT("expected an interface name"));
					return nullptr;
				}
				if (Interface == nullptr || !Interface->HasAnyClassFlags(CLASS_Interface))
				{
					Fail(OutError, Place, Interface ? FString::Printf(TEXT("%s is not an interface"), *Interface->GetName()) : Error);
					return nullptr;
				}
				Interfaces.Add(Interface);
			}
		}

		auto Spec = std::make_shared<FBlueprintSpec>();
		Spec->File = File;
		if (const FJson* Props = FindKey(Root, "Properties"))
		{
			if (!Props->is_object())
			{
				Fail(OutError, TEXT("Properties"), TEXT("expected an object of property values"));
				return nullptr;
			}
			Spec->Properties = *Props;
		}
		if (const FJson* Components = FindKey(Root, "Components"))
		{
			if (!ReadComponentSpecs(*Components, *Spec, OutError))
			{
				return nullptr;
			}
		}
		if (!Spec->Components.IsEmpty() && !Parent->IsChildOf(AActor::StaticClass()))
		{
			Fail(OutError, TEXT("Components"), FString::Printf(TEXT("only actor blueprints have components, and %s is not an actor"), *Parent->GetName()));
			return nullptr;
		}

		UClass* Class = Blueprint::CreateClass(Parent, PackagePath);
		for (UClass* Interface : Interfaces)
		{
			Blueprint::ImplementInterface(Class, Interface);
		}
		// The default object is made with the parents' steps only; this blueprint's own are tried
		// on it once here, so that a bad value fails the load instead of every spawn.
		UObject* Default = Class->GetDefaultObject();
		if (Default == nullptr)
		{
			Fail(OutError, FString(), FString::Printf(TEXT("cannot make the default object of %s"), *Class->GetName()));
			return nullptr;
		}
		if (!ApplyBlueprint(Default, *Spec, OutError))
		{
			return nullptr;
		}
		Blueprint::AddConstructionStep(Class, [Spec](UObject* Object) {
			FLoadError Error;
			if (!ApplyBlueprint(Object, *Spec, Error))
			{
				VN_LOG(LogContent, Error, TEXT("%s: %s (making %s)"), *Spec->File, *Error.ToString(), *Object->GetName());
			}
		});
		return Class;
	}

	// -----------------------------------------------------------------------------------------
	// Data tables and other assets

	UObject* MakeDataTable(UPackage* Package, const FString& Name, UClass* Class, const FJson& Root, FLoadError& OutError)
	{
		FString StructName;
		if (!CheckKeys(Root, {"Class", "RowStruct", "Rows"}, FString(), TEXT("a data table"), OutError)
			|| !ReadString(Root, "RowStruct", true, FString(), StructName, OutError))
		{
			return nullptr;
		}
		UScriptStruct* Struct = FindStructByName(StructName);
		if (Struct == nullptr)
		{
			const bool bOtherType = FindClassByName(StructName) != nullptr || FindEnumByName(StructName) != nullptr;
			Fail(OutError, TEXT("RowStruct"), FString::Printf(bOtherType ? TEXT("'%s' is not a struct") : TEXT("unknown struct '%s'"), *StructName));
			return nullptr;
		}
		const FJson* Rows = FindKey(Root, "Rows");
		if (Rows != nullptr && !Rows->is_array())
		{
			Fail(OutError, TEXT("Rows"), TEXT("expected an array of rows"));
			return nullptr;
		}

		UDataTable* Table = NewObject<UDataTable>(Package, Class, FName(*Name), RF_Public);
		Table->RowStruct = Struct;
		const FJsonImportContext NoLevel;
		for (size_t I = 0; Rows != nullptr && I < Rows->size(); ++I)
		{
			const FJson& Row = (*Rows)[I];
			FString Place = FString::Printf(TEXT("Rows[%d]"), int32(I));
			FString RowName;
			if (!Row.is_object())
			{
				Fail(OutError, Place, TEXT("expected an object with the row's Name and fields"));
				return nullptr;
			}
			if (!ReadString(Row, "Name", true, Place, RowName, OutError))
			{
				return nullptr;
			}
			const FName Key(*RowName);
			if (Key.IsNone())
			{
				Fail(OutError, Place + TEXT(".Name"), TEXT("a row needs a name"));
				return nullptr;
			}
			Place += FString::Printf(TEXT(" (\"%s\")"), *RowName);
			if (Table->FindRowUnchecked(Key) != nullptr)
			{
				Fail(OutError, Place, FString::Printf(TEXT("duplicate row name '%s'"), *RowName));
				return nullptr;
			}
			uint8* Memory = Table->AddDefaultRow(Key);
			for (const auto& Field : Row.items())
			{
				const FString FieldName(Field.key());
				if (Field.key() == "Name" || Content::IsCommentKey(FieldName))
				{
					continue;
				}
				const FProperty* P = Struct->FindPropertyByName(FName(*FieldName));
				if (P == nullptr)
				{
					Fail(OutError, Member(Place, FieldName), FString::Printf(TEXT("%s has no field '%s'"), *Struct->GetName(), *FieldName));
					return nullptr;
				}
				if (!Content::ImportJsonProperty(P, Memory, Field.value(), NoLevel, Member(Place, FieldName), OutError))
				{
					return nullptr;
				}
			}
		}
		Table->PostLoad();
		return Table;
	}

	UObject* MakeObjectAsset(UPackage* Package, const FString& Name, const FString& ClassName, const FJson& Root, FLoadError& OutError)
	{
		FString Error;
		UClass* Class = Content::ResolveClass(ClassName, Error);
		if (Class == nullptr)
		{
			Fail(OutError, TEXT("Class"), Error);
			return nullptr;
		}
		if (Class->IsChildOf(UWorld::StaticClass()))
		{
			Fail(OutError, TEXT("Class"), TEXT("a level is opened as a map, not loaded as an asset"));
			return nullptr;
		}
		if (Class->IsChildOf(UDataTable::StaticClass()))
		{
			return MakeDataTable(Package, Name, Class, Root, OutError);
		}
		if (Class->IsChildOf(AActor::StaticClass()) || Class->IsChildOf(UActorComponent::StaticClass()) || Class->IsChildOf(UField::StaticClass())
			|| Class->IsChildOf(UPackage::StaticClass()) || Class->HasAnyClassFlags(CLASS_Abstract | CLASS_Interface))
		{
			Fail(OutError, TEXT("Class"), FString::Printf(TEXT("%s cannot be an asset of its own"), *Class->GetName()));
			return nullptr;
		}
		if (!CheckKeys(Root, {"Class", "Properties"}, FString(), TEXT("an asset"), OutError))
		{
			return nullptr;
		}
		UObject* Object = NewObject<UObject>(Package, Class, FName(*Name), RF_Public);
		if (Object == nullptr)
		{
			Fail(OutError, TEXT("Class"), FString::Printf(TEXT("cannot make a %s"), *Class->GetName()));
			return nullptr;
		}
		if (const FJson* Props = FindKey(Root, "Properties"))
		{
			if (!Content::ImportJsonProperties(Object, *Props, FJsonImportContext(), TEXT("Properties"), OutError))
			{
				return nullptr;
			}
		}
		Object->PostLoad();
		return Object;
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
		FLoadError Error;
		FString ClassName;
		if (!Root.is_object())
		{
			Fail(Error, FString(), TEXT("expected a JSON object with a \"Class\""));
		}
		else if (ReadString(Root, "Class", true, FString(), ClassName, Error))
		{
			UPackage* Existing = FindPackage(PackagePath);
			UPackage* Package = Existing ? Existing : CreatePackage(*PackagePath);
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

	// -----------------------------------------------------------------------------------------
	// Levels

	bool PlaceLevel(UWorld* World, const FJson& Root, TArray<AActor*>& Spawned, UClass*& OutGameMode, FLoadError& OutError)
	{
		if (World == nullptr)
		{
			return Fail(OutError, FString(), TEXT("there is no world to place the level in"));
		}
		FString ClassName, GameModeName, Error;
		if (!Root.is_object())
		{
			return Fail(OutError, FString(), TEXT("expected a JSON object with \"Class\": \"World\""));
		}
		if (!ReadString(Root, "Class", true, FString(), ClassName, OutError))
		{
			return false;
		}
		if (ClassName != TEXT("World"))
		{
			return Fail(OutError, TEXT("Class"), FString::Printf(TEXT("a level has \"Class\": \"World\", not '%s'"), *ClassName));
		}
		if (!CheckKeys(Root, {"Class", "GameMode", "KillZ", "Actors"}, FString(), TEXT("a level"), OutError)
			|| !ReadString(Root, "GameMode", false, FString(), GameModeName, OutError))
		{
			return false;
		}
		UClass* GameMode = nullptr;
		if (!GameModeName.IsEmpty())
		{
			GameMode = Content::ResolveClass(GameModeName, Error);
			if (GameMode == nullptr)
			{
				return Fail(OutError, TEXT("GameMode"), Error);
			}
			if (!GameMode->IsChildOf(AGameModeBase::StaticClass()))
			{
				return Fail(OutError, TEXT("GameMode"), FString::Printf(TEXT("%s is not a game mode"), *GameMode->GetName()));
			}
		}
		const FJson* KillZ = FindKey(Root, "KillZ");
		if (KillZ != nullptr && !KillZ->is_number())
		{
			return Fail(OutError, TEXT("KillZ"), TEXT("expected a number"));
		}
		const FJson* Actors = FindKey(Root, "Actors");
		if (Actors != nullptr && !Actors->is_array())
		{
			return Fail(OutError, TEXT("Actors"), TEXT("expected an array of actors"));
		}

		// Every actor first, so that properties can name any of them.
		const FJsonImportContext NoLevel;
		TSet<FName> Names;
		for (size_t I = 0; Actors != nullptr && I < Actors->size(); ++I)
		{
			const FJson& Entry = (*Actors)[I];
			const FString Place = FString::Printf(TEXT("Actors[%d]"), int32(I));
			FString ActorClassName, Name;
			if (!Entry.is_object())
			{
				return Fail(OutError, Place, TEXT("expected an object with the actor's Class"));
			}
			if (!CheckKeys(Entry, {"Class", "Name", "Location", "Rotation", "Scale", "Properties"}, Place, TEXT("an actor"), OutError)
				|| !ReadString(Entry, "Class", true, Place, ActorClassName, OutError)
				|| !ReadString(Entry, "Name", false, Place, Name, OutError))
			{
				return false;
			}
			UClass* Class = Content::ResolveClass(ActorClassName, Error);
			if (Class == nullptr)
			{
				return Fail(OutError, Place + TEXT(".Class"), Error);
			}
			if (!Class->IsChildOf(AActor::StaticClass()) || Class->HasAnyClassFlags(CLASS_Abstract))
			{
				return Fail(OutError, Place + TEXT(".Class"), FString::Printf(TEXT("%s is not an actor class that can be placed"), *Class->GetName()));
			}
			const FName ActorName(*Name);
			if (Entry.contains("Name") && ActorName.IsNone())
			{
				return Fail(OutError, Place + TEXT(".Name"), TEXT("an actor's name cannot be empty or None"));
			}
			if (!ActorName.IsNone())
			{
				if (Names.Contains(ActorName))
				{
					return Fail(OutError, Place + TEXT(".Name"), FString::Printf(TEXT("two actors of the level are named %s"), *Name));
				}
				if (World->FindActorByName(ActorName) != nullptr)
				{
					return Fail(OutError, Place + TEXT(".Name"), FString::Printf(TEXT("an actor named %s is in the world already"), *Name));
				}
				Names.Add(ActorName);
			}
			FVector Location = FVector::ZeroVector;
			FRotator Rotation = FRotator::ZeroRotator;
			FVector Scale = FVector::OneVector;
			const FJson* LocationJson = FindKey(Entry, "Location");
			const FJson* RotationJson = FindKey(Entry, "Rotation");
			const FJson* ScaleJson = FindKey(Entry, "Scale");
			if ((LocationJson && !Content::ImportJsonStruct(TBaseStructure<FVector>::Get(), &Location, *LocationJson, NoLevel, Place + TEXT(".Location"), OutError))
				|| (RotationJson && !Content::ImportJsonStruct(TBaseStructure<FRotator>::Get(), &Rotation, *RotationJson, NoLevel, Place + TEXT(".Rotation"), OutError))
				|| (ScaleJson && !Content::ImportJsonStruct(TBaseStructure<FVector>::Get(), &Scale, *ScaleJson, NoLevel, Place + TEXT(".Scale"), OutError)))
			{
				return false;
			}
			FActorSpawnParameters Params;
			Params.Name = ActorName;
			Params.SpawnCollisionHandlingOverride = ESpawnActorCollisionHandlingMethod::AlwaysSpawn;
			// Without a scale of its own the actor keeps its class's.
			const FTransform Transform(Rotation, Location, Scale);
			AActor* Actor = ScaleJson ? World->SpawnActor(Class, &Transform, Params) : World->SpawnActor(Class, &Location, &Rotation, Params);
			if (Actor == nullptr)
			{
				return Fail(OutError, Place, FString::Printf(TEXT("could not spawn a %s"), *Class->GetName()));
			}
			Spawned.Add(Actor);
		}

		FJsonImportContext InLevel;
		InLevel.FindActor = [&Spawned](FName Name) -> UObject* {
			for (AActor* Actor : Spawned)
			{
				if (Actor->GetFName() == Name)
				{
					return Actor;
				}
			}
			return nullptr;
		};
		for (size_t I = 0; Actors != nullptr && I < Actors->size(); ++I)
		{
			if (const FJson* Props = FindKey((*Actors)[I], "Properties"))
			{
				const FString Place = FString::Printf(TEXT("Actors[%d].Properties"), int32(I));
				if (!Content::ImportJsonProperties(Spawned[int32(I)], *Props, InLevel, Place, OutError))
				{
					return false;
				}
				RefreshTransforms(Spawned[int32(I)]);
			}
		}

		if (KillZ != nullptr)
		{
			World->KillZ = KillZ->get<float>();
		}
		OutGameMode = GameMode;
		return true;
	}

	// The project's collision presets: an array of FCollisionProfile objects, each named.
	void ReadCollisionProfiles(const FJson& Root, const FString& File, TArray<FCollisionProfile>& OutProfiles, FString& OutError)
	{
		const FJson* Profiles = FindKey(Root, "CollisionProfiles");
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
			const FString Place = FString::Printf(TEXT("CollisionProfiles[%d]"), int32(I));
			FCollisionProfile Profile;
			FLoadError ImportError;
			if (!Content::ImportJsonStruct(FCollisionProfile::StaticStruct(), &Profile, (*Profiles)[I], FJsonImportContext(), Place, ImportError))
			{
				OutError = File + TEXT(": ") + ImportError.ToString();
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

// ---------------------------------------------------------------------------------------------

namespace Content
{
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
		return FString(VARNOCK_DEFAULT_PROJECT_DIR) / TEXT("Content");
	}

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

	bool ReadJsonFile(const FString& File, FJson& OutJson, FString& OutError)
	{
		std::ifstream In(File.ToStdString(), std::ios::binary);
		if (!In || !FileExists(File))
		{
			OutError = File + TEXT(": no such file");
			return false;
		}
		std::stringstream Text;
		Text << In.rdbuf();
		try
		{
			OutJson = FJson::parse(Text.str());
		}
		catch (const FJson::exception& E)
		{
			// "[json.exception.parse_error.101] parse error at line 2, column 5: ..." -> from "parse error".
			FString Message(E.what());
			const int32 Bracket = Message.Find(TEXT("] "));
			if (Message.StartsWith(TEXT("[")) && Bracket != INDEX_NONE)
			{
				Message = Message.Mid(Bracket + 2);
			}
			OutError = File + TEXT(": malformed JSON: ") + Message;
			return false;
		}
		return true;
	}

	const FProjectConfig& GetProjectConfig()
	{
		static FProjectConfig Config;
		static FString ReadFrom;
		static bool bRead = false;
		const FString Dir = GetContentDir();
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
			const std::pair<const char*, FString*> Fields[] = {{"DefaultMap", &Config.DefaultMap}, {"GameMode", &Config.GameMode}};
			for (const auto& [Key, Out] : Fields)
			{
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
			if (!fs::is_regular_file(Path, Ignored) && Path.is_relative())
			{
				Path = fs::path(GetContentDir().ToStdString()) / Path;
			}
			if (!fs::is_regular_file(Path, Ignored))
			{
				OutError = FString::Printf(TEXT("no map file '%s'"), *Arg);
				return false;
			}
			const fs::path File = fs::weakly_canonical(fs::absolute(Path), Ignored);
			const fs::path ContentDir = fs::weakly_canonical(fs::absolute(fs::path(GetContentDir().ToStdString())), Ignored);
			const fs::path Relative = File.lexically_relative(ContentDir);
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
		}
		else
		{
			Package = FString(TEXT("/Game/")) + Arg;
		}
		FString File = PackagePathToFile(Package);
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
		OutPackagePath = Package;
		OutFile = File;
		return true;
	}

	bool LoadLevel(UWorld* World, const FString& File, UClass*& OutGameModeClass, FString& OutError)
	{
		RegisterContentLoader();
		OutGameModeClass = nullptr;
		OutError.Empty();
		FJson Root;
		if (!ReadJsonFile(File, Root, OutError))
		{
			VN_LOG(LogContent, Error, TEXT("%s"), *OutError);
			return false;
		}
		TArray<AActor*> Spawned;
		FLoadError Error;
		UClass* GameMode = nullptr;
		if (!PlaceLevel(World, Root, Spawned, GameMode, Error))
		{
			for (AActor* Actor : Spawned)
			{
				if (IsValid(Actor))
				{
					World->DestroyActor(Actor);
				}
			}
			OutError = File + TEXT(": ") + Error.ToString();
			VN_LOG(LogContent, Error, TEXT("%s"), *OutError);
			return false;
		}
		OutGameModeClass = GameMode;
		return true;
	}

	UObject* LoadAsset(const FString& PackagePath, const FString& ObjectName, FString& OutError)
	{
		RegisterContentLoader();
		OutError.Empty();
		FString Package, Ignored;
		SplitObjectPath(PackagePath, Package, Ignored);
		if (!Package.StartsWith(TEXT("/Game/")) || Package.Len() <= 6)
		{
			OutError = FString::Printf(TEXT("'%s' is not a content path (\"/Game/...\")"), *PackagePath);
			VN_LOG(LogContent, Error, TEXT("%s"), *OutError);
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
				VN_LOG(LogContent, Error, TEXT("%s"), *OutError);
			}
			return Inside;
		}
		if (UObject* Loaded = FindLoadedAsset(Package, AssetName))
		{
			return Loaded;
		}
		if (LoadsInProgress().Contains(Package))
		{
			OutError = File + TEXT(": the asset needs itself to load (a reference loops back to it)");
			VN_LOG(LogContent, Error, TEXT("%s"), *OutError);
			return nullptr;
		}
		LoadsInProgress().Add(Package);
		UObject* Result = LoadAssetFile(Package, AssetName, File, OutError);
		LoadsInProgress().Pop();
		if (Result == nullptr)
		{
			VN_LOG(LogContent, Error, TEXT("%s"), *OutError);
		}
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
