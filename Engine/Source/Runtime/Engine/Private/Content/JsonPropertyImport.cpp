/*
 * Writes JSON values into reflected C++ properties. ImportJsonProperties resolves each key of an
 * object to a property and its container, then calls ImportJsonProperty, which finds the value's
 * address and passes it to ImportJsonValue. That picks a reader by the property's kind, and
 * structs and containers come back to it for their members and elements. The context with the
 * actor lookup, and the place used in error texts, travel down this recursion. The first failure
 * ends the import, and properties set before it stay set, so undoing them is up to the caller.
 */
#include "Content/JsonPropertyImport.h"
#include "Content/ContentJson.h"
#include "Content/ContentLoaderInternal.h"
#include "GameFramework/Actor.h"
#include "Components/SceneComponent.h"
#include "UObject/BlueprintClass.h"
#include "UObject/PropertyTypes.h"

#include <cfloat>
#include <cmath>
#include <nlohmann/json.hpp>

namespace Content
{
	// Lets a file carry remarks among its values: the struct and object readers skip such keys
	// before they look up a member.
	bool IsCommentKey(const FString& Key)
	{
		return Key.StartsWith(TEXT("//"));
	}

	// "/Game/Doors/Gate" becomes "/Game/Doors/Gate.Gate_C", the class rather than the asset. A
	// path that already has a dot comes back unchanged, so normalizing twice does no harm.
	FString NormalizeBlueprintClassPath(const FString& Path)
	{
		if (!Path.StartsWith(TEXT("/Game/")) || Path.Contains(TEXT(".")))
		{
			return Path;
		}
		FString Package, Object;
		SplitObjectPath(Path, Package, Object);
		return Package + TEXT(".") + Object + TEXT("_C");
	}

	// Null means failure, with the reason in OutError. An empty text or "None" counts as a failure
	// here, so callers for whom no class is a valid value must test for that first, as ImportClass
	// does.
	UClass* ResolveClass(const FString& Text, FString& OutError)
	{
		const FString Name = Text.TrimStartAndEnd();
		if (Name.IsEmpty() || Name == TEXT("None"))
		{
			OutError = TEXT("no class given");
			return nullptr;
		}
		// "/Script/..." paths name native classes and go to FindClassByName with the plain names;
		// any other path is a blueprint, which may have to be loaded.
		if (Name.StartsWith(TEXT("/")) && !Name.StartsWith(TEXT("/Script/")))
		{
			// A blueprint: find it, or load it from its file.
			FString Error;
			UObject* Found = StaticLoadObject(UClass::StaticClass(), nullptr, *NormalizeBlueprintClassPath(Name), &Error);
			if (Found == nullptr)
			{
				OutError = FString::Printf(TEXT("cannot load class '%s': %s"), *Name, *Error);
			}
			// The cast relies on the load having been asked for a UClass. A failed load passes
			// through as null.
			return static_cast<UClass*>(Found);
		}
		UClass* Class = FindClassByName(Name);
		if (Class == nullptr)
		{
			OutError = FString::Printf(TEXT("unknown class '%s'"), *Name);
		}
		return Class;
	}
}

namespace
{
	using namespace Content;

	// Hands back the result of Fail, so a reader can report the error and leave in one statement.
	bool WrongKind(FJsonImportError& OutError, const FString& Place, const FProperty* Property, const TCHAR* Expected, const FJson& Json)
	{
		return Fail(OutError, Place, FString::Printf(TEXT("expected %s for %s, got %s"), Expected, *Property->GetCPPType(), *DescribeJson(Json)));
	}

