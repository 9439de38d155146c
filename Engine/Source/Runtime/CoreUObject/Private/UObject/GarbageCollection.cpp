#include "UObject/GarbageCollection.h"
#include "UObject/Class.h"
#include "UObject/Package.h"
#include "UObject/PropertyTypes.h"
#include "UObject/UObjectGlobals.h"
#include "UObjectArray.h"

#include <algorithm>
#include <new>
#include <unordered_map>
#include <vector>

namespace
{
	int32 GCollectionCount = 0;
	bool GCollecting = false;

	std::vector<FGCObject*>& GCObjects()
	{
		static auto* List = new std::vector<FGCObject*>();
		return *List;
	}

	// Types and packages are made once and live for the whole run.
	bool IsPermanent(const UObject* O)
	{
		return O->IsA(UField::StaticClass()) || O->IsA(UPackage::StaticClass());
	}

	bool IsNamedPackage(const UObject* O)
	{
		return O != nullptr && O->IsA(UPackage::StaticClass()) && !static_cast<const UPackage*>(O)->HasAnyPackageFlags(PKG_Transient);
	}

	// What stays whether anything reaches it or not (see GarbageCollection.h).
	bool IsRoot(const UObject* O)
	{
		if (O->IsRooted() || IsPermanent(O) || IsNamedPackage(O->GetOuter()))
		{
			return true;
		}
		for (const UObject* X = O; X != nullptr; X = X->GetOuter())
		{
			if (X->IsTemplate() || (X != O && X->IsA(UField::StaticClass())))
			{
				return true;
			}
		}
		return false;
	}

	// The reflected properties of a class that can hold an object reference.
	class FReferenceProperties
	{
	public:
		const std::vector<FProperty*>& Get(const UClass* Class)
		{
			auto Found = ByClass.find(Class);
			if (Found != ByClass.end())
			{
				return Found->second;
			}
			std::vector<FProperty*>& List = ByClass[Class];
			for (FProperty* P : Class->GetAllProperties())
			{
				if (P->ContainsObjectReference())
				{
					List.push_back(P);
				}
			}
			return List;
		}

	private:
		std::unordered_map<const UClass*, std::vector<FProperty*>> ByClass;
	};

	void VisitObjectReferences(UObject* O, FReferenceProperties& Properties, FReferenceCollector& Collector)
	{
		if (const UClass* Class = O->GetClass())
		{
			for (FProperty* P : Properties.Get(Class))
			{
				if (void* Value = P->ContainerPtrToValuePtr(O))
				{
					P->VisitReferences(Value, Collector);
				}
			}
		}
		O->AddReferencedObjects(Collector);
	}

	// Marks what it is shown and queues it to be traced in turn. Garbage is not followed: it goes
	// whoever points at it.
	struct FMarkReachable : FReferenceCollector
	{
		std::vector<uint8>& Reached;
		std::vector<UObject*>& Queue;
		FMarkReachable(std::vector<uint8>& InReached, std::vector<UObject*>& InQueue) : Reached(InReached), Queue(InQueue) {}

		void Mark(UObject* O)
		{
			if (O == nullptr)
			{
				return;
			}
			uint8& Flag = Reached[size_t(O->GetUniqueID())];
			if (Flag == 0 && (!O->IsGarbage() || O->IsRooted()))
			{
				Flag = 1;
				Queue.push_back(O);
			}
		}
		void HandleReference(UObject*& Ref) override { Mark(Ref); }
	};

	struct FClearDoomedReferences : FReferenceCollector
	{
		const std::vector<uint8>& Doomed;
		explicit FClearDoomedReferences(const std::vector<uint8>& In) : Doomed(In) {}
		void HandleReference(UObject*& Ref) override
		{
			if (Ref == nullptr)
			{
				return;
			}
			if (Doomed[size_t(Ref->GetUniqueID())] != 0)
			{
				Ref = nullptr;
			}
		}
	};

	int32 OuterDepth(const UObject* O)
	{
		int32 Depth = 0;
		for (const UObject* X = O->GetOuter(); X != nullptr; X = X->GetOuter())
		{
			++Depth;
		}
		return Depth;
	}
}

FGCObject::FGCObject()
{
	GCObjects().push_back(this);
}

FGCObject::FGCObject(const FGCObject&)
{
	GCObjects().push_back(this);
}

