#pragma once

// Dynamic delegates: bindings made by object and function name, called through reflection, so
// that content and widgets can bind any reflected function. Bindings hold their object weakly:
// a binding whose object is gone is skipped, and dropped the next time the list is compacted.

#include "UObject/PropertyTypes.h"
#include <type_traits>

class FScriptDelegate
{
public:
	FScriptDelegate() = default;

	void BindUFunction(UObject* InObject, const FName& InFunctionName)
	{
		Object = InObject;
		FunctionName = InFunctionName;
	}
	// Bound to a live object that has the function.
	bool IsBound() const;
	bool IsBoundToObject(const UObject* InObject) const { return InObject != nullptr && Object.Get(true) == InObject; }
	// Set once, object gone now.
	bool IsCompactable() const { return FunctionName.IsNone() || !Object.IsValid(); }
	void Unbind() { Object.Reset(); FunctionName = NAME_None; }
	void Clear() { Unbind(); }
	UObject* GetUObject() const { return Object.Get(); }
	UObject* GetUObjectEvenIfUnreachable() const { return Object.Get(true); }
	FName GetFunctionName() const { return FunctionName; }

	// Calls the function with arguments given as pointers to values of its parameters' types, in
	// order; the return value, if any, is copied to OutReturn. False when not bound or when the
	// function's parameters do not match the argument types.
	bool ProcessDelegate(const void* const* Args, const std::type_info* const* ArgTypes, int32 NumArgs, void* OutReturn = nullptr) const;

	bool operator==(const FScriptDelegate& O) const { return Object == O.Object && FunctionName == O.FunctionName; }
	bool operator!=(const FScriptDelegate& O) const { return !(*this == O); }
	FString ToString() const;

private:
	FWeakObjectPtr Object;
	FName FunctionName;
};

class FMulticastScriptDelegate
{
public:
	bool IsBound() const;
	bool Contains(const UObject* InObject, FName InFunctionName) const;
	bool Contains(const FScriptDelegate& D) const { return Contains(D.GetUObjectEvenIfUnreachable(), D.GetFunctionName()); }
	// Stale entries first go, then the binding is appended even if it is there already.
	void Add(const FScriptDelegate& D);
	// Appended unless the same object and function are bound already; stale entries go after.
	void AddUnique(const FScriptDelegate& D);
	void Remove(const UObject* InObject, FName InFunctionName);
	void Remove(const FScriptDelegate& D) { Remove(D.GetUObjectEvenIfUnreachable(), D.GetFunctionName()); }
	void RemoveAll(const UObject* InObject);
	void Clear() { InvocationList.Empty(); }
	int32 Num() const { return InvocationList.Num(); }
	const TArray<FScriptDelegate>& GetInvocationList() const { return InvocationList; }
	TArray<UObject*> GetAllObjects() const;
	FString ToString() const;

	// Calls every live binding in binding order on a copy of the list: bindings added during the
	// broadcast wait for the next one, and a binding removed or whose object dies on the way (in
	// an earlier handler of the same broadcast) is skipped.
	void ProcessMulticastDelegate(const void* const* Args, const std::type_info* const* ArgTypes, int32 NumArgs) const;

	// Broadcast tracing for the console: each broadcast printed as "Broadcast OBJECT.DELEGATE(ARGS)".
	static void SetTraceEnabled(bool bEnabled);
	static bool IsTraceEnabled();
	void TraceBroadcast(const FString& ArgsText) const;

private:
	void CompactInvocationList();
	TArray<FScriptDelegate> InvocationList;
};

namespace DelegateDetail
{
	// "&AWaveManager::FreeActiveAiSlot" -> "FreeActiveAiSlot"
	FName FunctionNameFromText(const TCHAR* Text);

	// A binding by name needs the object to have a reflected function of that name; otherwise
	// it could never fire. Logs an error naming the object, the function and the call (How) and
	// gives false.
	bool CanBindByName(const UObject* Object, FName FunctionName, const TCHAR* How);

	template <typename T>
	FString ExportArgument(const T& Value);

	template <typename... Args>
	FString ExportArguments(const Args&... Values)
	{
		FString Out;
		bool bFirst = true;
		((Out += (bFirst ? FString() : FString(TEXT(", "))), Out += ExportArgument(Values), bFirst = false), ...);
		return Out;
	}
}

template <typename... Args>
class TDynamicMulticastDelegate : public FMulticastScriptDelegate
{
public:
	void Broadcast(Args... Values) const
	{
		if (IsTraceEnabled())
		{
			TraceBroadcast(DelegateDetail::ExportArguments<std::decay_t<Args>...>(Values...));
		}
		const void* Ptrs[sizeof...(Args) + 1] = { static_cast<const void*>(&Values)..., nullptr };
		const std::type_info* Types[sizeof...(Args) + 1] = { &typeid(std::decay_t<Args>)..., nullptr };
		ProcessMulticastDelegate(Ptrs, Types, int32(sizeof...(Args)));
	}

