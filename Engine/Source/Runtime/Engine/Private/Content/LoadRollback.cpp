#include "Content/ContentLoaderInternal.h"
#include "UObject/Casts.h"
#include "UObject/Class.h"
#include "UObject/Package.h"
#include "UObject/UObjectGlobals.h"

namespace
{
	// Takes an object out of the way for good: moved to the transient package under a name
	// nobody asks for, so that no path finds it.
	void MoveAside(UObject* Object)
	{
		static int32 Counter = 0;
		const FName Name(*FString::Printf(TEXT("FAILED_%s_%d"), *Object->GetName(), ++Counter));
		Object->Internal_Register(Object->GetClass(), GetTransientPackage(), Name, RF_NoFlags);
	}
}

namespace Content
{
	// Classes (blueprints) are never freed, so a failed one loses its default object and steps
	// and is moved aside; other objects become garbage for the collector.
	void DiscardLoad(UPackage* Package, const TArray<UObject*>& Before, bool bPackageIsNew)
	{
		TArray<UObject*> Made;
		for (UObject* O : GetObjectsInPackage(Package))
		{
			if (!Before.Contains(O))
			{
				Made.Add(O);
			}
		}
		for (UObject* O : Made)
		{
			if (UClass* Class = Cast<UClass>(O))
			{
				Class->ConstructionSteps.Empty();
				Class->ClassDefaultObject = nullptr;
				Class->ClassFlags = Class->ClassFlags | CLASS_Abstract;
				MoveAside(Class);
			}
		}
		for (UObject* O : Made)
		{
			if (!O->IsA(UClass::StaticClass()))
			{
				if (O->HasAnyFlags(RF_ClassDefaultObject))
				{
					O->RemoveFromRoot();
				}
				MoveAside(O);
				O->MarkAsGarbage();
			}
		}
		if (bPackageIsNew)
		{
			static int32 Counter = 0;
			Package->Rename(FName(*FString::Printf(TEXT("FAILED_%s_%d"), *Package->GetName(), ++Counter)));
		}
	}
}
