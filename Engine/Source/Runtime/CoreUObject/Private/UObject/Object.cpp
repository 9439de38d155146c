/*
 * Gives objects their identity and lifetime state, and runs functions on them by name.
 * Construction claims the pending initializer and registers the object in the global array, whose
 * name lookup must be kept in step with name and outer. Class, outer and function queries go
 * through the pointers set at that time. Console calls parse text into a parameter block, pass it
 * to ProcessEvent and print the result.
 */
#include "UObject/Object.h"
#include "UObject/Class.h"
#include "UObject/Package.h"
#include "UObject/UObjectGlobals.h"
#include "UObject/PropertyTypes.h"
#include "Misc/OutputDevice.h"
#include "UObjectArray.h"

UObject::UObject()
{
	// NewObject prepared the memory and pushed the construction; claim it once, so that an object
	// made with a plain new inside some constructor does not take it over.
	FObjectInitializer* X = FObjectInitializer::Current();
	if (X != nullptr && !X->bClaimed)
	{
		const char* Begin = static_cast<const char*>(static_cast<const void*>(X->Obj));
		const char* Self = reinterpret_cast<const char*>(this);
		// Only an object inside the prepared memory may claim it: with a block at 1000 and a
		// structure size of 64, this must lie in 1000 to 1063.
		if (Self >= Begin && Self < Begin + X->Class->GetStructureSize())
		{
			X->bClaimed = true;
			// The UObject part need not sit at the start of the block when a class has several
			// bases, so the pointer is corrected here.
			X->Obj = this;
			Internal_Register(X->Class, X->Outer, X->Name, X->Flags);
		}
	}
}

UObject::UObject(const FObjectInitializer&) : UObject()
{
}

UObject::~UObject()
{
	if (InternalIndex != INDEX_NONE)
	{
		FUObjectArray& Array = FUObjectArray::Get();
		Array.RemoveName(this);
		Array.Remove(this);
		InternalIndex = INDEX_NONE;
	}
}

void UObject::Internal_Register(UClass* InClass, UObject* InOuter, FName InName, EObjectFlags InFlags)
{
	FUObjectArray& Array = FUObjectArray::Get();
	// An object can be registered again, as the collector does to move it to a new outer. Its name
	// entry must go while the old name and outer are still set; the index is kept, and flags are
	// only added.
	if (InternalIndex != INDEX_NONE)
	{
		Array.RemoveName(this);
	}
	ClassPrivate = InClass;
	OuterPrivate = InOuter;
	NamePrivate = InName;
	ObjectFlags = ObjectFlags | InFlags;
	if (InternalIndex == INDEX_NONE)
	{
		InternalIndex = Array.Add(this);
	}
	Array.AddName(this);
}

void UObject::Rename(FName NewName)
{
	FUObjectArray& Array = FUObjectArray::Get();
	Array.RemoveName(this);
	NamePrivate = NewName;
	Array.AddName(this);
}

FString UObject::GetPathName(const UObject* StopOuter) const
{
	if (this == StopOuter)
	{
		return FString(TEXT("None"));
	}
	if (OuterPrivate == nullptr || OuterPrivate == StopOuter)
	{
		return GetName();
	}
	FString Outer = OuterPrivate->GetPathName(StopOuter);
	// Objects directly inside a package are separated by '.', deeper ones by ':' then '.'.
	const bool bOuterIsPackage = OuterPrivate->GetOuter() == nullptr && OuterPrivate->IsA(UPackage::StaticClass());
	// The separator depends on the real outer chain, not on StopOuter. Level inside Map inside
	// package /Game/Map gives /Game/Map.Map:Level, and an Actor inside Level adds .Actor.
	const bool bOuterInPackage = !bOuterIsPackage && OuterPrivate->GetOuter() != nullptr && OuterPrivate->GetOuter()->GetOuter() == nullptr
		&& OuterPrivate->GetOuter()->IsA(UPackage::StaticClass());
	return Outer + (bOuterInPackage ? TEXT(":") : TEXT(".")) + GetName();
}

FString UObject::GetFullName() const
{
	return (ClassPrivate ? ClassPrivate->GetName() : FString(TEXT("None"))) + TEXT(" ") + GetPathName();
}