	// Reached only for the numeric kinds listed in ImportJsonValue, which is why the cast is used
	// without a test. The other readers rely on the same switch for theirs.
	bool ImportNumber(const FProperty* Property, void* Value, const FJson& Json, const FString& Place, FJsonImportError& OutError)
	{
		const FNumericProperty* Numeric = dynamic_cast<const FNumericProperty*>(Property);
		if (!Json.is_number())
		{
			return WrongKind(OutError, Place, Property, TEXT("a number"), Json);
		}
		bool bOk = false;
		// Unsigned must be asked first: the JSON library also answers true to is_number_integer
		// for unsigned numbers, and one above the int64 maximum would not survive being read as
		// int64.
		if (Json.is_number_unsigned())
		{
			bOk = Numeric->SetUnsignedIntValue(Value, Json.get<uint64>());
		}
		else if (Json.is_number_integer())
		{
			bOk = Numeric->SetIntValue(Value, Json.get<int64>());
		}
		else
		{
			// The property refuses what its type cannot hold: fractions for integers, 1e300 for a float.
			bOk = Numeric->SetFloatingPointValue(Value, Json.get<double>());
		}
		if (!bOk)
		{
			return Fail(OutError, Place, FString::Printf(TEXT("%s is not a valid %s"), Json.dump().c_str(), *Property->GetCPPType()));
		}
		return true;
	}

	bool ImportEnum(const FProperty* Property, void* Value, const FJson& Json, const FString& Place, FJsonImportError& OutError)
	{
		const FEnumPropertyBase* EnumProp = dynamic_cast<const FEnumPropertyBase*>(Property);
		UEnum* Enum = EnumProp->GetEnum();
		if (Json.is_string())
		{
			const FString Name = JsonString(Json);
			// A property without a UEnum has no names to match, so it can be set by number only.
			const int32 Found = Enum ? Enum->GetIndexByName(FName(*Name)) : INDEX_NONE;
			if (Found == INDEX_NONE)
			{
				return Fail(OutError, Place, FString::Printf(TEXT("'%s' is not a value of %s"), *Name, *Property->GetCPPType()));
			}
			EnumProp->SetEnumValue(Value, Enum->GetValueByIndex(Found));
			return true;
		}
		if (Json.is_number_integer())
		{
			const int64 Number = Json.get<int64>();
			// Without a UEnum the number only has to fit the property's size: one byte gives 1 <<
			// 8 = 256, so 0 to 255 pass. Eight bytes skip the shift, which would be by 64 bits and
			// is undefined for an int64.
			const bool bValid = Enum ? Enum->IsValidEnumValue(Number) : (Number >= 0 && (Property->GetSize() >= 8 || Number < (int64(1) << (8 * Property->GetSize()))));
			if (!bValid)
			{
				return Fail(OutError, Place, FString::Printf(TEXT("%lld is not a value of %s"), (long long)Number, *Property->GetCPPType()));
			}
			EnumProp->SetEnumValue(Value, Number);
			return true;
		}
		return WrongKind(OutError, Place, Property, TEXT("an enumerator name or number"), Json);
	}

