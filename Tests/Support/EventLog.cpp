/*
 * Turns delegate broadcasts into a list that a test can query. A broadcast calls a handler
 * function made at run time, which hands its parameters to the listener bound there. Handlers are
 * shared by all logs, while the heard events belong to one log's listener.
 */
#include "EventLog.h"
#include "UObject/Class.h"
#include "UObject/UObjectGlobals.h"

#include <map>
#include <string>

FEventLog::FEventLog()
{
	Listener = NewObject<UTestEventListener>(GetTransientPackage());
	// Rooted because garbage collection would not see the log's plain pointer.
	Listener->AddToRoot();
}

FEventLog::~FEventLog()
{
	Listener->RemoveFromRoot();
	Listener->MarkAsGarbage();
}

UFunction* FEventLog::FindOrAddHandler(const FString& Event, const std::type_info& Signature, int32 Size, int32 Align,
	void (*Init)(void*), void (*Destroy)(void*), bool& bOutMade)
{
	// One handler per event name and parameter list, on the listener class, for the whole run.
	static std::map<std::string, UFunction*> Handlers;
	const std::string Key = std::string(TCHAR_TO_UTF8(*Event)) + "/" + Signature.name();
	auto Found = Handlers.find(Key);
	if (Found != Handlers.end())
	{
		bOutMade = false;
		return Found->second;
	}
	// The map's size keeps names distinct: one event with two parameter lists can give
	// Heard_OnHit_0 and Heard_OnHit_1.
	const FString Name = FString::Printf(TEXT("Heard_%s_%d"), *Event, int32(Handlers.size()));
	UFunction* Function = NewNativeFunction(UTestEventListener::StaticClass(), TCHAR_TO_UTF8(*Name), FUNC_Public, nullptr, Size, Align, Init, Destroy);
	// Event is captured by copy, as the function outlives this call.
	Function->ScriptFunc = [Event, Function](UObject* Context, void* Parms) {
		if (UTestEventListener* Listener = Cast<UTestEventListener>(Context))
		{
			Listener->Record(Event, Function, Parms);
		}
	};
	Handlers.emplace(Key, Function);
	// Makes HandlerFor add the parameters, once per function.
	bOutMade = true;
	return Function;
}

TArray<FString> FEventLog::ArgsOf(const FString& Event) const
{
	TArray<FString> Out;
	for (const FHeardEvent& Heard : Listener->Heard)
	{
		if (Heard.Event == Event)
		{
			Out.Add(Heard.Args);
		}
	}
	return Out;
}

int32 FEventLog::Count(const FString& Event) const
{
	return ArgsOf(Event).Num();
}

TArray<FString> FEventLog::All() const
{
	TArray<FString> Out;
	for (const FHeardEvent& Heard : Listener->Heard)
	{
		Out.Add(Heard.Event + TEXT("(") + Heard.Args + TEXT(")"));
	}
	return Out;
}

void FEventLog::Reset()
{
	// Bindings stay, so later broadcasts are still recorded.
	Listener->Heard.Empty();
}
