/*
 * Reads the keys of a JSON object for the content readers and reports what is wrong with them.
 * Readers pass the place of their object down; Member and Index extend it, and Fail stores it with
 * the message, so that an error names the exact value. FindKey gives the pointer that ReadString
 * and the asset readers work on, while CheckKeys goes over the keys before they are read.
 */
#include "Content/ContentJson.h"

#include <filesystem>

namespace Content
{
	bool Fail(FJsonImportError& OutError, const FString& Place, const FString& Message)
	{
		OutError.Place = Place;
		OutError.Message = Message;
		return false;
	}

	FString Member(const FString& Place, const FString& Name)
	{
		return Place.IsEmpty() ? Name : Place + TEXT(".") + Name;
	}

	FString Index(const FString& Place, size_t I)
	{
		return Place + FString::Printf(TEXT("[%llu]"), (unsigned long long)I);
	}

	FString JsonString(const FJson& Json)
	{
		// Json must be a string: get_ref throws for other types, so callers test is_string first.
		return FString(Json.get_ref<const std::string&>());
	}

	FString DescribeJson(const FJson& Json)
	{
		switch (Json.type())
		{
		case FJson::value_t::null: return TEXT("null");
		case FJson::value_t::boolean: return TEXT("a boolean");
		case FJson::value_t::number_integer:
		case FJson::value_t::number_unsigned: return TEXT("an integer");
		case FJson::value_t::number_float: return TEXT("a number");
		case FJson::value_t::string: return TEXT("a string");
		case FJson::value_t::array: return TEXT("an array");
		case FJson::value_t::object: return TEXT("an object");
		default: return TEXT("a value");
		}
	}

	bool IsNoneValue(const FJson& Json)
	{
		return Json.is_null() || (Json.is_string() && (Json.get_ref<const std::string&>().empty() || JsonString(Json) == TEXT("None")));
	}

	const FJson* FindKey(const FJson& Object, const char* Key)
	{
		// The pointer leads into Object, so it lasts only while Object is alive and unchanged.
		const auto Found = Object.find(Key);
		return Found == Object.end() ? nullptr : &*Found;
	}

	bool CheckKeys(const FJson& Object, std::initializer_list<const char*> Allowed, const FString& Place, const TCHAR* What, FJsonImportError& OutError)
	{
		for (const auto& Item : Object.items())
		{
			const FString Key(Item.key());
			bool bKnown = IsCommentKey(Key);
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

	// Out is cleared first, so it holds nothing from before when this fails. A key that is present
	// must be a string even when it is optional: an explicit null is an error, not a missing key.
	bool ReadString(const FJson& Object, const char* Key, bool bRequired, const FString& Place, FString& Out, FJsonImportError& OutError)
	{
		Out.Empty();
		const FJson* Found = FindKey(Object, Key);
		if (Found == nullptr)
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

	bool FileExists(const FString& File)
	{
		// With an error code the test does not throw; a path that cannot be examined counts as no
		// file.
		std::error_code Error;
		return std::filesystem::is_regular_file(std::filesystem::path(File.ToStdString()), Error);
	}
}