	// Takes None, an actor of the level or an asset path. Unlike a soft reference, a path is
	// loaded right here, so importing one object can set off the loading of others.
	bool ImportObject(const FProperty* Property, void* Value, const FJson& Json, const FJsonImportContext& Context, const FString& Place, FJsonImportError& OutError)
	{
		const FObjectPropertyBase* ObjectProp = dynamic_cast<const FObjectPropertyBase*>(Property);
		UClass* PropertyClass = ObjectProp->GetPropertyClass();
		UObject* Object = nullptr;
		if (IsNoneValue(Json))
		{
			Object = nullptr;
		}
		else if (Json.is_object() && Json.size() == 1 && Json.contains("Actor"))
		{
			// The form is exactly one key, as in {"Actor": "Door1"}. With a second key beside it
			// the value is refused as the wrong kind.
			const FJson& NameJson = Json["Actor"];
			if (!NameJson.is_string())
			{
				return Fail(OutError, Place + TEXT(".Actor"), TEXT("expected the name of an actor of the level"));
			}
			// The caller supplies the lookup only where there is a level to search, and an unset
			// one makes every actor reference an error.
			if (!Context.FindActor)
			{
				return Fail(OutError, Place, TEXT("actor references ({\"Actor\": ...}) are only valid in levels"));
			}
			const FString ActorName = JsonString(NameJson);
			Object = Context.FindActor(FName(*ActorName));
			if (Object == nullptr)
			{
				return Fail(OutError, Place, FString::Printf(TEXT("no actor named '%s' in the level"), *ActorName));
			}
		}
		else if (Json.is_string())
		{
			const FString Path = JsonString(Json);
			if (!Path.StartsWith(TEXT("/")))
			{
				return Fail(OutError, Place, FString::Printf(TEXT("expected an object path (\"/Game/...\") for %s, got '%s'"), *Property->GetCPPType(), *Path));
			}
			FString Error;
			// Loaded without asking for a class, so an asset of the wrong type is reported by the
			// check below, with both class names, and not as a failed load.
			Object = StaticLoadObject(nullptr, nullptr, *Path, &Error);
			if (Object == nullptr)
			{
				return Fail(OutError, Place, FString::Printf(TEXT("cannot load '%s': %s"), *Path, *Error));
			}
		}
		else
		{
			return WrongKind(OutError, Place, Property, TEXT("an object path or None"), Json);
		}
		if (!ObjectProp->SetObjectValue(Value, Object))
		{
			return Fail(OutError, Place, FString::Printf(TEXT("%s is a %s, not a %s"), *Object->GetName(), *Object->GetClass()->GetName(), *PropertyClass->GetName()));
		}
		return true;
	}

	bool ImportClass(const FProperty* Property, void* Value, const FJson& Json, const FString& Place, FJsonImportError& OutError)
	{
		const FObjectPropertyBase* ClassProp = dynamic_cast<const FObjectPropertyBase*>(Property);
		UClass* Class = nullptr;
		// None skips the lookup and stores null, which clears the property.
		if (!IsNoneValue(Json))
		{
			if (!Json.is_string())
			{
				return WrongKind(OutError, Place, Property, TEXT("a class name or path"), Json);
			}
			FString Error;
			Class = Content::ResolveClass(JsonString(Json), Error);
			if (Class == nullptr)
			{
				return Fail(OutError, Place, Error);
			}
		}
		// The property itself checks the class against its base, so a class that was found can
		// still be refused here.
		if (!ClassProp->SetObjectValue(Value, Class))
		{
			return Fail(OutError, Place, FString::Printf(TEXT("%s is not a class derived from %s"), *Class->GetName(), *ClassProp->GetPropertyClass()->GetName()));
		}
		return true;
	}

	// Only the form of the path is checked. A path to an asset that does not exist is accepted,
	// and shows up when something loads it.
	bool ImportSoftPath(const FProperty* Property, void* Value, const FJson& Json, const FString& Place, FJsonImportError& OutError)
	{
		FString Path;
		if (!IsNoneValue(Json))
		{
			if (!Json.is_string())
			{
				return WrongKind(OutError, Place, Property, TEXT("an asset path"), Json);
			}
			Path = JsonString(Json);
			if (!Path.StartsWith(TEXT("/")))
			{
				return Fail(OutError, Place, FString::Printf(TEXT("expected an asset path (\"/Game/...\"), got '%s'"), *Path));
			}
		}
		if (Property->GetKind() == EPropertyKind::SoftClass)
		{
			// The property can only take a class by loading it, and a soft reference must not
			// load: every TSoftClassPtr<T> is its path alone, so the path is written as one.
			static_assert(sizeof(TSoftClassPtr<UObject>) == sizeof(FSoftObjectPath), "TSoftClassPtr holds its path only");
			*static_cast<TSoftClassPtr<UObject>*>(Value) = TSoftClassPtr<UObject>(FSoftObjectPath(Content::NormalizeBlueprintClassPath(Path)));
			return true;
		}
		// TSoftObjectPtr reads a path without loading it.
		const FString Quoted = Path.IsEmpty() ? FString(TEXT("None")) : PropertyText::Quote(Path);
		FString Error;
		// The text importer also takes the path as text, hence the quoting above, and the bare
		// word None for no asset.
		if (!Property->ImportText_Direct(*Quoted, Value, &Error))
		{
			return Fail(OutError, Place, Error);
		}
		return true;
	}

