/*
 * Turns reflected property values into text and back, and copies them into and out of containers.
 * Export appends to a string; import moves a Buffer pointer past what it has read, so nested
 * values can be parsed by one routine calling another on the same text. ImportText_Direct is the
 * outer layer: it runs ImportTextItem on a temporary, insists that the whole text was used, and
 * only then stores the result. The InContainer methods start from the owning object or struct
 * instead of the value's address, which lets a bool with accessor functions take part.
 */
#include "UObject/PropertyTypes.h"
#include "UObject/Package.h"

#include "Misc/LexParse.h"

// ---------------------------------------------------------------------------------------------
// Text helpers

namespace PropertyText
{
	void SkipWhitespace(const TCHAR*& Buffer)
	{
		while (*Buffer == ' ' || *Buffer == '\t' || *Buffer == '\r' || *Buffer == '\n')
		{
			++Buffer;
		}
	}

	// Reads a quoted string or a bare word and leaves Buffer just after it. A bare word ends at
	// whitespace, ',' or ')', and that character is left in place because the caller needs it to
	// see whether a list or struct goes on. An empty bare word returns false, while an empty
	// quoted string returns true, so "" can be told from a missing value.
	bool ReadToken(const TCHAR*& Buffer, FString& Out)
	{
		SkipWhitespace(Buffer);
		Out.Empty();
		if (*Buffer == '"')
		{
			++Buffer;
			while (*Buffer != '\0' && *Buffer != '"')
			{
				// Testing Buffer[1] keeps a backslash at the very end of the text from stepping
				// over the terminator.
				if (*Buffer == '\\' && Buffer[1] != '\0')
				{
					++Buffer;
					Out.AppendChar(*Buffer == 'n' ? '\n' : *Buffer);
					++Buffer;
					continue;
				}
				Out.AppendChar(*Buffer++);
			}
			if (*Buffer != '"')
			{
				return false;
			}
			++Buffer;
			return true;
		}
		while (*Buffer != '\0' && *Buffer != ',' && *Buffer != ')' && *Buffer != ' ' && *Buffer != '\t' && *Buffer != '\n' && *Buffer != '\r')
		{
			Out.AppendChar(*Buffer++);
		}
		return !Out.IsEmpty();
	}

	// Writes what ReadToken undoes: quotes and backslashes get a backslash in front, and a newline
	// becomes \n. For example a"b is written as "a\"b", and reading that drops the backslash and
	// keeps the inner quote. Other control characters go out unchanged.
	FString Quote(const FString& S)
	{
		FString Out(TEXT("\""));
		for (int32 I = 0; I < S.Len(); ++I)
		{
			const TCHAR C = S[I];
			if (C == '"' || C == '\\')
			{
				Out.AppendChar('\\');
			}
			if (C == '\n')
			{
				Out += TEXT("\\n");
				continue;
			}
			Out.AppendChar(C);
		}
		Out.AppendChar('"');
		return Out;
	}

	// Numbers and booleans as the strict parser reads them; a float may carry a trailing 'f' ("1.5f").
	bool ParseInteger(const FString& Text, int64& Out) { return LexParse::Int64(Text, Out); }

	bool ParseUnsigned(const FString& Text, uint64& Out) { return LexParse::UInt64(Text, Out); }

	bool ParseDouble(const FString& Text, double& Out)
	{
		return LexParse::Double(Text.EndsWith(TEXT("f")) ? Text.LeftChop(1) : Text, Out);
	}

	bool ParseBool(const FString& Text, bool& Out) { return LexParse::Bool(Text, Out); }

	FString FormatDouble(double V)
	{
		return FString::SanitizeFloat(V);
	}

	void ExportEnum(FString& Out, UEnum* Enum, int64 Value)
	{
		if (Enum != nullptr && Enum->IsValidEnumValue(Value))
		{
			Out += Enum->GetNameStringByValue(Value);
		}
		else
		{
			Out += FString::Printf(TEXT("%lld"), (long long)Value);
		}
	}

