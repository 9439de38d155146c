/*
 * Turns a blueprint's JSON into a new class and gives objects of that class the file's components
 * and values. MakeBlueprint validates the file into an FBlueprintSpec, creates the class, then
 * runs ApplyBlueprint on its default object, which imports the JSON and so tries it out.
 * CompileCopies next turns the same JSON into property paths, and a construction step uses
 * InstanceBlueprint to copy along them from the default object to each new one. If a path cannot
 * be compiled, the step runs ApplyBlueprint instead. The spec is shared with that step and
 * outlives the load.
 */
#include "Content/ContentLoaderInternal.h"
#include "Content/ContentJson.h"
#include "Animation/AnimInstance.h"
#include "Components/ActorComponent.h"
#include "Components/SceneComponent.h"
#include "GameFramework/Actor.h"
#include "UObject/BlueprintClass.h"
#include "UObject/PropertyTypes.h"
#include "UObject/UObjectGlobals.h"

#include <memory>

namespace
{
	using namespace Content;


	// One value the blueprint sets, as a way to reach it from an object of the class: the
	// object itself, its root component ("Root.X") or a subobject by name, then a chain of
	// properties (structures and object references on the way, the value last).
	struct FValueCopy
	{
		enum class ETarget : uint8 { Object, Root, Subobject };
		ETarget Target = ETarget::Object;
		FName Subobject;
		// Outermost property first. For a path Offset.X this is [Offset, X]: the properties before
		// the last are walked, and the last one is the value copied. CopyValue takes Last(), so a
		// finished copy needs at least one entry.
		TArray<const FProperty*> Chain;
	};

	struct FComponentSpec
	{
		UClass* Class = nullptr;
		FName Name;
		FName AttachTo;
		FJson Properties;
		TArray<FValueCopy> Copies; // of Properties, read from the default object's component
	};

	// What a blueprint file adds to every object of its class.
	struct FBlueprintSpec
	{
		FString File;
		// In file order, which is also the order they are made in: an AttachTo finds only
		// components that exist by then.
		TArray<FComponentSpec> Components;
		FJson Properties;
		TArray<FValueCopy> Copies; // of Properties, read from the class default object
		const UObject* Default = nullptr;
	};

	// The container of the copy's last property inside Object, or null when the way is broken
	// (a subobject or reference missing).
	void* ReachContainer(UObject* Object, const FValueCopy& Copy)
	{
		UObject* Target = Object;
		if (Copy.Target == FValueCopy::ETarget::Root)
		{
			AActor* Actor = Cast<AActor>(Object);
			Target = Actor ? Actor->GetRootComponent() : nullptr;
		}
		else if (Copy.Target == FValueCopy::ETarget::Subobject)
		{
			Target = StaticFindObjectFast(nullptr, Object, Copy.Subobject);
		}
		if (Target == nullptr)
		{
			return nullptr;
		}
		void* Container = Target;
		// Stops one short of the end: with a chain of [A, B, C] it steps through A and B and gives
		// the container that holds C. A chain of one gives the target itself.
		for (int32 I = 0; I + 1 < Copy.Chain.Num(); ++I)
		{
			const FProperty* P = Copy.Chain[I];
			void* Value = P->ContainerPtrToValuePtr(Container);
			if (const FObjectPropertyBase* Reference = dynamic_cast<const FObjectPropertyBase*>(P))
			{
				Container = Reference->GetObjectValue(Value);
			}
			else
			{
				Container = Value;
			}
			if (Container == nullptr)
			{
				return nullptr;
			}
		}
		return Container;
	}

	// Finds the value's container separately in both objects, as a name or a reference can lead to
	// a different object in each. Gives false and writes nothing when either way is broken.
	bool CopyValue(const FValueCopy& Copy, const UObject* From, UObject* To)
	{
		const void* Source = ReachContainer(const_cast<UObject*>(From), Copy);
		void* Dest = ReachContainer(To, Copy);
		if (Source == nullptr || Dest == nullptr)
		{
			return false;
		}
		const FProperty* Leaf = Copy.Chain.Last();
		// A bool may be one bit of a shared byte, which has no address of its own, so it is read
		// and written through the property; other values are copied by address.
		if (const FBoolProperty* Bool = dynamic_cast<const FBoolProperty*>(Leaf))
		{
			Bool->SetPropertyValue_InContainer(Dest, Bool->GetPropertyValue_InContainer(Source));
		}
		else
		{
			Leaf->CopyValue(Leaf->ContainerPtrToValuePtr(Dest), Leaf->ContainerPtrToValuePtr(Source));
		}
		return true;
	}