	// Decides whether a struct may be written as a bare array of numbers. A struct without members
	// must answer false, or an empty array would pass as a value for it.
	bool IsNumbersOnly(const TArray<FProperty*>& Members)
	{
		for (const FProperty* M : Members)
		{
			if (dynamic_cast<const FNumericProperty*>(M) == nullptr)
			{
				return false;
			}
		}
		return !Members.IsEmpty();
	}

	// A map key written as an object key: strings and names as they are, anything else as the
	// key type's text.
	bool ImportMapKey(const FProperty* KeyProp, void* Key, const FString& Text, const FString& Place, FJsonImportError& OutError)
	{
		switch (KeyProp->GetKind())
		{
		case EPropertyKind::Str: *static_cast<FString*>(Key) = Text; return true;
		case EPropertyKind::Name: *static_cast<FName*>(Key) = FName(*Text); return true;
		case EPropertyKind::Text: *static_cast<FText*>(Key) = FText::FromString(Text); return true;
		default: break;
		}
		// The importer moves Buffer past the text it has used, which the check for leftovers below
		// depends on.
		const TCHAR* Buffer = *Text;
		FString Error;
		if (!KeyProp->ImportTextItem(Buffer, Key, &Error))
		{
			return Fail(OutError, Place, FString::Printf(TEXT("bad key '%s': %s"), *Text, *Error));
		}
		PropertyText::SkipWhitespace(Buffer);
		// The whole key has to be used: if an integer key "12abc" is read as 12, the remaining
		// "abc" makes it an error instead of being dropped.
		if (*Buffer != '\0')
		{
			return Fail(OutError, Place, FString::Printf(TEXT("bad key '%s' for %s"), *Text, *KeyProp->GetCPPType()));
		}
		return true;
	}

	// Arrays and sets take a JSON array; maps take an object or an array of pairs. In each case
	// Rebuild asks the lambda to fill entry I, and a false from it, with OutError already set,
	// becomes the result.
	bool ImportContainer(const FProperty* Property, void* Value, const FJson& Json, const FJsonImportContext& Context, const FString& Place, FJsonImportError& OutError)
	{
		const FContainerPropertyBase* Container = dynamic_cast<const FContainerPropertyBase*>(Property);
		const FProperty* Inner = Container->GetInner();
		bool bFilled = true;
		if (Property->GetKind() != EPropertyKind::Map)
		{
			if (!Json.is_array())
			{
				return WrongKind(OutError, Place, Property, TEXT("an array"), Json);
			}
			bFilled = Container->Rebuild(Value, int32(Json.size()), [&](int32 I, void* Elem, void*) {
				return Content::ImportJsonValue(Inner, Elem, Json[size_t(I)], Context, Index(Place, size_t(I)), OutError);
			});
		}
		else if (Json.is_object())
		{
			// Rebuild asks for entries by index while the object's items are reached by iteration,
			// so they are gathered first. The pointers refer into Json, which is not changed and
			// outlives the call.
			TArray<const FJson*> Values;
			TArray<FString> Keys;
			for (const auto& Item : Json.items())
			{
				Keys.Add(FString(Item.key()));
				Values.Add(&Item.value());
			}
			bFilled = Container->Rebuild(Value, Keys.Num(), [&](int32 I, void* Key, void* MapValue) {
				const FString ItemPlace = Member(Place, Keys[I]);
				return ImportMapKey(Inner, Key, Keys[I], ItemPlace, OutError)
					&& Content::ImportJsonValue(Container->GetValueProperty(), MapValue, *Values[I], Context, ItemPlace, OutError);
			});
		}
		else if (Json.is_array())
		{
			// Pairs allow keys that are awkward as text, such as structs. The key follows the
			// ordinary JSON rules here, so an integer key is 5 in a pair but "5" as an object key.
			bFilled = Container->Rebuild(Value, int32(Json.size()), [&](int32 I, void* Key, void* MapValue) {
				const FJson& Pair = Json[size_t(I)];
				const FString ItemPlace = Index(Place, size_t(I));
				if (!Pair.is_array() || Pair.size() != 2)
				{
					return Fail(OutError, ItemPlace, TEXT("expected a [key, value] pair"));
				}
				return Content::ImportJsonValue(Inner, Key, Pair[0], Context, ItemPlace + TEXT("[0]"), OutError)
					&& Content::ImportJsonValue(Container->GetValueProperty(), MapValue, Pair[1], Context, ItemPlace + TEXT("[1]"), OutError);
			});
		}
		else
		{
			return WrongKind(OutError, Place, Property, TEXT("an object or an array of [key, value] pairs"), Json);
		}
		return bFilled;
	}
}