	// Tries the token as an enumerator name first and as a number second. A number passes only if
	// Enum knows the value, or if there is no Enum to ask. OutValue is written only on success.
	bool ImportEnum(const TCHAR*& Buffer, UEnum* Enum, int64& OutValue, FString* OutError)
	{
		FString Token;
		if (!ReadToken(Buffer, Token))
		{
			if (OutError) { *OutError = TEXT("expected an enumerator"); }
			return false;
		}
		if (Enum != nullptr)
		{
			const int32 Index = Enum->GetIndexByName(FName(*Token));
			if (Index != INDEX_NONE)
			{
				OutValue = Enum->GetValueByIndex(Index);
				return true;
			}
		}
		int64 Number = 0;
		if (ParseInteger(Token, Number) && (Enum == nullptr || Enum->IsValidEnumValue(Number)))
		{
			OutValue = Number;
			return true;
		}
		if (OutError)
		{
			*OutError = FString::Printf(TEXT("'%s' is not an enumerator of %s"), *Token, Enum ? *Enum->GetName() : TEXT("the enum"));
		}
		return false;
	}

	void ExportObject(FString& Out, const UObject* Object)
	{
		Out += Object ? Object->GetPathName() : FString(TEXT("None"));
	}

	// Accepts None or null, a path starting with '/', or a bare name. A path may cause a load,
	// while a bare name is only looked up among registered types and live objects. OutObject is
	// set only on success, and a null Class lifts the type restriction.
	bool ImportObject(const TCHAR*& Buffer, UClass* Class, UObject*& OutObject, FString* OutError)
	{
		FString Token;
		if (!ReadToken(Buffer, Token))
		{
			if (OutError) { *OutError = TEXT("expected an object path or None"); }
			return false;
		}
		if (Token == TEXT("None") || Token == TEXT("null"))
		{
			OutObject = nullptr;
			return true;
		}
		UObject* Found = nullptr;
		if (Token.StartsWith(TEXT("/")))
		{
			Found = StaticLoadObject(Class, nullptr, *Token);
		}
		else
		{
			// A bare name: a registered type, or a live object of the class with that name.
			if (Class && Class->IsChildOf(UClass::StaticClass()))
			{
				Found = FindClassByName(Token);
			}
			if (Found == nullptr)
			{
				ForEachObject([&](UObject* O) {
					// The callback cannot stop the walk, so testing Found first keeps the first
					// match and makes the remaining visits cheap. Class default objects are passed
					// over, so they cannot be picked by bare name.
					if (Found == nullptr && (!Class || O->IsA(Class)) && O->GetName() == Token && !O->HasAnyFlags(RF_ClassDefaultObject))
					{
						Found = O;
					}
				});
			}
		}
		// Only the walk has tested the class so far; this holds the load and the class lookup to
		// the same rule.
		if (Found == nullptr || (Class && !Found->IsA(Class)))
		{
			if (OutError) { *OutError = FString::Printf(TEXT("no %s named '%s'"), Class ? *Class->GetName() : TEXT("object"), *Token); }
			return false;
		}
		OutObject = Found;
		return true;
	}

	void ExportStruct(FString& Out, const UScriptStruct* Struct, const void* Value)
	{
		Out += TEXT("(");
		bool bFirst = true;
		for (FProperty* P : Struct->GetAllProperties())
		{
			if (!bFirst)
			{
				Out += TEXT(",");
			}
			bFirst = false;
			// Going through the container instead of the member's address lets a bool with a
			// Getter be read by that function.
			Out += P->GetName() + TEXT("=") + P->ExportText_InContainer(Value);
		}
		Out += TEXT(")");
	}