FGCObject::~FGCObject()
{
	auto& List = GCObjects();
	List.erase(std::remove(List.begin(), List.end(), this), List.end());
}

bool HasPendingGarbage()
{
	return FUObjectArray::Get().PendingGarbage > 0;
}

int32 GetGarbageCollectionCount()
{
	return GCollectionCount;
}

int32 CollectGarbage()
{
	// A BeginDestroy or destructor that asks for a collection is inside this one already.
	if (GCollecting)
	{
		return 0;
	}
	struct FScope
	{
		FScope() { GCollecting = true; }
		~FScope() { GCollecting = false; }
	} Scope;
	++GCollectionCount;

	FUObjectArray& Array = FUObjectArray::Get();
	const int32 Num = Array.Num();
	FReferenceProperties Properties;

	// 1. Trace from the roots.
	std::vector<uint8> Reached(size_t(Num), 0);
	std::vector<UObject*> Queue;
	FMarkReachable Marker(Reached, Queue);
	for (int32 I = 0; I < Num; ++I)
	{
		UObject* O = Array.GetObjectAt(I);
		if (O != nullptr && IsRoot(O))
		{
			Marker.Mark(O);
		}
	}
	const std::vector<FGCObject*> Holders = GCObjects();
	for (FGCObject* Holder : Holders)
	{
		Holder->AddReferencedObjects(Marker);
	}
	while (!Queue.empty())
	{
		UObject* O = Queue.back();
		Queue.pop_back();
		Marker.Mark(O->GetOuter());
		if (!IsPermanent(O))
		{
			VisitObjectReferences(O, Properties, Marker);
		}
	}

	// 2. What goes: everything not reached, garbage that nobody roots, and everything whose outer
	// chain leads to either.
	std::vector<uint8> Doomed(size_t(Num), 0);
	std::vector<UObject*> DoomedList;
	for (int32 I = 0; I < Num; ++I)
	{
		UObject* O = Array.GetObjectAt(I);
		if (O == nullptr || IsPermanent(O))
		{
			continue;
		}
		if (Reached[size_t(I)] == 0 || (O->IsGarbage() && !O->IsRooted()))
		{
			Doomed[size_t(I)] = 1;
			DoomedList.push_back(O);
		}
	}
	for (size_t I = 0; I < DoomedList.size(); ++I)
	{
		Array.ForEachWithOuter(DoomedList[I], [&](UObject* Inner) {
			const size_t Index = size_t(Inner->GetUniqueID());
			if (Doomed[Index] != 0 || IsPermanent(Inner))
			{
				return;
			}
			if (Inner->IsRooted())
			{
				// Rooted objects outlive their outer: they move to the transient package.
				Inner->Internal_Register(Inner->GetClass(), GetTransientPackage(), Inner->GetFName(), RF_NoFlags);
				return;
			}
			Doomed[Index] = 1;
			DoomedList.push_back(Inner);
		});
	}
	for (UObject* O : DoomedList)
	{
		// Whatever goes reads as invalid from here on, also to its own BeginDestroy's neighbours.
		O->MarkAsGarbage();
	}

	// 3. Nothing that stays may point at what goes.
	FClearDoomedReferences Clearer(Doomed);
	for (int32 I = 0; I < Num; ++I)
	{
		UObject* O = Array.GetObjectAt(I);
		if (O != nullptr && Doomed[size_t(I)] == 0 && !IsPermanent(O))
		{
			VisitObjectReferences(O, Properties, Clearer);
		}
	}
	for (FGCObject* Holder : GCObjects())
	{
		Holder->AddReferencedObjects(Clearer);
	}

	// 4. Free, inner objects before their outers.
	std::vector<std::pair<int32, UObject*>> ByDepth;
	ByDepth.reserve(DoomedList.size());
	for (UObject* O : DoomedList)
	{
		ByDepth.emplace_back(OuterDepth(O), O);
	}
	std::stable_sort(ByDepth.begin(), ByDepth.end(), [](const auto& A, const auto& B) { return A.first > B.first; });
	for (size_t I = 0; I < ByDepth.size(); ++I)
	{
		DoomedList[I] = ByDepth[I].second;
	}
	for (UObject* O : DoomedList)
	{
		O->SetFlags(RF_BeginDestroyed);
		O->BeginDestroy();
	}
	for (UObject* O : DoomedList)
	{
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
	return int32(DoomedList.size());
}
