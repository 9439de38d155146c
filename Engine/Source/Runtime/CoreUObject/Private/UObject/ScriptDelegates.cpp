/*
 * Calls reflected functions by object and name, singly or as a list. The function is looked up
 * anew for each call, so a binding whose object or function cannot be found returns false instead
 * of running. Arguments arrive as untyped pointers with their type_info, are checked against the
 * function's parameters, copied into a parameter block and handed to ProcessEvent. A multicast
 * delegate repeats this for the bindings in InvocationList, and its add and remove methods also
 * clear compactable entries from that list.
 */
#include "UObject/ScriptDelegates.h"
#include "UObject/UObjectGlobals.h"
#include "Misc/OutputDevice.h"

#include <unordered_map>

DEFINE_LOG_CATEGORY_STATIC(LogDelegates, Log, All);

// Reduces the text of a member function pointer to the bare function name. In "&UFoo::OnHit" the
// last "::" is at index 5, so Mid(7) leaves "OnHit". Text without "::" only loses its '&' and
// outer whitespace.
FName DelegateDetail::FunctionNameFromText(const TCHAR* Text)
{
	FString S(Text);
	const int32 Colons = S.Find(TEXT("::"), ESearchCase::CaseSensitive, ESearchDir::FromEnd);
	if (Colons != INDEX_NONE)
	{
		S = S.Mid(Colons + 2);
	}
	S.ReplaceInline(TEXT("&"), TEXT(""));
	S.TrimStartAndEndInline();
	return FName(*S);
}

// Checks a binding before it is made and logs the reason for a refusal; How names the calling
// operation in that message.
bool DelegateDetail::CanBindByName(const UObject* Object, FName FunctionName, const TCHAR* How)
{
	if (Object == nullptr)
	{
		VN_LOG(LogDelegates, Error, TEXT("%s of %s: no object to bind"), How, *FunctionName.ToString());
		return false;
	}
	if (Object->FindFunction(FunctionName) == nullptr)
	{
		VN_LOG(LogDelegates, Error, TEXT("%s: %s (%s) has no reflected function '%s' to bind"), How, *Object->GetName(),
			Object->GetClass() ? *Object->GetClass()->GetName() : TEXT("no class"), *FunctionName.ToString());
		return false;
	}
	return true;
}

// ---------------------------------------------------------------------------------------------
// Single bindings

bool FScriptDelegate::IsBound() const
{
	UObject* O = Object.Get();
	return O != nullptr && !FunctionName.IsNone() && O->FindFunction(FunctionName) != nullptr;
}

FString FScriptDelegate::ToString() const
{
	UObject* O = Object.Get();
	return O ? O->GetName() + TEXT(".") + FunctionName.ToString() : FString(TEXT("None"));
}

// Returns true once the function has been called, and false if there is no target or the signature
// differs. Only a mismatch is logged; an unbound delegate stays silent. If the function has no
// return property, OutReturn is left as it was and the result is still true.
bool FScriptDelegate::ProcessDelegate(const void* const* Args, const std::type_info* const* ArgTypes, int32 NumArgs, void* OutReturn) const
{
	UObject* O = Object.Get();
	if (O == nullptr || FunctionName.IsNone())
	{
		return false;
	}
	UFunction* Function = O->FindFunction(FunctionName);
	if (Function == nullptr)
	{
		return false;
	}
	const TArray<FProperty*> Params = Function->GetParameters();
	if (Params.Num() != NumArgs)
	{
		VN_LOG(LogDelegates, Error, TEXT("%s.%s takes %d parameters, the delegate passes %d"), *O->GetName(), *FunctionName.ToString(), Params.Num(), NumArgs);
		return false;
	}
	for (int32 I = 0; I < NumArgs; ++I)
	{
		// The types must be identical, with no conversion, because the copy below goes through
		// void pointers and would read an argument of another type as raw bytes of the wrong kind.
		if (Params[I]->GetTypeInfo() != *ArgTypes[I])
		{
			VN_LOG(LogDelegates, Error, TEXT("%s.%s: parameter %s does not match the delegate's"), *O->GetName(), *FunctionName.ToString(), *Params[I]->GetName());
			return false;
		}
	}
	void* Parms = Function->AllocateParms();
	for (int32 I = 0; I < NumArgs; ++I)
	{
		Params[I]->CopyCompleteValue_InContainer(Parms, Args[I]);
	}
	O->ProcessEvent(Function, Parms);
	if (OutReturn != nullptr)
	{
		// The return value lives in the parameter block, so it has to be copied out before
		// FreeParms. Arguments are not copied back.
		if (FProperty* Ret = Function->GetReturnProperty())
		{
			Ret->CopyCompleteValueToValue_InContainer(Parms, OutReturn);
		}
	}
	Function->FreeParms(Parms);
	return true;
}

// ---------------------------------------------------------------------------------------------
// Multicast

bool FMulticastScriptDelegate::IsBound() const
{
	for (const FScriptDelegate& D : InvocationList)
	{
		if (D.IsBound())
		{
			return true;
		}
	}
	return false;
}

