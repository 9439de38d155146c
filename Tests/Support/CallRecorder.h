#pragma once

// A blueprint actor class whose functions of the given names each write their name down when
// called, for tests that check which handler a button or an event reached.

#include "GameFramework/Actor.h"
#include "UObject/BlueprintClass.h"

#include <initializer_list>

// What the recorder classes of this test program heard, in order.
inline TArray<FString>& Heard()
{
	static TArray<FString> Log;
	return Log;
}

// Makes the class once per call: keep it in a static.
inline UClass* MakeCallRecorderClass(const TCHAR* Path, std::initializer_list<const TCHAR*> Functions)
{
	UClass* Class = Blueprint::CreateClass(AActor::StaticClass(), Path);
	for (const TCHAR* Name : Functions)
	{
		const FString Said(Name);
		Blueprint::OverrideFunction(Class, FName(Name), [Said](UObject*, void*) { Heard().Add(Said); });
	}
	return Class;
}
