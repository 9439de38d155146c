#pragma once

#include "Engine/World.h"

// Walks the live actors of a class in a world, in spawn order.
template <typename T>
class TActorIterator
{
public:
	explicit TActorIterator(const UWorld* World, UClass* Class = T::StaticClass())
	{
		if (World != nullptr)
		{
			TArray<AActor*> Found;
			World->GetActorsOfClass(Class, Found);
			for (AActor* A : Found)
			{
				Actors.Add(static_cast<T*>(A));
			}
		}
	}
	explicit operator bool() const { return Index < Actors.Num(); }
	TActorIterator& operator++() { ++Index; return *this; }
	T* operator*() const { return Actors[Index]; }
	T* operator->() const { return Actors[Index]; }

private:
	TArray<T*> Actors;
	int32 Index = 0;
};