namespace Content
{
	// "Root.X" on an actor reaches its root component, unless the actor has something of its own
	// called Root.
	bool ResolveRootPath(UObject*& Object, FString& Path)
	{
		AActor* Actor = Cast<AActor>(Object);
		// True means the caller can go on, not that something was changed: other objects and other
		// paths pass through as they are.
		if (Actor == nullptr || !Path.StartsWith(TEXT("Root."), ESearchCase::CaseSensitive))
		{
			return true;
		}
		const FName Root(TEXT("Root"));
		if (Actor->GetClass()->FindPropertyByName(Root) != nullptr || StaticFindObjectFast(nullptr, Actor, Root) != nullptr)
		{
			return true;
		}
		if (Actor->GetRootComponent() == nullptr)
		{
			return false;
		}
		Object = Actor->GetRootComponent();
		// "Root." is five characters, so "Root.RelativeLocation" leaves "RelativeLocation", now to
		// be looked up on the component.
		Path = Path.RightChop(5);
		return true;
	}

	// Value must point to a constructed value of the property's type, since the simple kinds are
	// assigned through a cast. Container elements come here directly, because they have an address
	// but no containing object to find it from.
	bool ImportJsonValue(const FProperty* Property, void* Value, const FJson& Json, const FJsonImportContext& Context,
		const FString& Place, FJsonImportError& OutError)
	{
		// There is no default case: a kind not listed leaves the switch like the delegates do and
		// ends in the error below.
		switch (Property->GetKind())
		{
		case EPropertyKind::Bool:
			// Nothing is converted: 1 or "true" is an error for a bool, just as "5" is for a
			// number.
			if (!Json.is_boolean())
			{
				return WrongKind(OutError, Place, Property, TEXT("true or false"), Json);
			}
			*static_cast<bool*>(Value) = Json.get<bool>();
			return true;
		case EPropertyKind::Int8:
		case EPropertyKind::Int16:
		case EPropertyKind::Int:
		case EPropertyKind::Int64:
		case EPropertyKind::Byte:
		case EPropertyKind::UInt16:
		case EPropertyKind::UInt32:
		case EPropertyKind::UInt64:
		case EPropertyKind::Float:
		case EPropertyKind::Double:
			return ImportNumber(Property, Value, Json, Place, OutError);
		case EPropertyKind::Str:
		case EPropertyKind::Name:
		case EPropertyKind::Text:
		{
			if (!Json.is_string())
			{
				return WrongKind(OutError, Place, Property, TEXT("a string"), Json);
			}
			const FString Text = JsonString(Json);
			if (Property->GetKind() == EPropertyKind::Str) { *static_cast<FString*>(Value) = Text; }
			else if (Property->GetKind() == EPropertyKind::Name) { *static_cast<FName*>(Value) = FName(*Text); }
			else { *static_cast<FText*>(Value) = FText::FromString(Text); }
			return true;
		}
		case EPropertyKind::Enum:
			return ImportEnum(Property, Value, Json, Place, OutError);
		case EPropertyKind::Object:
		case EPropertyKind::WeakObject:
			return ImportObject(Property, Value, Json, Context, Place, OutError);
		case EPropertyKind::Class:
			return ImportClass(Property, Value, Json, Place, OutError);
		case EPropertyKind::SoftObject:
		case EPropertyKind::SoftClass:
			return ImportSoftPath(Property, Value, Json, Place, OutError);
		case EPropertyKind::Struct:
			return ImportJsonStruct(dynamic_cast<const FStructPropertyBase*>(Property)->GetStruct(), Value, Json, Context, Place, OutError);
		case EPropertyKind::Array:
		case EPropertyKind::Set:
		case EPropertyKind::Map:
			return ImportContainer(Property, Value, Json, Context, Place, OutError);
		case EPropertyKind::Delegate:
		case EPropertyKind::MulticastDelegate:
			break;
		}
		return Fail(OutError, Place, FString::Printf(TEXT("%s cannot be set from content"), *Property->GetCPPType()));
	}