	// The copies that give an object what the "Properties" object gives it, found on Object (on
	// which the values were imported): a structure written member by member copies just those
	// members, as the import left the others alone.
	void AddCopies(const FValueCopy& Base, const UStruct* Struct, const FJson& Value, TArray<FValueCopy>& Out);

	// Extends Base by P, then either ends the path there or goes on into the structure. {"Offset":
	// {"X": 1, "Z": 2}} gives the two paths [Offset, X] and [Offset, Z] and leaves Y alone. A
	// structure written in another form than an object has no member keys to follow and is copied
	// whole.
	void AddMemberCopies(const FValueCopy& Base, const FProperty* P, const FJson& Value, TArray<FValueCopy>& Out)
	{
		FValueCopy Copy = Base;
		Copy.Chain.Add(P);
		const FStructPropertyBase* StructProp = dynamic_cast<const FStructPropertyBase*>(P);
		if (StructProp != nullptr && Value.is_object())
		{
			AddCopies(Copy, StructProp->GetStruct(), Value, Out);
			return;
		}
		Out.Add(MoveTemp(Copy));
	}

	void AddCopies(const FValueCopy& Base, const UStruct* Struct, const FJson& Value, TArray<FValueCopy>& Out)
	{
		for (const auto& Item : Value.items())
		{
			const FString Key(Item.key());
			if (IsCommentKey(Key))
			{
				continue;
			}
			if (const FProperty* P = Struct->FindPropertyByName(FName(*Key)))
			{
				AddMemberCopies(Base, P, Item.value(), Out);
			}
		}
	}

	// The copies for a "Properties" object already imported on Object without error.
	bool CompileCopies(UObject* Object, const FJson& Properties, TArray<FValueCopy>& Out)
	{
		// Each key is followed on Object as a path and the way is recorded, with no value written.
		// False means some key could not be followed; Out may then hold part of the copies, and
		// the caller must not use them.
		for (const auto& Item : Properties.items())
		{
			const FString Key(Item.key());
			if (IsCommentKey(Key))
			{
				continue;
			}
			FValueCopy Copy;
			UObject* Target = Object;
			FString Path = Key;
			UObject* Before = Target;
			// ResolveRootPath can change both arguments: when it moves Target to another object,
			// what is left in Path is looked up from that object, and the copy has to start from
			// the root component too.
			if (!ResolveRootPath(Target, Path))
			{
				return false;
			}
			if (Target != Before)
			{
				Copy.Target = FValueCopy::ETarget::Root;
			}
			TArray<FString> Parts;
			Path.ParseIntoArray(Parts, TEXT("."), true);
			// Struct and Container move together: Struct is the type to look the next part up in,
			// Container the memory it lies in. For Offset.X, the first pass finds Offset in the
			// class and moves into the structure, the second finds X there and adds the copy.
			const UStruct* Struct = Target->GetClass();
			void* Container = Target;
			for (int32 I = 0; I < Parts.Num(); ++I)
			{
				const bool bLast = I == Parts.Num() - 1;
				const FProperty* P = Struct->FindPropertyByName(FName(*Parts[I]));
				// Only the first of several parts can name a subobject, and a property of the same
				// name wins. It adds nothing to Chain, since the subobject is found by name on
				// each object and the chain starts inside it.
				if (P == nullptr && I == 0 && !bLast && Copy.Target == FValueCopy::ETarget::Object)
				{
					UObject* Sub = StaticFindObjectFast(nullptr, Target, FName(*Parts[I]));
					if (Sub == nullptr)
					{
						return false;
					}
					Copy.Target = FValueCopy::ETarget::Subobject;
					Copy.Subobject = FName(*Parts[I]);
					Struct = Sub->GetClass();
					Container = Sub;
					continue;
				}
				if (P == nullptr)
				{
					return false;
				}
				if (bLast)
				{
					AddMemberCopies(Copy, P, Item.value(), Out);
					break;
				}
				Copy.Chain.Add(P);
				void* Value = P->ContainerPtrToValuePtr(Container);
				if (const FStructPropertyBase* StructProp = dynamic_cast<const FStructPropertyBase*>(P))
				{
					Struct = StructProp->GetStruct();
					Container = Value;
				}
				else if (const FObjectPropertyBase* Reference = dynamic_cast<const FObjectPropertyBase*>(P))
				{
					UObject* Inner = Reference->GetObjectValue(Value);
					if (Inner == nullptr)
					{
						return false;
					}
					Struct = Inner->GetClass();
					Container = Inner;
				}
				else
				{
					return false;
				}
			}
		}
		return true;
	}

