/*
 * Builds an asset from a parsed JSON file whose "Class" names a plain object class, with data
 * tables as a special case. MakeObjectAsset resolves the class, sends data tables to
 * MakeDataTable, refuses classes that cannot stand alone, and otherwise makes the object and
 * imports its "Properties". Both makers check the file's top-level keys before they create
 * anything, and call PostLoad last, once every value is in. A failure fills OutError and gives
 * null, but an object already made stays in the package for the caller to discard.
 */
#include "Content/ContentLoaderInternal.h"
#include "Content/ContentJson.h"
#include "Components/ActorComponent.h"
#include "Engine/DataTable.h"
#include "Engine/World.h"
#include "GameFramework/Actor.h"
#include "UObject/Package.h"
#include "UObject/UObjectGlobals.h"

namespace
{
	using namespace Content;

	UObject* MakeDataTable(UPackage* Package, const FString& Name, UClass* Class, const FJson& Root, FJsonImportError& OutError)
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
			// A name that belongs to a class or an enum gets its own message, so that a wrong kind
			// of type is told apart from a misspelt name.
			const bool bOtherType = FindClassByName(StructName) != nullptr || FindEnumByName(StructName) != nullptr;
			Fail(OutError, TEXT("RowStruct"), FString::Printf(bOtherType ? TEXT("'%s' is not a struct") : TEXT("unknown struct '%s'"), *StructName));
			return nullptr;
		}
		const FJson* Rows = FindKey(Root, "Rows");
		// A missing Rows is accepted and makes an empty table, which is why the loop below tests
		// for null.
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
			// The text "None" also converts to the none name, so a non-empty string can still fail
			// here.
			if (Key.IsNone())
			{
				Fail(OutError, Place + TEXT(".Name"), TEXT("a row needs a name"));
				return nullptr;
			}
			// From here on errors name the row too: the third row, named Sword, gives Rows[2]
			// ("Sword").
			Place += FString::Printf(TEXT(" (\"%s\")"), *RowName);
			if (Table->FindRowUnchecked(Key) != nullptr)
			{
				Fail(OutError, Place, FString::Printf(TEXT("duplicate row name '%s'"), *RowName));
				return nullptr;
			}
			// The row is in the table before its fields are read, so fields the file leaves out
			// keep what AddDefaultRow gave them.
			uint8* Memory = Table->AddDefaultRow(Key);
			for (const auto& Field : Row.items())
			{
				const FString FieldName(Field.key());
				if (Field.key() == "Name" || IsCommentKey(FieldName))
				{
					continue;
				}
				const FProperty* P = Struct->FindPropertyByName(FName(*FieldName));
				if (P == nullptr)
				{
					Fail(OutError, Member(Place, FieldName), FString::Printf(TEXT("%s has no field '%s'"), *Struct->GetName(), *FieldName));
					return nullptr;
				}
				if (!ImportJsonProperty(P, Memory, Field.value(), NoLevel, Member(Place, FieldName), OutError))
				{
					return nullptr;
				}
			}
		}
		Table->PostLoad();
		return Table;
	}
}

namespace Content
{
	UObject* MakeObjectAsset(UPackage* Package, const FString& Name, const FString& ClassName, const FJson& Root, FJsonImportError& OutError)
	{
		FString Error;
		UClass* Class = ResolveClass(ClassName, Error);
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
		// Tested before the general refusals, as a table's rows need their own reader and its file
		// allows RowStruct and Rows in place of Properties.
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
			if (!ImportJsonProperties(Object, *Props, FJsonImportContext(), TEXT("Properties"), OutError))
			{
				return nullptr;
			}
		}
		Object->PostLoad();
		return Object;
	}

}
