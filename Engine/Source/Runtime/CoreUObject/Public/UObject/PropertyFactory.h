/*
 * Maps a C++ type to a newly allocated property object at compile time. MakeProperty walks a chain
 * of type tests, using the small traits in PropertyFactoryDetail to recognise wrapper templates
 * and to pull out what they wrap, and creates the matching class from PropertyTypes.h. Container
 * properties come back here through MakeValueProperty for their elements, so a nested type is
 * resolved one level at a time. A type that no test accepts stops the build.
 */
#pragma once

// Picks the property type for a C++ member type: the header tool writes
// MakeProperty<decltype(AFoo::Bar)>(...) for every reflected member and parameter.

#include "UObject/PropertyTypes.h"
#include "UObject/ScriptDelegates.h"
#include "UObject/CoreStructs.h"
#include <type_traits>

namespace PropertyFactoryDetail
{
	// Each trait pairs a false primary template with a specialisation that also names the wrapped
	// type. The match is exact: a const TArray<int32>, for example, is not recognised as an array.
	template <typename T> struct TIsTArray : std::false_type {};
	template <typename E> struct TIsTArray<TArray<E>> : std::true_type { using Elem = E; };
	template <typename T> struct TIsTSet : std::false_type {};
	template <typename E> struct TIsTSet<TSet<E>> : std::true_type { using Elem = E; };
	template <typename T> struct TIsTMap : std::false_type {};
	template <typename K, typename V> struct TIsTMap<TMap<K, V>> : std::true_type { using Key = K; using Value = V; };
	template <typename T> struct TIsObjectPtr : std::false_type {};
	template <typename O> struct TIsObjectPtr<TObjectPtr<O>> : std::true_type { using Obj = O; };
	template <typename T> struct TIsWeakPtr : std::false_type {};
	template <typename O> struct TIsWeakPtr<TWeakObjectPtr<O>> : std::true_type { using Obj = O; };
	template <typename T> struct TIsSoftPtr : std::false_type {};
	template <typename O> struct TIsSoftPtr<TSoftObjectPtr<O>> : std::true_type { using Obj = O; };
	template <typename T> struct TIsSoftClassPtr : std::false_type {};
	template <typename O> struct TIsSoftClassPtr<TSoftClassPtr<O>> : std::true_type { using Base = O; };
	template <typename T> struct TIsSubclassOf : std::false_type {};
	template <typename O> struct TIsSubclassOf<TSubclassOf<O>> : std::true_type { using Base = O; };
	template <typename T> struct TIsEnumAsByte : std::false_type {};
	template <typename E> struct TIsEnumAsByte<TEnumAsByte<E>> : std::true_type { using Enum = E; };
	// Depends on T so that the static_assert using it fires only when MakeProperty is instantiated
	// for an unsupported type, not when the template is merely parsed.
	template <typename T> struct TDependentFalse : std::false_type {};
}

template <typename T>
FProperty* MakeProperty(const char* Name, EPropertyFlags Flags, FProperty::FAccessor Accessor)
{
	using namespace PropertyFactoryDetail;
	const FName PropName(Name);
	// The order of the tests matters. bool is also arithmetic, UClass* is also a pointer to an
	// object, and containers, strings and delegates are also classes, so the special cases come
	// before the general ones. TArray<int32> stops at the array test; moved below is_class_v it
	// would become a structure property.
	if constexpr (std::is_same_v<T, bool>) { return new FBoolProperty(PropName, Flags, Accessor); }
	else if constexpr (std::is_arithmetic_v<T>) { return new TNumericProperty<T>(PropName, Flags, Accessor); }
	else if constexpr (std::is_enum_v<T>) { return new TEnumProperty<T, T>(PropName, Flags, Accessor); }
	else if constexpr (TIsEnumAsByte<T>::value) { return new TEnumProperty<T, typename TIsEnumAsByte<T>::Enum>(PropName, Flags, Accessor); }
	else if constexpr (std::is_same_v<T, FString>) { return new FStrProperty(PropName, Flags, Accessor); }
	else if constexpr (std::is_same_v<T, FName>) { return new FNameProperty(PropName, Flags, Accessor); }
	else if constexpr (std::is_same_v<T, FText>) { return new FTextProperty(PropName, Flags, Accessor); }
	else if constexpr (std::is_same_v<T, UClass*>) { return new TClassProperty<UClass*, UObject>(PropName, Flags, Accessor); }
	else if constexpr (std::is_pointer_v<T>)
	{
		using TObj = std::remove_pointer_t<T>;
		// remove_const_t lets const T* members through as well as T*.
		static_assert(std::is_base_of_v<UObject, std::remove_const_t<TObj>>, "reflected pointers must point at objects");
		return new TObjectProperty<T, TObj>(PropName, Flags, Accessor);
	}
	else if constexpr (TIsObjectPtr<T>::value) { return new TObjectProperty<T, typename TIsObjectPtr<T>::Obj>(PropName, Flags, Accessor); }
	else if constexpr (TIsWeakPtr<T>::value) { return new TObjectProperty<T, typename TIsWeakPtr<T>::Obj>(PropName, Flags, Accessor); }
	else if constexpr (TIsSoftPtr<T>::value) { return new TObjectProperty<T, typename TIsSoftPtr<T>::Obj>(PropName, Flags, Accessor); }
	else if constexpr (TIsSubclassOf<T>::value) { return new TClassProperty<T, typename TIsSubclassOf<T>::Base>(PropName, Flags, Accessor); }
	else if constexpr (TIsSoftClassPtr<T>::value) { return new TClassProperty<T, typename TIsSoftClassPtr<T>::Base>(PropName, Flags, Accessor); }
	else if constexpr (TIsTArray<T>::value) { return new TArrayProperty<typename TIsTArray<T>::Elem>(PropName, Flags, Accessor); }
	else if constexpr (TIsTSet<T>::value) { return new TSetProperty<typename TIsTSet<T>::Elem>(PropName, Flags, Accessor); }
	else if constexpr (TIsTMap<T>::value) { return new TMapProperty<typename TIsTMap<T>::Key, typename TIsTMap<T>::Value>(PropName, Flags, Accessor); }
	else if constexpr (std::is_base_of_v<FMulticastScriptDelegate, T>) { return new TMulticastDelegateProperty<T>(PropName, Flags, Accessor); }
	else if constexpr (std::is_base_of_v<FScriptDelegate, T>) { return new TDelegateProperty<T>(PropName, Flags, Accessor); }
	else if constexpr (std::is_class_v<T>) { return new TStructProperty<T>(PropName, Flags, Accessor); }
	else { static_assert(TDependentFalse<T>::value, "this type cannot be reflected"); return nullptr; }
}

// A property without a name or a place: the element of a container, or a delegate argument.
template <typename T>
FProperty* MakeValueProperty()
{
	// With a null accessor ContainerPtrToValuePtr returns null, so only the functions that take a
	// value pointer are of use on the result. The caller owns it: the container properties delete
	// theirs in their destructors.
	return MakeProperty<T>("", CPF_None, nullptr);
}

// Defined here rather than beside its declaration because it needs MakeValueProperty, which has to
// know the property types.
template <typename T>
FString DelegateDetail::ExportArgument(const T& Value)
{
	// Built once for each T on the first call and then kept for the life of the program.
	static FProperty* Prop = MakeValueProperty<T>();
	FString Out;
	Prop->ExportTextItem(Out, &Value);
	return Out;
}
