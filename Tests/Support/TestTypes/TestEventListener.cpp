/*
 * Turns one handler call into a log entry by walking the function's parameters in order and
 * printing each value out of the parameter block.
 */
#include "TestEventListener.h"
#include "UObject/Class.h"
#include "UObject/PropertyTypes.h"

void UTestEventListener::Record(const FString& Event, const UFunction* Function, const void* Parms)
{
	FHeardEvent Entry;
	Entry.Event = Event;
	bool bFirst = true;
	for (FProperty* Param : Function->GetParameters())
	{
		if (!bFirst)
		{
			Entry.Args += TEXT(", ");
		}
		bFirst = false;
		Param->ExportTextItem(Entry.Args, Param->ContainerPtrToValuePtr(Parms));
	}
	Heard.Add(Entry);
}