	// Container is the object or struct that holds the property, not the value; the property knows
	// where inside it the value lies.
	bool ImportJsonProperty(const FProperty* Property, void* Container, const FJson& Json, const FJsonImportContext& Context,
		const FString& Place, FJsonImportError& OutError)
	{
		if (const FBoolProperty* Bool = dynamic_cast<const FBoolProperty*>(Property))
		{
			if (!Json.is_boolean())
			{
				return WrongKind(OutError, Place, Property, TEXT("true or false"), Json);
			}
			// A bool goes through its property's own setter, which is given the container, rather
			// than through the plain bool pointer that ImportJsonValue writes to.
			Bool->SetPropertyValue_InContainer(Container, Json.get<bool>());
			return true;
		}
		return ImportJsonValue(Property, Property->ContainerPtrToValuePtr(Container), Json, Context, Place, OutError);
	}

	// Members the JSON leaves out keep what they had: {"Y": 5} applied to X=1, Y=2, Z=3 gives 1,
	// 5, 3. A failure part way leaves the earlier members changed.
	bool ImportJsonStruct(const UScriptStruct* Struct, void* Value, const FJson& Json, const FJsonImportContext& Context,
		const FString& Place, FJsonImportError& OutError)
	{
		if (Json.is_object())
		{
			for (const auto& Item : Json.items())
			{
				const FString Key(Item.key());
				if (IsCommentKey(Key))
				{
					continue;
				}
				const FString MemberPlace = Member(Place, Key);
				const FProperty* P = Struct->FindPropertyByName(FName(*Key));
				if (P == nullptr)
				{
					return Fail(OutError, MemberPlace, FString::Printf(TEXT("%s has no member '%s'"), *Struct->GetName(), *Key));
				}
				if (!ImportJsonProperty(P, Value, Item.value(), Context, MemberPlace, OutError))
				{
					return false;
				}
			}
			return true;
		}
		const TArray<FProperty*> Members = Struct->GetAllProperties();
		// The short form: [1, 2, 3] fills three numeric members in the order GetAllProperties
		// lists them. One odd member that is not a number rules it out for the whole struct.
		if (Json.is_array() && IsNumbersOnly(Members))
		{
			// The count must match exactly. Two numbers for three members are refused, with the
			// member names in the error, instead of leaving the last one as it was.
			if (Json.size() != size_t(Members.Num()))
			{
				TArray<FString> Names;
				for (const FProperty* M : Members)
				{
					Names.Add(M->GetName());
				}
				return Fail(OutError, Place, FString::Printf(TEXT("expected %d numbers (%s) for %s, got %d"),
					Members.Num(), *FString::Join(Names, TEXT(", ")), *Struct->GetName(), int32(Json.size())));
			}
			for (int32 I = 0; I < Members.Num(); ++I)
			{
				if (!ImportJsonProperty(Members[I], Value, Json[size_t(I)], Context, Index(Place, size_t(I)), OutError))
				{
					return false;
				}
			}
			return true;
		}
		return Fail(OutError, Place, FString::Printf(TEXT("expected an object of %s members, got %s"), *Struct->GetName(), *DescribeJson(Json)));
	}