	template <typename UserClass, typename MethodClass, typename... FuncArgs>
	void Internal_AddDynamic(UserClass* InObject, void (MethodClass::*)(FuncArgs...), const TCHAR* FuncText)
	{
		static_assert(sizeof...(FuncArgs) == sizeof...(Args), "handler parameters do not match the delegate");
		const FName FunctionName = DelegateDetail::FunctionNameFromText(FuncText);
		if (!DelegateDetail::CanBindByName(InObject, FunctionName, TEXT("AddDynamic")))
		{
			return;
		}
		FScriptDelegate D;
		D.BindUFunction(InObject, FunctionName);
		Add(D);
	}
	template <typename UserClass, typename MethodClass, typename... FuncArgs>
	void Internal_AddUniqueDynamic(UserClass* InObject, void (MethodClass::*)(FuncArgs...), const TCHAR* FuncText)
	{
		static_assert(sizeof...(FuncArgs) == sizeof...(Args), "handler parameters do not match the delegate");
		const FName FunctionName = DelegateDetail::FunctionNameFromText(FuncText);
		if (!DelegateDetail::CanBindByName(InObject, FunctionName, TEXT("AddUniqueDynamic")))
		{
			return;
		}
		FScriptDelegate D;
		D.BindUFunction(InObject, FunctionName);
		AddUnique(D);
	}
	template <typename UserClass, typename MethodClass, typename... FuncArgs>
	void Internal_RemoveDynamic(UserClass* InObject, void (MethodClass::*)(FuncArgs...), const TCHAR* FuncText)
	{
		Remove(InObject, DelegateDetail::FunctionNameFromText(FuncText));
	}
	template <typename UserClass, typename MethodClass, typename... FuncArgs>
	bool Internal_IsAlreadyBound(UserClass* InObject, void (MethodClass::*)(FuncArgs...), const TCHAR* FuncText) const
	{
		return Contains(InObject, DelegateDetail::FunctionNameFromText(FuncText));
	}
};

template <typename Ret, typename... Args>
class TDynamicDelegate : public FScriptDelegate
{
public:
	// Runs the bound function; false when nothing live is bound.
	bool ExecuteIfBound(Args... Values) const
	{
		static_assert(std::is_void_v<Ret>, "ExecuteIfBound is for delegates without a result");
		const void* Ptrs[sizeof...(Args) + 1] = { static_cast<const void*>(&Values)..., nullptr };
		const std::type_info* Types[sizeof...(Args) + 1] = { &typeid(std::decay_t<Args>)..., nullptr };
		return ProcessDelegate(Ptrs, Types, int32(sizeof...(Args)));
	}
	Ret Execute(Args... Values) const
	{
		const void* Ptrs[sizeof...(Args) + 1] = { static_cast<const void*>(&Values)..., nullptr };
		const std::type_info* Types[sizeof...(Args) + 1] = { &typeid(std::decay_t<Args>)..., nullptr };
		if constexpr (std::is_void_v<Ret>)
		{
			ProcessDelegate(Ptrs, Types, int32(sizeof...(Args)));
		}
		else
		{
			Ret Result{};
			ProcessDelegate(Ptrs, Types, int32(sizeof...(Args)), &Result);
			return Result;
		}
	}

	// A new binding replaces the one before.
	template <typename UserClass, typename MethodClass, typename FuncRet, typename... FuncArgs>
	void Internal_BindDynamic(UserClass* InObject, FuncRet (MethodClass::*)(FuncArgs...), const TCHAR* FuncText)
	{
		static_assert(sizeof...(FuncArgs) == sizeof...(Args), "handler parameters do not match the delegate");
		const FName FunctionName = DelegateDetail::FunctionNameFromText(FuncText);
		if (DelegateDetail::CanBindByName(InObject, FunctionName, TEXT("BindDynamic")))
		{
			BindUFunction(InObject, FunctionName);
		}
	}
};

#define DECLARE_DYNAMIC_MULTICAST_DELEGATE(Name) \
	struct Name : public TDynamicMulticastDelegate<> {};
#define DECLARE_DYNAMIC_MULTICAST_DELEGATE_OneParam(Name, T1, N1) \
	struct Name : public TDynamicMulticastDelegate<T1> {};
#define DECLARE_DYNAMIC_MULTICAST_DELEGATE_TwoParams(Name, T1, N1, T2, N2) \
	struct Name : public TDynamicMulticastDelegate<T1, T2> {};
