#pragma once

#include "UObject/Class.h"

// Walks the live objects of a class (garbage and class default objects left out), in the
// order of their slots in the object array.
template <typename T>
class TObjectIterator
{
public:
	TObjectIterator() { Collect(T::StaticClass()); }
	explicit TObjectIterator(UClass* Class) { Collect(Class); }

	explicit operator bool() const { return Index < Objects.Num(); }
	TObjectIterator& operator++() { ++Index; return *this; }
	T* operator*() const { return static_cast<T*>(Objects[Index]); }
	T* operator->() const { return static_cast<T*>(Objects[Index]); }

private:
	void Collect(UClass* Class)
	{
		ForEachObject([this, Class](UObject* O) {
			if (O->IsA(Class) && !O->HasAnyFlags(RF_ClassDefaultObject | RF_ArchetypeObject)) { Objects.Add(O); }
		});
	}
	TArray<UObject*> Objects;
	int32 Index = 0;
};