UPackage* UObject::GetPackage() const
{
	const UObject* Top = this;
	while (Top->OuterPrivate != nullptr)
	{
		Top = Top->OuterPrivate;
	}
	return Top->IsA(UPackage::StaticClass()) ? const_cast<UPackage*>(static_cast<const UPackage*>(Top)) : nullptr;
}

UObject* UObject::GetTypedOuter(UClass* Target) const
{
	for (UObject* O = OuterPrivate; O != nullptr; O = O->OuterPrivate)
	{
		if (O->IsA(Target))
		{
			return O;
		}
	}
	return nullptr;
}

bool UObject::IsA(const UClass* SomeBase) const
{
	return SomeBase != nullptr && ClassPrivate != nullptr && ClassPrivate->IsChildOf(SomeBase);
}

void UObject::MarkAsGarbage()
{
	// Counts an object once however often it is marked, since HasPendingGarbage relies on the
	// counter.
	if (!IsGarbage())
	{
		SetFlags(RF_Garbage);
		++FUObjectArray::Get().PendingGarbage;
	}
}

bool UObject::IsValidLowLevel() const
{
	// The slot must still hold this very object, as an index alone could belong to another.
	return InternalIndex != INDEX_NONE && FUObjectArray::Get().GetObjectAt(InternalIndex) == this;
}

void UObject::AddToRoot()
{
	++RootCount;
	SetFlags(RF_MarkAsRootSet);
}

void UObject::RemoveFromRoot()
{
	// Roots are counted: two AddToRoot calls need two removals before the flag is cleared. At
	// count 0 the call changes nothing.
	if (RootCount > 0 && --RootCount == 0)
	{
		ClearFlags(RF_MarkAsRootSet);
	}
}

UWorld* UObject::GetWorld() const
{
	if (HasAnyFlags(RF_ClassDefaultObject) || OuterPrivate == nullptr)
	{
		return nullptr;
	}
	return OuterPrivate->GetWorld();
}

UFunction* UObject::FindFunction(FName InName) const
{
	return ClassPrivate ? ClassPrivate->FindFunctionByName(InName) : nullptr;
}

UFunction* UObject::FindFunctionChecked(FName InName) const
{
	UFunction* F = FindFunction(InName);
	checkf(F != nullptr, "function not found");
	return F;
}

void UObject::ProcessEvent(UFunction* Function, void* Parms)
{
	if (Function != nullptr)
	{
		Function->Invoke(this, Parms);
	}
}

void* UObject::GetInterfaceAddress(UClass* InterfaceClass)
{
	return GetNativeInterfaceAddress(InterfaceClass);
}

void* UObject::GetNativeInterfaceAddress(UClass* InterfaceClass)
{
	return ClassPrivate && InterfaceClass ? ClassPrivate->GetNativeInterfaceAddress(this, InterfaceClass) : nullptr;
}

const void* UObject::GetNativeInterfaceAddress(UClass* InterfaceClass) const
{
	return const_cast<UObject*>(this)->GetNativeInterfaceAddress(InterfaceClass);
}

UObject* UObject::CreateDefaultSubobject(FName SubobjectName, UClass* ReturnType, UClass* ClassToCreateByDefault, bool bIsRequired, bool bIsTransient)
{
	UClass* Class = ClassToCreateByDefault ? ClassToCreateByDefault : ReturnType;
	if (Class == nullptr)
	{
		return nullptr;
	}
	FStaticConstructObjectParameters P;
	P.Class = Class;
	P.Outer = this;
	P.Name = SubobjectName;
	P.SetFlags = RF_DefaultSubObject;
	// Testing both flags passes the archetype mark down, so subobjects of a default object's
	// subobjects get it as well.
	if (HasAnyFlags(RF_ClassDefaultObject | RF_ArchetypeObject))
	{
		P.SetFlags = P.SetFlags | RF_ArchetypeObject;
	}
	if (bIsTransient)
	{
		P.SetFlags = P.SetFlags | RF_Transient;
	}
	return StaticConstructObject_Internal(P);
}

