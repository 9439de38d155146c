#pragma once

#include "UObject/UObjectGlobals.h"
#include "Templates/SubclassOf.h"

namespace ConstructorHelpers
{
	// Adds "_C" and the object part to a blueprint path: "/Game/BP/BP_Hero" ->
	// "/Game/BP/BP_Hero.BP_Hero_C".
	FString NormalizeClassPath(const FString& Path);
	void FailedToFind(const TCHAR* ObjectToFind);

	// Finds a class by path while a class default object is built; logs a report naming the path
	// when it cannot.
	template <typename T>
	struct FClassFinder
	{
		TSubclassOf<T> Class;

		explicit FClassFinder(const TCHAR* ClassToFind)
		{
			const FString Path = NormalizeClassPath(FString(ClassToFind));
			Class = StaticLoadClass(T::StaticClass(), nullptr, *Path);
			if (!Class)
			{
				FailedToFind(ClassToFind);
			}
		}
		bool Succeeded() const { return Class.Get() != nullptr; }
	};

	template <typename T>
	struct FObjectFinder
	{
		T* Object = nullptr;
		explicit FObjectFinder(const TCHAR* ObjectToFind)
		{
			Object = LoadObject<T>(nullptr, ObjectToFind);
			if (Object == nullptr)
			{
				FailedToFind(ObjectToFind);
			}
		}
		bool Succeeded() const { return Object != nullptr; }
	};
}