bool FMulticastScriptDelegate::Contains(const UObject* InObject, FName InFunctionName) const
{
	for (const FScriptDelegate& D : InvocationList)
	{
		if (D.GetFunctionName() == InFunctionName && D.IsBoundToObject(InObject))
		{
			return true;
		}
	}
	return false;
}

void FMulticastScriptDelegate::CompactInvocationList()
{
	InvocationList.RemoveAll([](const FScriptDelegate& D) { return D.IsCompactable(); });
}

// Does not look for duplicates, so adding a binding twice makes it run twice per broadcast;
// AddUnique is the variant that checks.
void FMulticastScriptDelegate::Add(const FScriptDelegate& D)
{
	CompactInvocationList();
	InvocationList.Add(D);
}

void FMulticastScriptDelegate::AddUnique(const FScriptDelegate& D)
{
	if (!Contains(D))
	{
		InvocationList.Add(D);
	}
	CompactInvocationList();
}

// Takes out the first match only, so a binding that was added twice stays in the list once.
void FMulticastScriptDelegate::Remove(const UObject* InObject, FName InFunctionName)
{
	for (int32 I = 0; I < InvocationList.Num(); ++I)
	{
		if (InvocationList[I].GetFunctionName() == InFunctionName && InvocationList[I].IsBoundToObject(InObject))
		{
			InvocationList.RemoveAt(I);
			break;
		}
	}
	CompactInvocationList();
}

void FMulticastScriptDelegate::RemoveAll(const UObject* InObject)
{
	InvocationList.RemoveAll([InObject](const FScriptDelegate& D) { return D.IsBoundToObject(InObject) || D.IsCompactable(); });
}

TArray<UObject*> FMulticastScriptDelegate::GetAllObjects() const
{
	TArray<UObject*> Result;
	for (const FScriptDelegate& D : InvocationList)
	{
		if (UObject* O = D.GetUObject())
		{
			Result.Add(O);
		}
	}
	return Result;
}

FString FMulticastScriptDelegate::ToString() const
{
	FString Out(TEXT("("));
	bool bFirst = true;
	for (const FScriptDelegate& D : InvocationList)
	{
		if (!D.GetUObject())
		{
			continue;
		}
		if (!bFirst)
		{
			Out += TEXT(",");
		}
		bFirst = false;
		Out += D.ToString();
	}
	return Out + TEXT(")");
}

void FMulticastScriptDelegate::ProcessMulticastDelegate(const void* const* Args, const std::type_info* const* ArgTypes, int32 NumArgs) const
{
	if (InvocationList.IsEmpty())
	{
		return;
	}
	// Handlers may add or remove bindings while the broadcast runs, which would upset a loop over
	// InvocationList itself. With the copy, a binding added by a handler has to wait for the next
	// broadcast.
	const TArray<FScriptDelegate> Copy = InvocationList;
	for (const FScriptDelegate& D : Copy)
	{
		// An earlier handler of this broadcast may have removed the binding or ended its object.
		if (Contains(D))
		{
			// The result is ignored, so a handler with the wrong signature is logged and the
			// others still run.
			D.ProcessDelegate(Args, ArgTypes, NumArgs);
		}
	}
}

// ---------------------------------------------------------------------------------------------
// Tracing

namespace
{
	bool GTraceBroadcasts = false;

	// Finds "Object.Property" for the delegate at this address by walking the live objects'
	// delegate properties; only done while tracing.
	FString DescribeDelegate(const FMulticastScriptDelegate* Delegate)
	{
		FString Result;
		ForEachObject([&](UObject* O) {
			// The callback cannot end the walk, so a filled Result turns the remaining visits into
			// quick returns.
			if (!Result.IsEmpty() || O->HasAnyFlags(RF_ClassDefaultObject))
			{
				return;
			}
			for (FProperty* P : O->GetClass()->GetAllProperties())
			{
				// Matches by address, so only a delegate that is a reflected member of a live
				// object gets a name; others are shown as "<delegate>".
				if (P->GetKind() == EPropertyKind::MulticastDelegate && P->ContainerPtrToValuePtr(O) == static_cast<const void*>(Delegate))
				{
					Result = O->GetName() + TEXT(".") + P->GetName();
					return;
				}
			}
		});
		return Result.IsEmpty() ? FString(TEXT("<delegate>")) : Result;
	}
}

void FMulticastScriptDelegate::SetTraceEnabled(bool bEnabled)
{
	GTraceBroadcasts = bEnabled;
}

bool FMulticastScriptDelegate::IsTraceEnabled()
{
	return GTraceBroadcasts;
}

// Writes the line without testing the trace flag, which is left to the caller.
void FMulticastScriptDelegate::TraceBroadcast(const FString& ArgsText) const
{
	GetStdOutDevice()->Logf(TEXT("Broadcast %s(%s)"), *DescribeDelegate(this), *ArgsText);
}