	// Reads "(Name=Value,...)" with the members in whatever order they come. Members that are not
	// named keep the value they had. Each one is written as it is read, so a failure halfway
	// leaves the earlier ones changed; ImportText_Direct shields its callers from that by working
	// on a copy. A comma before the closing bracket is accepted: in "(X=1,)" the loop comes round,
	// finds ')' and returns true.
	bool ImportStruct(const TCHAR*& Buffer, const UScriptStruct* Struct, void* Value, FString* OutError)
	{
		SkipWhitespace(Buffer);
		if (*Buffer != '(')
		{
			if (OutError) { *OutError = FString::Printf(TEXT("expected '(' to start a %s"), *Struct->GetName()); }
			return false;
		}
		++Buffer;
		while (true)
		{
			SkipWhitespace(Buffer);
			if (*Buffer == ')')
			{
				++Buffer;
				return true;
			}
			FString Name;
			// The name stops at ',' and ')' as well as at '=', so "(X,Y=1)" fails at X instead of
			// looking for a member called "X,Y".
			while (*Buffer != '\0' && *Buffer != '=' && *Buffer != ',' && *Buffer != ')')
			{
				Name.AppendChar(*Buffer++);
			}
			Name.TrimStartAndEndInline();
			if (*Buffer != '=')
			{
				if (OutError) { *OutError = FString::Printf(TEXT("expected Name=Value inside %s"), *Struct->GetName()); }
				return false;
			}
			++Buffer;
			FProperty* P = Struct->FindPropertyByName(FName(*Name));
			if (P == nullptr)
			{
				if (OutError) { *OutError = FString::Printf(TEXT("%s has no member '%s'"), *Struct->GetName(), *Name); }
				return false;
			}
			if (void* Member = P->ContainerPtrToValuePtr(Value))
			{
				// The member's importer continues on the same Buffer and so decides where its own
				// value ends.
				if (!P->ImportTextItem(Buffer, Member, OutError))
				{
					return false;
				}
			}
			else
			{
				// Without an address to write to, one token is taken from the text and the
				// property stores it by way of the container; for a bool with accessors that ends
				// in its Setter.
				FString Token;
				ReadToken(Buffer, Token);
				if (!P->ImportText_InContainer(*Token, Value, OutError))
				{
					return false;
				}
			}
			SkipWhitespace(Buffer);
			if (*Buffer == ',')
			{
				++Buffer;
			}
			else if (*Buffer != ')')
			{
				if (OutError) { *OutError = FString::Printf(TEXT("expected ',' or ')' inside %s"), *Struct->GetName()); }
				return false;
			}
		}
	}

	void VisitStructReferences(const UScriptStruct* Struct, void* Value, FReferenceCollector& Collector)
	{
		for (FProperty* P : Struct->GetAllProperties())
		{
			// Members that report no object references are skipped, and so are those that have no
			// address to hand over.
			if (P->ContainsObjectReference())
			{
				if (void* Member = P->ContainerPtrToValuePtr(Value))
				{
					P->VisitReferences(Member, Collector);
				}
			}
		}
	}

	bool StructHasReferences(const UScriptStruct* Struct)
	{
		return Struct->HasReferences();
	}

	void ExportContainer(FString& Out, const FContainerPropertyBase& Prop, const void* Value)
	{
		Out += TEXT("(");
		bool bFirst = true;
		Prop.ForEachElement(Value, [&](const void* Elem, const void* MapValue) {
			if (!bFirst)
			{
				Out += TEXT(",");
			}
			bFirst = false;
			// A non-null MapValue marks a map entry, which is written as a bracketed pair. A map
			// from a to b and from c to d comes out as ((a,b),(c,d)), a plain list as (a,b).
			if (MapValue != nullptr)
			{
				Out += TEXT("(");
				Prop.GetInner()->ExportTextItem(Out, Elem);
				Out += TEXT(",");
				Prop.GetValueProperty()->ExportTextItem(Out, MapValue);
				Out += TEXT(")");
			}
			else
			{
				Prop.GetInner()->ExportTextItem(Out, Elem);
			}
		});
		Out += TEXT(")");
	}