	// Runs on the default object during the load, and on each new object when the values cannot be
	// copied. Components come first because the object's own Properties may lead into them by
	// name. Actor is null for an object that is not an actor; MakeBlueprint refuses components
	// there, so the loop that uses it does not run.
	bool ApplyBlueprint(UObject* Object, const FBlueprintSpec& Spec, FJsonImportError& OutError)
	{
		const FJsonImportContext NoLevel;
		AActor* Actor = Cast<AActor>(Object);
		for (int32 I = 0; I < Spec.Components.Num(); ++I)
		{
			const FComponentSpec& C = Spec.Components[I];
			const FString Place = FString::Printf(TEXT("Components[%d]"), I);
			// ReadComponentSpecs compared the file's components with one another; this finds a
			// name the object has in use already, such as one from the parent class.
			if (StaticFindObjectFast(nullptr, Actor, C.Name) != nullptr)
			{
				return Fail(OutError, Place + TEXT(".Name"), FString::Printf(TEXT("%s has a component named %s already"), *Actor->GetClass()->GetName(), *C.Name.ToString()));
			}
			UClass* ComponentClass = C.Class;
			const bool bScene = ComponentClass->IsChildOf(USceneComponent::StaticClass());
			// Read again for each component, because an earlier one may have become the root. On
			// an actor without a root, scene components A and B with no AttachTo make A the root
			// and attach B to it.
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

	// What ApplyBlueprint does, from the default object instead of the file: the same
	// components, made and attached in the same order, each given its template's values, then
	// the object's own values.
	bool InstanceBlueprint(UObject* Object, const FBlueprintSpec& Spec, FJsonImportError& OutError)
	{
		AActor* Actor = Cast<AActor>(Object);
		for (int32 I = 0; I < Spec.Components.Num(); ++I)
		{
			const FComponentSpec& C = Spec.Components[I];
			const FString Place = FString::Printf(TEXT("Components[%d]"), I);
			if (StaticFindObjectFast(nullptr, Actor, C.Name) != nullptr)
			{
				return Fail(OutError, Place + TEXT(".Name"), FString::Printf(TEXT("%s has a component named %s already"), *Actor->GetClass()->GetName(), *C.Name.ToString()));
			}
			USceneComponent* Parent = Actor->GetRootComponent();
			// Whether the component can be attached at all is not asked again: that depends on its
			// class alone, and the default object would have failed the load.
			if (!C.AttachTo.IsNone())
			{
				Parent = Cast<USceneComponent>(StaticFindObjectFast(nullptr, Actor, C.AttachTo));
				if (Parent == nullptr)
				{
					return Fail(OutError, Place + TEXT(".AttachTo"), FString::Printf(TEXT("%s has no scene component named %s"), *Actor->GetClass()->GetName(), *C.AttachTo.ToString()));
				}
			}
			// A blueprint derived from this one runs this step on its own default object too,
			// whose components must be templates.
			const EObjectFlags Flags = Object->HasAnyFlags(RF_ClassDefaultObject | RF_ArchetypeObject) ? RF_ArchetypeObject : RF_NoFlags;
			UActorComponent* Component = NewObject<UActorComponent>(Actor, C.Class, C.Name, Flags);
			if (Component == nullptr)
			{
				return Fail(OutError, Place, FString::Printf(TEXT("cannot make a %s"), *C.Class->GetName()));
			}
			Actor->AddOwnedComponent(Component);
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
			// This is the component that ApplyBlueprint made under the same name on the default
			// object. If it is missing, only a component with values to copy fails.
			const UObject* Template = StaticFindObjectFast(nullptr, const_cast<UObject*>(Spec.Default), C.Name);
			for (const FValueCopy& Copy : C.Copies)
			{
				if (Template == nullptr || !CopyValue(Copy, Template, Component))
				{
					return Fail(OutError, Place + TEXT(".Properties"), FString::Printf(TEXT("%s cannot take its template's values"), *C.Name.ToString()));
				}
			}
		}
		// These follow the components, because a copy may start at the root component or at one of
		// the subobjects made above.
		for (const FValueCopy& Copy : Spec.Copies)
		{
			if (!CopyValue(Copy, Spec.Default, Object))
			{
				return Fail(OutError, TEXT("Properties"), FString::Printf(TEXT("%s cannot take the default object's value of %s"), *Object->GetName(), *Copy.Chain.Last()->GetName()));
			}
		}
		RefreshTransforms(Object);
		return true;
	}

	// Checks what the file alone can tell and collects the specs; no component is made. AttachTo
	// is not checked against the list, because it may name a component of the parent class, which
	// is looked up on the object later.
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
			// AttachTo, paths in Properties and the template lookup all find a component by its
			// name, so it must be unique in the file.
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
				// Copied out of the file's JSON, because the spec lives on in the class's
				// construction step after the load has ended.
				C.Properties = *Props;
			}
			Spec.Components.Add(MoveTemp(C));
		}
		return true;
	}

}

