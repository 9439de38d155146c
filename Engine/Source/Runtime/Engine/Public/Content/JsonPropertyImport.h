#pragma once

// Setting reflected values from the JSON of content files. Every loader of the engine (levels,
// blueprint classes, data tables, other assets) goes through these, so a value means the same
// everywhere:
//   bool            true / false
//   numbers         a JSON number that fits the type (integers take whole numbers only)
//   FString, FName, FText   a string
//   enums           "Name" or "EType::Name", or the enumerator's number
//   objects         an asset path ("/Game/Sounds/Hit"), loaded; "None" or null; in a level,
//                   {"Actor": "Name"} for another actor of the level
//   classes         a class name ("PlayerStart"), a script path ("/Script/Engine.PlayerStart") or a
//                   blueprint path ("/Game/BP/BP_Hero", "/Game/BP/BP_Hero.BP_Hero_C")
//   soft pointers   a path string, not loaded
//   structures      an object of member values; a structure of numbers only (FVector, FRotator,
//                   FLinearColor...) may also be an array of all its members in member order
//   arrays, sets    an array of element values
//   maps            an object whose keys are read as the key type's text, or an array of
//                   [key, value] pairs
// Wrong kinds of value, numbers that do not fit, unknown members and unknown names are errors.

#include "CoreMinimal.h"
#include "UObject/Object.h"
#include "Misc/ValueOrError.h"
#include <nlohmann/json_fwd.hpp>

class FProperty;
class UClass;
class UScriptStruct;

namespace Content
{
	// Content JSON keeps the keys of an object in file order, so values apply (and errors show)
	// in the order they were written.
	using FJson = nlohmann::ordered_json;

	// Where a value sits in its file ("Actors[2].Properties.Speed", "Rows[0] (\"1\").Count")
	// and what is wrong with it.
	using FJsonImportError = FError;

	struct FJsonImportContext
	{
		// Answers {"Actor": "Name"} inside a level; unset elsewhere, where such a value is an error.
		TFunction<UObject*(FName ActorName)> FindActor;
	};

	// Sets the value of Property's type at Value. On failure OutError's place is Place followed by
	// where inside the value it went wrong ("[2]", ".X").
	bool ImportJsonValue(const FProperty* Property, void* Value, const FJson& Json, const FJsonImportContext& Context,
		const FString& Place, FJsonImportError& OutError);

	// The same for Property's value inside Container (an object, structure or row); the only form
	// that reaches bitfield bools.
	bool ImportJsonProperty(const FProperty* Property, void* Container, const FJson& Json, const FJsonImportContext& Context,
		const FString& Place, FJsonImportError& OutError);

	// A structure value in place: members not named keep their value.
	bool ImportJsonStruct(const UScriptStruct* Struct, void* Value, const FJson& Json, const FJsonImportContext& Context,
		const FString& Place, FJsonImportError& OutError);

	// A "Properties" object: {"Path": value, ...}, applied in order. A path is a property of the
	// object, or "Sub.Property" through a subobject (a component, by name), an object property or
	// a structure; on an actor, "Root.X" reaches the root component whatever its name. Keys that
	// start with "//" are comments.
	bool ImportJsonProperties(UObject* Object, const FJson& Properties, const FJsonImportContext& Context,
		const FString& Place, FJsonImportError& OutError);

	// The class content names by Text: a class name, a script path or a blueprint path (the
	// blueprint is loaded if it is not yet). Null with a reason when there is no such class.
	UClass* ResolveClass(const FString& Text, FString& OutError);

	// "/Game/BP/BP_Hero" -> "/Game/BP/BP_Hero.BP_Hero_C"; other paths unchanged.
	FString NormalizeBlueprintClassPath(const FString& Path);

	// True for the keys of content objects that are comments ("//...").
	bool IsCommentKey(const FString& Key);
}
