#pragma once

// Classes made at run time from a parent class: what content's blueprints are. A blueprint class
// builds its objects with its native ancestor's constructor, then runs its construction steps
// (property overrides, added components), parents' steps first; it may override events and
// functions by name with bodies given as callables, and implement interfaces without native code.

#include "UObject/UObjectGlobals.h"

namespace Blueprint
{
	// AssetPath is the package path, e.g. "/Game/Characters/Blueprint/BP_ThirdPersonCharacter";
	// the class is named after its last part with "_C" ("BP_ThirdPersonCharacter_C").
	UClass* CreateClass(UClass* Parent, const FString& AssetPath);

	// Replaces (for objects of this class and its children) the function or event of that name
	// found on the parent chain, keeping its parameters. A name nothing declares makes a new
	// function without parameters. Returns null for a null class.
	UFunction* OverrideFunction(UClass* Class, FName FunctionName, UFunction::FScriptFunc Body);

	// The class implements the interface in the blueprint only: its events reach the class's
	// overrides, and native code that asks for the native part gets none.
	void ImplementInterface(UClass* Class, UClass* Interface);

	void AddConstructionStep(UClass* Class, TFunction<void(UObject*)> Step);

	// Behaviours: bodies for events and functions written in native code outside the class's
	// own module, registered under a name so that content can attach them to its blueprints
	// ("Overrides" in a blueprint file). A body gets the object and the parameter block of the
	// function it replaces. Registering a name again replaces its body.
	void RegisterBehaviour(FName Name, UFunction::FScriptFunc Body);
	// The body registered under Name, or null.
	const UFunction::FScriptFunc* FindBehaviour(FName Name);

	// A property override applied to every new object of the class: "Speed" or, for a value inside
	// a subobject or structure, "Mesh.RelativeLocation" / "Stats.Price". The value is text as the
	// console takes it. False (with a reason) when the path or the value is not valid for the class.
	bool AddPropertyOverride(UClass* Class, const FString& PropertyPath, const FString& ValueText, FString* OutError = nullptr);

	// Resolves "A.B.C" from an object: A is a property of the object (or the name of a subobject),
	// B a property of what A holds, and so on. Gives the property and the address of its container.
	bool ResolvePropertyPath(UObject* Object, const FString& Path, FProperty*& OutProperty, void*& OutContainer, FString* OutError = nullptr);
	bool SetPropertyByText(UObject* Object, const FString& Path, const FString& ValueText, FString* OutError = nullptr);
	bool GetPropertyAsText(UObject* Object, const FString& Path, FString& OutText, FString* OutError = nullptr);
}