	// Works in two passes: the text is first split at its top-level commas into Items, then
	// Rebuild gets the count and calls back to parse each item into an element. For
	// "((a,b),(c,d))" the inner brackets raise Depth to 1, so the commas within them do not split,
	// and Items becomes "(a,b)" and "(c,d)". Text that ends before the closing bracket never
	// reaches Rebuild.
	bool ImportContainer(const TCHAR*& Buffer, const FContainerPropertyBase& Prop, void* Value, FString* OutError)
	{
		SkipWhitespace(Buffer);
		if (*Buffer != '(')
		{
			if (OutError) { *OutError = TEXT("expected '(' to start a list"); }
			return false;
		}
		++Buffer;
		// Parse into temporaries first: a bad element leaves the container untouched.
		TArray<FString> Items;
		// Counts only brackets opened inside the list, the list's own having been consumed
		// already; a ')' met at depth 0 therefore closes the list.
		int32 Depth = 0;
		FString Current;
		bool bInQuote = false;
		while (*Buffer != '\0')
		{
			const TCHAR C = *Buffer++;
			if (C == '"' && (Current.IsEmpty() || Current[Current.Len() - 1] != '\\'))
			{
				bInQuote = !bInQuote;
			}
			// Brackets and commas within quotes are plain text, so ("a,b",c) gives two items, not
			// three.
			if (!bInQuote)
			{
				if (C == '(') { ++Depth; }
				if (C == ')')
				{
					if (Depth == 0)
					{
						Current.TrimStartAndEndInline();
						// Dropping an empty last item makes "()" an empty list and lets "(a,)"
						// read as one item. An empty item between two commas, as in "(a,,b)", is
						// kept and left to the element's importer.
						if (!Current.IsEmpty()) { Items.Add(Current); }
						// Each item is read whole: "(a,(b,c))" for a list of names is refused, not cut short.
						auto ReadsToEnd = [&](const TCHAR*& Item, const TCHAR* Expected) {
							SkipWhitespace(Item);
							if (*Item != '\0')
							{
								if (OutError) { *OutError = FString::Printf(TEXT("unexpected text '%s' in list item '%s'"), Item, Expected); }
								return false;
							}
							return true;
						};
						return Prop.Rebuild(Value, Items.Num(), [&](int32 Index, void* Elem, void* MapValue) {
							const TCHAR* Item = *Items[Index];
							if (MapValue == nullptr)
							{
								return Prop.GetInner()->ImportTextItem(Item, Elem, OutError) && ReadsToEnd(Item, *Items[Index]);
							}
							SkipWhitespace(Item);
							if (*Item != '(') { if (OutError) { *OutError = TEXT("expected (Key,Value)"); } return false; }
							++Item;
							// Key and value are read through the same Item pointer, so the key's
							// importer has to stop in front of the comma and leave it there, as
							// ReadToken does for a bare word.
							if (!Prop.GetInner()->ImportTextItem(Item, Elem, OutError)) { return false; }
							SkipWhitespace(Item);
							if (*Item != ',') { if (OutError) { *OutError = TEXT("expected (Key,Value)"); } return false; }
							++Item;
							if (!Prop.GetValueProperty()->ImportTextItem(Item, MapValue, OutError)) { return false; }
							SkipWhitespace(Item);
							if (*Item != ')') { if (OutError) { *OutError = TEXT("expected ')' after (Key,Value)"); } return false; }
							++Item;
							return ReadsToEnd(Item, *Items[Index]);
						});
					}
					--Depth;
				}
				if (C == ',' && Depth == 0)
				{
					Current.TrimStartAndEndInline();
					Items.Add(Current);
					Current.Empty();
					// Skips the append below, so the separating comma ends up in neither item.
					continue;
				}
			}
			Current.AppendChar(C);
		}
		if (OutError) { *OutError = TEXT("unterminated list"); }
		return false;
	}
}

