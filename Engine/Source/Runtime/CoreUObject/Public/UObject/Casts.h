/*
 * Casts between reflected types using the object's run-time class instead of C++ RTTI. The other
 * Cast overloads and CastChecked funnel into the first Cast, which picks the class or the
 * interface route at compile time.
 */
#pragma once

#include "UObject/Class.h"
#include "UObject/ObjectPtr.h"
#include <type_traits>

// Counts as an interface when it names a UClassType and does not derive from UObject.
template <typename T, typename = void>
struct TIsInterfaceType : std::false_type {};
template <typename T>
struct TIsInterfaceType<T, std::void_t<typename T::UClassType>> : std::bool_constant<!std::is_base_of_v<UObject, T>> {};

// Cast to a class (null unless the object is one) or to a native interface part (null unless
// the object's class implements it natively).
template <typename To, typename From>
To* Cast(From* Src)
{
	if (Src == nullptr)
	{
		return nullptr;
	}
	UObject* Obj = const_cast<UObject*>(static_cast<const UObject*>(Src));
	if constexpr (TIsInterfaceType<To>::value)
	{
		return static_cast<To*>(Obj->GetNativeInterfaceAddress(To::UClassType::StaticClass()));
	}
	else
	{
		static_assert(std::is_base_of_v<UObject, To>, "Cast target must be a reflected class or interface");
		return Obj->IsA(To::StaticClass()) ? static_cast<To*>(Obj) : nullptr;
	}
}

template <typename To, typename From>
const To* Cast(const From* Src)
{
	return Cast<To>(const_cast<From*>(Src));
}

template <typename To, typename From>
To* Cast(const TObjectPtr<From>& Src)
{
	return Cast<To>(Src.Get());
}

// A null source fails the check as well, not just a wrong type.
template <typename To, typename From>
To* CastChecked(From* Src)
{
	To* Result = Cast<To>(Src);
	check(Result != nullptr);
	return Result;
}

// Objects of a class derived from To give null here, unlike with Cast.
template <typename To, typename From>
To* ExactCast(From* Src)
{
	return (Src && Src->GetClass() == To::StaticClass()) ? static_cast<To*>(Src) : nullptr;
}