namespace Content
{
	// Names, parents and the shape of the file are checked before CreateClass, property values
	// after it, on the default object. A failure in that second part leaves a class behind, which
	// LoadAssetFile hands to DiscardLoad with the package.
	UObject* MakeBlueprint(const FString& PackagePath, const FString& File, const FJson& Root, FJsonImportError& OutError)
	{
		FString ParentName, Error;
		if (!CheckKeys(Root, {"Class", "Parent", "Interfaces", "Properties", "Components", "Overrides"}, FString(), TEXT("a blueprint"), OutError)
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

		// "Overrides": event or function name to the name of a registered behaviour. Checked
		// before the class exists, so a bad name leaves nothing made.
		TArray<TPair<FName, const UFunction::FScriptFunc*>> Overrides;
		if (const FJson* List = FindKey(Root, "Overrides"))
		{
			if (!List->is_object())
			{
				Fail(OutError, TEXT("Overrides"), TEXT("expected an object of event or function names to behaviour names"));
				return nullptr;
			}
			for (const auto& Item : List->items())
			{
				const FString Key(Item.key());
				if (IsCommentKey(Key))
				{
					continue;
				}
				const FString Place = TEXT("Overrides.") + Key;
				if (!Item.value().is_string())
				{
					Fail(OutError, Place, TEXT("expected the name of a behaviour"));
					return nullptr;
				}
				const FString BehaviourName = JsonString(Item.value());
				const UFunction::FScriptFunc* Body = Blueprint::FindBehaviour(FName(*BehaviourName));
				if (Body == nullptr)
				{
					Fail(OutError, Place, FString::Printf(TEXT("there is no behaviour named %s"), *BehaviourName));
					return nullptr;
				}
				// An animation blueprint may also give a body to the event of a named notify
				// of its animations ("AnimNotify_ContinueCombo"), which nothing declares.
				const FString NotifyPrefix(TEXT("AnimNotify_"));
				// The bare prefix is not enough: AnimNotify_ has 11 characters, so a key needs at
				// least 12, such as AnimNotify_A. A key that passes skips the lookup in the
				// parent.
				const bool bNotifyEvent = Parent->IsChildOf(UAnimInstance::StaticClass()) && Key.StartsWith(NotifyPrefix) && Key.Len() > NotifyPrefix.Len();
				if (!bNotifyEvent && Parent->FindFunctionByName(FName(*Key)) == nullptr)
				{
					Fail(OutError, Place, FString::Printf(TEXT("%s has no event or function named %s"), *Parent->GetName(), *Key));
					return nullptr;
				}
				Overrides.Add(TPair<FName, const UFunction::FScriptFunc*>(FName(*Key), Body));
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
		// ApplyBlueprint and InstanceBlueprint rely on this: they use the actor without a test
		// once there is a component.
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
		for (const TPair<FName, const UFunction::FScriptFunc*>& Override : Overrides)
		{
			Blueprint::OverrideFunction(Class, Override.Key, *Override.Value);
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
		// The content is read once, here: new objects get their components and values copied
		// from the default object, which holds them now. Content that cannot be copied that
		// way is imported for each new object, as the default object's was.
		bool bCopies = CompileCopies(Default, Spec->Properties.is_null() ? FJson::object() : Spec->Properties, Spec->Copies);
		for (FComponentSpec& C : Spec->Components)
		{
			UObject* Template = StaticFindObjectFast(nullptr, Default, C.Name);
			// The && stops at the first failure, so later components may have no Copies at all.
			// One flag covers the whole blueprint: when it is false no copy is used, not even
			// those that compiled.
			bCopies = bCopies && Template != nullptr && CompileCopies(Template, C.Properties.is_null() ? FJson::object() : C.Properties, C.Copies);
		}
		Spec->Default = Default;
		// Added after the default object is made, so it does not run on that object, which has had
		// ApplyBlueprint already; a second run would find its component names taken. The lambda
		// owns a share of Spec, which keeps it alive after this function returns. A step returns
		// nothing, so a failure is logged with the file and the object.
		Blueprint::AddConstructionStep(Class, [Spec, bCopies](UObject* Object) {
			FJsonImportError Error;
			if (!(bCopies ? InstanceBlueprint(Object, *Spec, Error) : ApplyBlueprint(Object, *Spec, Error)))
			{
				VN_LOG(LogContent, Error, TEXT("%s: %s (making %s)"), *Spec->File, *Error.ToString(), *Object->GetName());
			}
		});
		return Class;
	}
}