	namespace
	{
		// The component whose parent the property is, when it is a scene component's AttachParent.
		USceneComponent* AttachedByProperty(const FProperty* Property, void* Container)
		{
			static const FName AttachParent(TEXT("AttachParent"));
			// This test has to come before the cast below: only a property declared by
			// USceneComponent proves that Container is a scene component. It also keeps out
			// members of other types that happen to be called AttachParent.
			if (Property->GetOwnerStruct() != USceneComponent::StaticClass() || Property->GetFName() != AttachParent)
			{
				return nullptr;
			}
			// The pointer goes back to UObject first and is then cast down, because a void pointer
			// cannot be adjusted if the two types start at different addresses.
			return static_cast<USceneComponent*>(static_cast<UObject*>(Container));
		}

		// Component names repeat from actor to actor, so the owner goes in front where there is
		// one, as in "Door1.Mesh".
		FString DescribeComponent(const USceneComponent* Component)
		{
			const AActor* Owner = Component->GetOwner();
			return Owner != nullptr ? Owner->GetName() + TEXT(".") + Component->GetName() : Component->GetName();
		}
	}

	// Each key may be a path that reaches into components or structs, and values are applied one
	// by one in the order the JSON object yields them.
	bool ImportJsonProperties(UObject* Object, const FJson& Properties, const FJsonImportContext& Context,
		const FString& Place, FJsonImportError& OutError)
	{
		if (!Properties.is_object())
		{
			return Fail(OutError, Place, FString::Printf(TEXT("expected an object of property values, got %s"), *DescribeJson(Properties)));
		}
		for (const auto& Item : Properties.items())
		{
			const FString Key(Item.key());
			if (IsCommentKey(Key))
			{
				continue;
			}
			const FString PropPlace = Member(Place, Key);
			// Copies, because ResolveRootPath may change both: Object must still be the actor for
			// the next key, and Key stays whole for the error text.
			UObject* Target = Object;
			FString Path = Key;
			if (!ResolveRootPath(Target, Path))
			{
				return Fail(OutError, PropPlace, FString::Printf(TEXT("%s has no root component"), *Object->GetName()));
			}
			FProperty* P = nullptr;
			void* Container = nullptr;
			FString Error;
			if (!Blueprint::ResolvePropertyPath(Target, Path, P, Container, &Error))
			{
				return Fail(OutError, PropPlace, Error);
			}
			USceneComponent* Attached = AttachedByProperty(P, Container);
			// Read before the import overwrites it; this is the only record of the parent to go
			// back to.
			USceneComponent* ParentBefore = Attached != nullptr ? Attached->GetAttachParent() : nullptr;
			if (!ImportJsonProperty(P, Container, Item.value(), Context, PropPlace, OutError))
			{
				return false;
			}
			// The loop can only be seen once the new parent is in place. With Hinge attached to
			// Door, setting Door's parent to Hinge closes Door, Hinge, Door, and a component set
			// as its own parent is the shortest case.
			if (Attached != nullptr && Attached->HasAttachCycle())
			{
				// Put back the parent it had: no transform could be worked out along a loop.
				const USceneComponent* Parent = Attached->GetAttachParent();
				// Parent was read before this line because the error names the refused one, which
				// this overwrites.
				dynamic_cast<const FObjectPropertyBase*>(P)->SetObjectValue(P->ContainerPtrToValuePtr(Container), ParentBefore);
				return Fail(OutError, PropPlace, FString::Printf(TEXT("%s cannot be attached to %s: that is itself or one of its own children"),
					*DescribeComponent(Attached), *DescribeComponent(Parent)));
			}
		}
		return true;
	}

	// The import functions here do not call this, so code that sets transforms through them calls
	// it once the values are in. An object that is neither an actor nor a scene component leaves
	// the list empty, and nothing happens.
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
			Scene->UpdateComponentToWorld();
		}
	}
}