namespace
{
	// A parameter's C++ default as the console's text: TEXT("x") is "x", nullptr is None and
	// EMode::Fast is Fast; numbers and booleans read as they are written.
	FString ConsoleDefaultText(FString Default)
	{
		Default.TrimStartAndEndInline();
		if (Default.StartsWith(TEXT("TEXT(")) && Default.EndsWith(TEXT(")")))
		{
			// TEXT("x") has 9 characters, so Mid(5, 3) leaves "x" with its quotes.
			Default = Default.Mid(5, Default.Len() - 6).TrimStartAndEnd();
		}
		if (Default == TEXT("nullptr") || Default == TEXT("NULL"))
		{
			return TEXT("None");
		}
		int32 Scope = INDEX_NONE;
		// Quoted text is left whole, as it may contain colons of its own. In EMode::Fast the last
		// colon is at 6, so the cut at 7 leaves Fast.
		if (!Default.StartsWith(TEXT("\"")) && Default.FindLastChar(':', Scope) && Scope > 0 && Default[Scope - 1] == ':')
		{
			return Default.RightChop(Scope + 1);
		}
		return Default;
	}
}

// False means the command was not taken: no name, no such function, or one not marked FUNC_Exec
// without the override. Bad arguments are reported to Ar and still return true, because the
// command was recognized.
bool UObject::CallFunctionByNameWithArguments(const TCHAR* Cmd, FOutputDevice& Ar, UObject* Executor, bool bForceCallWithNonExec)
{
	const TCHAR* Stream = Cmd;
	PropertyText::SkipWhitespace(Stream);
	FString FunctionName;
	while (*Stream != '\0' && *Stream != ' ' && *Stream != '\t')
	{
		FunctionName.AppendChar(*Stream++);
	}
	if (FunctionName.IsEmpty())
	{
		return false;
	}
	UFunction* Function = FindFunction(FName(*FunctionName));
	if (Function == nullptr || (!bForceCallWithNonExec && !Function->HasAnyFunctionFlags(FUNC_Exec)))
	{
		return false;
	}
	void* Parms = Function->AllocateParms();
	// From here on, each early exit goes through Refuse, so that the parameter block is freed.
	auto Refuse = [&](const FString& Message) {
		Ar.Logf(TEXT("Error: %s: %s"), *FunctionName, *Message);
		Function->FreeParms(Parms);
		return true;
	};
	int32 NumInputs = 0;
	for (FProperty* Param : Function->GetParameters())
	{
		// What the function writes back is no argument of the call.
		if (Param->HasAnyPropertyFlags(CPF_OutParm) && !Param->HasAnyPropertyFlags(CPF_ReferenceParm))
		{
			continue;
		}
		++NumInputs;
		void* Value = Param->ContainerPtrToValuePtr(Parms);
		PropertyText::SkipWhitespace(Stream);
		// Once the text has run out, this and each later input needs a default, or the call is
		// refused.
		if (*Stream == '\0')
		{
			if (!Param->HasMetaData(TEXT("CPP_Default")))
			{
				return Refuse(FString::Printf(TEXT("missing value for parameter %s (%s)"), *Param->GetName(), *Param->GetCPPType()));
			}
			FString Error;
			if (!Param->ImportText_Direct(*ConsoleDefaultText(Param->GetMetaData(TEXT("CPP_Default"))), Value, &Error))
			{
				return Refuse(FString::Printf(TEXT("parameter %s has a default the console cannot read; give a value"), *Param->GetName()));
			}
			continue;
		}
		FString Error;
		if (!Param->ImportTextItem(Stream, Value, &Error))
		{
			return Refuse(FString::Printf(TEXT("bad value for parameter %s: %s"), *Param->GetName(), *Error));
		}
	}
	// Leftover text is checked before the call, so a command with too many arguments never runs
	// the function.
	PropertyText::SkipWhitespace(Stream);
	if (*Stream != '\0')
	{
		return Refuse(FString::Printf(TEXT("takes %d %s; unexpected '%s'"), NumInputs, NumInputs == 1 ? TEXT("argument") : TEXT("arguments"), Stream));
	}
	ProcessEvent(Function, Parms);
	if (FProperty* Ret = Function->GetReturnProperty())
	{
		FString Text;
		// The return value lives inside Parms, so it must be turned into text before the block is
		// freed.
		Ret->ExportTextItem(Text, Ret->ContainerPtrToValuePtr(Parms));
		Ar.Logf(TEXT("%s = %s"), *FunctionName, *Text);
	}
	Function->FreeParms(Parms);
	return true;
}