#define DECLARE_DYNAMIC_MULTICAST_DELEGATE_ThreeParams(Name, T1, N1, T2, N2, T3, N3) \
	struct Name : public TDynamicMulticastDelegate<T1, T2, T3> {};
#define DECLARE_DYNAMIC_MULTICAST_DELEGATE_FourParams(Name, T1, N1, T2, N2, T3, N3, T4, N4) \
	struct Name : public TDynamicMulticastDelegate<T1, T2, T3, T4> {};
#define DECLARE_DYNAMIC_MULTICAST_DELEGATE_FiveParams(Name, T1, N1, T2, N2, T3, N3, T4, N4, T5, N5) \
	struct Name : public TDynamicMulticastDelegate<T1, T2, T3, T4, T5> {};
#define DECLARE_DYNAMIC_MULTICAST_DELEGATE_SixParams(Name, T1, N1, T2, N2, T3, N3, T4, N4, T5, N5, T6, N6) \
	struct Name : public TDynamicMulticastDelegate<T1, T2, T3, T4, T5, T6> {};

#define DECLARE_DYNAMIC_DELEGATE(Name) \
	struct Name : public TDynamicDelegate<void> {};
#define DECLARE_DYNAMIC_DELEGATE_OneParam(Name, T1, N1) \
	struct Name : public TDynamicDelegate<void, T1> {};
#define DECLARE_DYNAMIC_DELEGATE_TwoParams(Name, T1, N1, T2, N2) \
	struct Name : public TDynamicDelegate<void, T1, T2> {};
#define DECLARE_DYNAMIC_DELEGATE_ThreeParams(Name, T1, N1, T2, N2, T3, N3) \
	struct Name : public TDynamicDelegate<void, T1, T2, T3> {};
#define DECLARE_DYNAMIC_DELEGATE_FourParams(Name, T1, N1, T2, N2, T3, N3, T4, N4) \
	struct Name : public TDynamicDelegate<void, T1, T2, T3, T4> {};
#define DECLARE_DYNAMIC_DELEGATE_RetVal(Ret, Name) \
	struct Name : public TDynamicDelegate<Ret> {};
#define DECLARE_DYNAMIC_DELEGATE_RetVal_OneParam(Ret, Name, T1, N1) \
	struct Name : public TDynamicDelegate<Ret, T1> {};
#define DECLARE_DYNAMIC_DELEGATE_RetVal_TwoParams(Ret, Name, T1, N1, T2, N2) \
	struct Name : public TDynamicDelegate<Ret, T1, T2> {};

// Binding by the function's name: the text after the last "::" of "&UClass::Function".
#define AddDynamic(UserObject, FuncName) Internal_AddDynamic(UserObject, FuncName, TEXT(#FuncName))
#define AddUniqueDynamic(UserObject, FuncName) Internal_AddUniqueDynamic(UserObject, FuncName, TEXT(#FuncName))
#define RemoveDynamic(UserObject, FuncName) Internal_RemoveDynamic(UserObject, FuncName, TEXT(#FuncName))
#define IsAlreadyBound(UserObject, FuncName) Internal_IsAlreadyBound(UserObject, FuncName, TEXT(#FuncName))
#define BindDynamic(UserObject, FuncName) Internal_BindDynamic(UserObject, FuncName, TEXT(#FuncName))

// The reflected properties of delegate members.
template <typename T>
class TMulticastDelegateProperty : public TPropertyBase<T>
{
public:
	using TPropertyBase<T>::TPropertyBase;
	EPropertyKind GetKind() const override { return EPropertyKind::MulticastDelegate; }
	FString GetCPPType() const override { return TEXT("FMulticastScriptDelegate"); }
	bool Identical(const void* A, const void* B) const override { return false; }
	void ExportTextItem(FString& Out, const void* V) const override { Out += static_cast<const FMulticastScriptDelegate*>(V)->ToString(); }
	bool ImportTextItem(const TCHAR*&, void*, FString* OutError) const override
	{
		if (OutError) { *OutError = TEXT("delegates cannot be set from text"); }
		return false;
	}
};

template <typename T>
class TDelegateProperty : public TPropertyBase<T>
{
public:
	using TPropertyBase<T>::TPropertyBase;
	EPropertyKind GetKind() const override { return EPropertyKind::Delegate; }
	FString GetCPPType() const override { return TEXT("FScriptDelegate"); }
	void ExportTextItem(FString& Out, const void* V) const override { Out += static_cast<const FScriptDelegate*>(V)->ToString(); }
	bool ImportTextItem(const TCHAR*&, void*, FString* OutError) const override
	{
		if (OutError) { *OutError = TEXT("delegates cannot be set from text"); }
		return false;
	}
};

#include "UObject/PropertyFactory.h"
