#include "UObject/GarbageCollection.h"
#include "UObject/Class.h"
#include "UObject/Package.h"
#include "UObject/PropertyTypes.h"
#include "UObject/UObjectGlobals.h"
#include "UObjectArray.h"

#include <new>
#include <unordered_set>
#include <vector>

namespace
{
	// Types and packages are made once and live for the whole run.
	bool IsPermanent(const UObject* O)
	{
		return O->IsA(UField::StaticClass()) || O->IsA(UPackage::StaticClass());
	}

	struct FClearDoomedReferences : FReferenceCollector
	{
		const std::unordered_set<const UObject*>& Doomed;
		explicit FClearDoomedReferences(const std::unordered_set<const UObject*>& In) : Doomed(In) {}
		void HandleReference(UObject*& Ref) override
		{
			if (Ref != nullptr && Doomed.count(Ref) != 0)
			{
				Ref = nullptr;
			}
		}
	};
}

bool HasPendingGarbage()
{
	return FUObjectArray::Get().PendingGarbage > 0;
}

int32 CollectGarbage()
{
	FUObjectArray& Array = FUObjectArray::Get();
	if (Array.PendingGarbage == 0)
	{
		return 0;
	}

	// What goes: garbage that nobody roots, and everything inside it.
	std::vector<UObject*> Doomed;
	std::unordered_set<const UObject*> DoomedSet;
	for (int32 I = 0; I < Array.Num(); ++I)
	{
		UObject* O = Array.GetObjectAt(I);
		if (O != nullptr && O->IsGarbage() && !O->IsRooted() && !IsPermanent(O))
		{
			Doomed.push_back(O);
			DoomedSet.insert(O);
		}
	}
	for (size_t I = 0; I < Doomed.size(); ++I)
	{
		Array.ForEachWithOuter(Doomed[I], [&](UObject* Inner) {
			if (DoomedSet.count(Inner) != 0 || IsPermanent(Inner))
			{
				return;
			}
			if (Inner->IsRooted())
			{
				// Rooted objects outlive their outer: they move to the transient package.
				Inner->Internal_Register(Inner->GetClass(), GetTransientPackage(), Inner->GetFName(), RF_NoFlags);
				return;
			}
			Inner->MarkAsGarbage();
			Doomed.push_back(Inner);
			DoomedSet.insert(Inner);
		});
	}

	// Nothing that survives may point at what goes.
	FClearDoomedReferences Collector(DoomedSet);
	for (int32 I = 0; I < Array.Num(); ++I)
	{
		UObject* O = Array.GetObjectAt(I);
		if (O == nullptr || DoomedSet.count(O) != 0 || O->GetClass() == nullptr)
		{
			continue;
		}
		for (FProperty* P : O->GetClass()->GetAllProperties())
		{
			if (P->ContainsObjectReference())
			{
				if (void* Value = P->ContainerPtrToValuePtr(O))
				{
					P->VisitReferences(Value, Collector);
				}
			}
		}
	}

	for (UObject* O : Doomed)
	{
		O->SetFlags(RF_BeginDestroyed);
		O->BeginDestroy();
	}
	for (auto It = Doomed.rbegin(); It != Doomed.rend(); ++It)
	{
		UObject* O = *It;
		void* Memory = dynamic_cast<void*>(O);
		O->~UObject();
		::operator delete(Memory, std::align_val_t(16));
	}

	int32 Remaining = 0;
	for (int32 I = 0; I < Array.Num(); ++I)
	{
		UObject* O = Array.GetObjectAt(I);
		if (O != nullptr && O->IsGarbage())
		{
			++Remaining;
		}
	}
	Array.PendingGarbage = Remaining;
	return int32(Doomed.size());
}
