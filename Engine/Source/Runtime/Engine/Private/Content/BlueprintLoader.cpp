#include "Content/ContentLoaderInternal.h"
#include "Content/ContentJson.h"
#include "Components/ActorComponent.h"
#include "Components/SceneComponent.h"
#include "GameFramework/Actor.h"
#include "UObject/BlueprintClass.h"
#include "UObject/UObjectGlobals.h"

#include <memory>

namespace
{
	using namespace Content;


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

	bool ApplyBlueprint(UObject* Object, const FBlueprintSpec& Spec, FJsonImportError& OutError)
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
			if (!C.Properties.is_null() && !ImportJsonProperties(Component, C.Properties, NoLevel, Place + TEXT(".Properties"), OutError))
			{
				return false;
			}
		}
		if (!Spec.Properties.is_null() && !ImportJsonProperties(Object, Spec.Properties, NoLevel, TEXT("Properties"), OutError))
		{
			return false;
		}
		RefreshTransforms(Object);
		return true;
	}

	bool ReadComponentSpecs(const FJson& Components, FBlueprintSpec& Spec, FJsonImportError& OutError)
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
			C.Class = ResolveClass(ClassName, Error);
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

}

namespace Content
{
	UObject* MakeBlueprint(const FString& PackagePath, const FString& File, const FJson& Root, FJsonImportError& OutError)
	{
		FString ParentName, Error;
		if (!CheckKeys(Root, {"Class", "Parent", "Interfaces", "Properties", "Components"}, FString(), TEXT("a blueprint"), OutError)
			|| !ReadString(Root, "Parent", true, FString(), ParentName, OutError))
		{
			return nullptr;
		}
		UClass* Parent = ResolveClass(ParentName, Error);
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
				UClass* Interface = Item.is_string() ? ResolveClass(JsonString(Item), Error) : nullptr;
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
			FJsonImportError Error;
			if (!ApplyBlueprint(Object, *Spec, Error))
			{
				VN_LOG(LogContent, Error, TEXT("%s: %s (making %s)"), *Spec->File, *Error.ToString(), *Object->GetName());
			}
		});
		return Class;
	}
}