// ---------------------------------------------------------------------------------------------
// FProperty container-level defaults

FString FProperty::ExportText_InContainer(const void* Container) const
{
	FString Out;
	ExportTextItem(Out, ContainerPtrToValuePtr(Container));
	return Out;
}

bool FProperty::ImportText_InContainer(const TCHAR* Text, void* Container, FString* OutError) const
{
	return ImportText_Direct(Text, ContainerPtrToValuePtr(Container), OutError);
}

bool FProperty::ImportText_Direct(const TCHAR* Text, void* Value, FString* OutError) const
{
	const TCHAR* Buffer = Text;
	// Parse into a temporary, so that a failure leaves the value as it was.
	void* Temp = ::operator new(size_t(Size > 0 ? Size : 1), std::align_val_t(16));
	InitializeValue(Temp);
	// Starting from the current value matters for importers that set only part of it, as
	// ImportStruct does: whatever the text leaves out is then copied back unchanged.
	CopyValue(Temp, Value);
	bool bOk = ImportTextItem(Buffer, Temp, OutError);
	if (bOk)
	{
		// Trailing whitespace is allowed, other leftovers are not: for a bool, "True x" parses
		// True, stops before the x and is refused, leaving Value alone.
		PropertyText::SkipWhitespace(Buffer);
		if (*Buffer != '\0')
		{
			bOk = false;
			if (OutError) { *OutError = FString::Printf(TEXT("unexpected text '%s'"), Buffer); }
		}
	}
	if (bOk)
	{
		CopyValue(Value, Temp);
	}
	// Runs on failure as well as on success, because freeing the raw memory would not release what
	// the temporary value itself owns, such as a string's characters.
	DestroyValue(Temp);
	::operator delete(Temp, std::align_val_t(16));
	return bOk;
}

void FProperty::CopyCompleteValue_InContainer(void* DestContainer, const void* SrcValue) const
{
	CopyValue(ContainerPtrToValuePtr(DestContainer), SrcValue);
}

void FProperty::CopyCompleteValueToValue_InContainer(const void* SrcContainer, void* DestValue) const
{
	CopyValue(DestValue, ContainerPtrToValuePtr(SrcContainer));
}

// ---------------------------------------------------------------------------------------------
// Bool

bool FBoolProperty::GetPropertyValue_InContainer(const void* Container) const
{
	// The accessor comes first because a bit-field has no address in C++, so it cannot be read
	// through a bool pointer. Without a Getter the bool is read in place.
	return Getter ? Getter(Container) : *static_cast<const bool*>(ContainerPtrToValuePtr(Container));
}

void FBoolProperty::SetPropertyValue_InContainer(void* Container, bool Value) const
{
	if (Setter)
	{
		Setter(Container, Value);
	}
	else
	{
		*static_cast<bool*>(ContainerPtrToValuePtr(Container)) = Value;
	}
}

void FBoolProperty::ExportTextItem(FString& Out, const void* Value) const
{
	Out += *static_cast<const bool*>(Value) ? TEXT("True") : TEXT("False");
}

bool FBoolProperty::ImportTextItem(const TCHAR*& Buffer, void* Value, FString* OutError) const
{
	FString Token;
	bool B = false;
	if (!PropertyText::ReadToken(Buffer, Token) || !PropertyText::ParseBool(Token, B))
	{
		if (OutError) { *OutError = FString::Printf(TEXT("'%s' is not a bool"), *Token); }
		return false;
	}
	*static_cast<bool*>(Value) = B;
	return true;
}

FString FBoolProperty::ExportText_InContainer(const void* Container) const
{
	return GetPropertyValue_InContainer(Container) ? FString(TEXT("True")) : FString(TEXT("False"));
}

