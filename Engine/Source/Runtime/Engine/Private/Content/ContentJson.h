#pragma once

// Small helpers every content reader shares: reading keys of a JSON object, naming the place
// of a value in its file and failing with it.

#include "CoreMinimal.h"
#include "Content/JsonPropertyImport.h"

#include <initializer_list>
#include <nlohmann/json.hpp>

namespace Content
{
	// Fills OutError and gives false, so that a reader can `return Fail(...)`.
	bool Fail(FJsonImportError& OutError, const FString& Place, const FString& Message);

	// "Place.Name" ("Name" at the top); "Place[I]".
	FString Member(const FString& Place, const FString& Name);
	FString Index(const FString& Place, size_t I);

	FString JsonString(const FJson& Json);

	// "a string", "an array"...: what a value is, for messages.
	FString DescribeJson(const FJson& Json);

	// null, "" and "None" mean no object.
	bool IsNoneValue(const FJson& Json);

	// Object[Key], or null when it is not there.
	const FJson* FindKey(const FJson& Object, const char* Key);

	// Every key of Object must be one of Allowed (or a comment): a misspelt key is an error
	// rather than a setting silently ignored.
	bool CheckKeys(const FJson& Object, std::initializer_list<const char*> Allowed, const FString& Place, const TCHAR* What, FJsonImportError& OutError);

	// Reads Object[Key] as a string. A missing optional key leaves Out empty.
	bool ReadString(const FJson& Object, const char* Key, bool bRequired, const FString& Place, FString& Out, FJsonImportError& OutError);

	bool FileExists(const FString& File);
}