bool FBoolProperty::ImportText_InContainer(const TCHAR* Text, void* Container, FString* OutError) const
{
	// Parses into a local bool, so the container is touched, through the Setter if there is one,
	// only after the text has been accepted to its end.
	bool Value = false;
	if (!ImportText_Direct(Text, &Value, OutError))
	{
		return false;
	}
	SetPropertyValue_InContainer(Container, Value);
	return true;
}

void FBoolProperty::CopyCompleteValue_InContainer(void* DestContainer, const void* SrcValue) const
{
	SetPropertyValue_InContainer(DestContainer, *static_cast<const bool*>(SrcValue));
}

void FBoolProperty::CopyCompleteValueToValue_InContainer(const void* SrcContainer, void* DestValue) const
{
	*static_cast<bool*>(DestValue) = GetPropertyValue_InContainer(SrcContainer);
}

// ---------------------------------------------------------------------------------------------
// Strings, names, text

void FStrProperty::ExportTextItem(FString& Out, const void* Value) const
{
	Out += PropertyText::Quote(*static_cast<const FString*>(Value));
}

bool FStrProperty::ImportTextItem(const TCHAR*& Buffer, void* Value, FString* OutError) const
{
	PropertyText::SkipWhitespace(Buffer);
	FString Token;
	// ReadToken would report a missing bare word as a failure, but for a string it means empty. In
	// "(A=,B=x)" A becomes an empty string, and the comma stays in Buffer for ImportStruct to
	// consume.
	if (*Buffer == '\0' || *Buffer == ',' || *Buffer == ')')
	{
		*static_cast<FString*>(Value) = FString();
		return true;
	}
	if (!PropertyText::ReadToken(Buffer, Token))
	{
		if (OutError) { *OutError = TEXT("unterminated string"); }
		return false;
	}
	*static_cast<FString*>(Value) = Token;
	return true;
}

void FNameProperty::ExportTextItem(FString& Out, const void* Value) const
{
	// A name that a bare token would cut short ("Move Forward", "A,B") is quoted, so that it
	// reads back whole.
	const FString Text = static_cast<const FName*>(Value)->ToString();
	for (int32 I = 0; I < Text.Len(); ++I)
	{
		const TCHAR C = Text[I];
		if (C == ' ' || C == '\t' || C == '\r' || C == '\n' || C == ',' || C == '(' || C == ')' || C == '=' || C == '"')
		{
			Out += PropertyText::Quote(Text);
			return;
		}
	}
	Out += Text;
}

bool FNameProperty::ImportTextItem(const TCHAR*& Buffer, void* Value, FString* OutError) const
{
	FString Token;
	// A missing name is not an error here, unlike a missing bool or enumerator: the value becomes
	// NAME_None.
	if (!PropertyText::ReadToken(Buffer, Token))
	{
		*static_cast<FName*>(Value) = NAME_None;
		return true;
	}
	*static_cast<FName*>(Value) = FName(*Token);
	return true;
}

bool FTextProperty::Identical(const void* A, const void* B) const
{
	// Two texts count as equal when their strings match exactly, case included; nothing else about
	// them is compared.
	return static_cast<const FText*>(A)->ToString().Equals(static_cast<const FText*>(B)->ToString(), ESearchCase::CaseSensitive);
}

void FTextProperty::ExportTextItem(FString& Out, const void* Value) const
{
	Out += PropertyText::Quote(static_cast<const FText*>(Value)->ToString());
}

bool FTextProperty::ImportTextItem(const TCHAR*& Buffer, void* Value, FString* OutError) const
{
	FString S;
	// A throwaway string property gives texts the same syntax as strings, including the rule that
	// missing text means empty. Its own name and flags play no part in the parsing.
	FStrProperty Helper(NAME_None, CPF_None, nullptr);
	if (!Helper.ImportTextItem(Buffer, &S, OutError))
	{
		return false;
	}
	*static_cast<FText*>(Value) = FText::FromString(S);
	return true;
}
