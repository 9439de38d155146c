#pragma once

// Native delegates: TDelegate holds one callable (a function, a lambda, or a method on an
// object), TMulticastDelegate a list of them that are all called by Broadcast.
//
// Methods on engine objects are bound with BindUObject/AddUObject, which hold the object
// weakly: once the object is destroyed the delegate reports unbound and multicast lists drop
// the entry. The weak pointer type comes from the object module; here it is only named.

#include <functional>
#include <memory>
#include <type_traits>
#include <vector>

#include "CoreTypes.h"
#include "Templates/CoreTemplates.h"

template<class T>
class TWeakObjectPtr;
class UObject;

// Identifies one binding, e.g. for removing it from a multicast delegate later.
class CORE_API FDelegateHandle
{
public:
	enum EGenerateNewHandleType
	{
		GenerateNewHandle
	};

	FDelegateHandle() = default;
	explicit FDelegateHandle(EGenerateNewHandleType) : ID(GenerateNewID()) {}

	bool IsValid() const { return ID != 0; }
	void Reset() { ID = 0; }

	friend bool operator==(const FDelegateHandle& A, const FDelegateHandle& B) { return A.ID == B.ID; }
	friend uint32 GetTypeHash(const FDelegateHandle& Handle) { return GetTypeHash(Handle.ID); }

private:
	static uint64 GenerateNewID();

	uint64 ID = 0;
};

template<typename Signature>
class TDelegate;

template<typename RetValType, typename... ParamTypes>
class TDelegate<RetValType(ParamTypes...)>
{
public:
	using FuncType = RetValType(ParamTypes...);

	TDelegate() = default;

	// Binding. Extra trailing arguments ("payload") are stored and passed after the call's own.
	template<typename FunctionType, typename... VarTypes>
	void BindStatic(FunctionType Function, VarTypes... Vars)
	{
		Bind(nullptr, nullptr, [Function, Vars...](ParamTypes... Params) mutable -> RetValType {
			return std::invoke(Function, Forward<ParamTypes>(Params)..., Vars...);
		});
	}

	template<typename FunctorType, typename... VarTypes>
	void BindLambda(FunctorType&& Functor, VarTypes... Vars)
	{
		Bind(nullptr, nullptr, [Functor = Forward<FunctorType>(Functor), Vars...](ParamTypes... Params) mutable -> RetValType {
			return std::invoke(Functor, Forward<ParamTypes>(Params)..., Vars...);
		});
	}

	// A raw object must outlive the binding; nothing checks it.
	template<typename UserClass, typename MethodType, typename... VarTypes>
	void BindRaw(UserClass* Object, MethodType Method, VarTypes... Vars)
	{
		check(Object != nullptr);
		Bind(Object, nullptr, [Object, Method, Vars...](ParamTypes... Params) mutable -> RetValType {
			return std::invoke(Method, Object, Forward<ParamTypes>(Params)..., Vars...);
		});
	}

	template<typename UserClass, typename MethodType, typename... VarTypes>
	void BindUObject(UserClass* Object, MethodType Method, VarTypes... Vars)
	{
		check(Object != nullptr);
		TWeakObjectPtr<UserClass> Weak(Object);
		Bind(Object, [Weak]() mutable { return Weak.IsValid(); },
			[Weak, Method, Vars...](ParamTypes... Params) mutable -> RetValType {
				UserClass* Target = Weak.Get();
				check(Target != nullptr);
				return std::invoke(Method, Target, Forward<ParamTypes>(Params)..., Vars...);
			});
	}

	// A lambda that only runs while Object lives.
	template<typename UserClass, typename FunctorType, typename... VarTypes>
	void BindWeakLambda(UserClass* Object, FunctorType&& Functor, VarTypes... Vars)
	{
		check(Object != nullptr);
		TWeakObjectPtr<UserClass> Weak(Object);
		Bind(Object, [Weak]() mutable { return Weak.IsValid(); },
			[Functor = Forward<FunctorType>(Functor), Vars...](ParamTypes... Params) mutable -> RetValType {
				return std::invoke(Functor, Forward<ParamTypes>(Params)..., Vars...);
			});
	}

	template<typename... ArgTypes>
	static TDelegate CreateStatic(ArgTypes&&... Args)
	{
		TDelegate Result;
		Result.BindStatic(Forward<ArgTypes>(Args)...);
		return Result;
	}

	template<typename... ArgTypes>
	static TDelegate CreateLambda(ArgTypes&&... Args)
	{
		TDelegate Result;
		Result.BindLambda(Forward<ArgTypes>(Args)...);
		return Result;
	}

	template<typename UserClass, typename... ArgTypes>
	static TDelegate CreateRaw(UserClass* Object, ArgTypes&&... Args)
	{
		TDelegate Result;
		Result.BindRaw(Object, Forward<ArgTypes>(Args)...);
		return Result;
	}

	template<typename UserClass, typename... ArgTypes>
	static TDelegate CreateUObject(UserClass* Object, ArgTypes&&... Args)
	{
		TDelegate Result;
		Result.BindUObject(Object, Forward<ArgTypes>(Args)...);
		return Result;
	}

	template<typename UserClass, typename... ArgTypes>
	static TDelegate CreateWeakLambda(UserClass* Object, ArgTypes&&... Args)
	{
		TDelegate Result;
		Result.BindWeakLambda(Object, Forward<ArgTypes>(Args)...);
		return Result;
	}

	// False when nothing is bound or the bound engine object has been destroyed.
	bool IsBound() const { return Callable && (!IsAlive || IsAlive()); }

	bool IsBoundToObject(const void* Object) const { return Object != nullptr && BoundObject == Object && IsBound(); }
	const void* GetBoundObject() const { return BoundObject; }

	void Unbind()
	{
		Callable = nullptr;
		IsAlive = nullptr;
		BoundObject = nullptr;
		Handle.Reset();
	}

	FDelegateHandle GetHandle() const { return Handle; }

	RetValType Execute(ParamTypes... Params) const
	{
		checkf(IsBound(), "Executing an unbound delegate");
		return Callable(Forward<ParamTypes>(Params)...);
	}

	bool ExecuteIfBound(ParamTypes... Params) const
		requires std::is_void_v<RetValType>
	{
		if (!IsBound())
		{
			return false;
		}
		Callable(Forward<ParamTypes>(Params)...);
		return true;
	}

private:
	void Bind(const void* Object, std::function<bool()> InIsAlive, std::function<RetValType(ParamTypes...)> InCallable)
	{
		Callable = MoveTemp(InCallable);
		IsAlive = MoveTemp(InIsAlive);
		BoundObject = Object;
		Handle = FDelegateHandle(FDelegateHandle::GenerateNewHandle);
	}

	std::function<RetValType(ParamTypes...)> Callable;
	std::function<bool()> IsAlive; // empty unless the target is held weakly
	const void* BoundObject = nullptr;
	FDelegateHandle Handle;
};

template<typename Signature>
class TMulticastDelegate;

template<typename... ParamTypes>
class TMulticastDelegate<void(ParamTypes...)>
{
public:
	using FDelegate = TDelegate<void(ParamTypes...)>;

	TMulticastDelegate() = default;
	TMulticastDelegate(const TMulticastDelegate& Other) { CopyEntriesFrom(Other); }
	TMulticastDelegate& operator=(const TMulticastDelegate& Other)
	{
		if (this != &Other)
		{
			Clear();
			CopyEntriesFrom(Other);
		}
		return *this;
	}
	TMulticastDelegate(TMulticastDelegate&&) = default;
	TMulticastDelegate& operator=(TMulticastDelegate&&) = default;

	// Adding never checks for duplicates: the same target added twice is called twice. An
	// unbound delegate is not added and gives an invalid handle.
	FDelegateHandle Add(const FDelegate& Delegate)
	{
		if (!Delegate.IsBound())
		{
			return FDelegateHandle();
		}
		auto NewEntry = std::make_shared<FEntry>();
		NewEntry->Delegate = Delegate;
		Entries.push_back(MoveTemp(NewEntry));
		return Delegate.GetHandle();
	}

	template<typename... ArgTypes>
	FDelegateHandle AddStatic(ArgTypes&&... Args)
	{
		return Add(FDelegate::CreateStatic(Forward<ArgTypes>(Args)...));
	}

	template<typename... ArgTypes>
	FDelegateHandle AddLambda(ArgTypes&&... Args)
	{
		return Add(FDelegate::CreateLambda(Forward<ArgTypes>(Args)...));
	}

	template<typename UserClass, typename... ArgTypes>
	FDelegateHandle AddRaw(UserClass* Object, ArgTypes&&... Args)
	{
		return Add(FDelegate::CreateRaw(Object, Forward<ArgTypes>(Args)...));
	}

	template<typename UserClass, typename... ArgTypes>
	FDelegateHandle AddUObject(UserClass* Object, ArgTypes&&... Args)
	{
		return Add(FDelegate::CreateUObject(Object, Forward<ArgTypes>(Args)...));
	}

	template<typename UserClass, typename... ArgTypes>
	FDelegateHandle AddWeakLambda(UserClass* Object, ArgTypes&&... Args)
	{
		return Add(FDelegate::CreateWeakLambda(Object, Forward<ArgTypes>(Args)...));
	}

	// Removing works during a broadcast too: a removed entry that has not been called yet is
	// not called.
	bool Remove(FDelegateHandle Handle)
	{
		if (!Handle.IsValid())
		{
			return false;
		}
		for (auto It = Entries.begin(); It != Entries.end(); ++It)
		{
			if ((*It)->Delegate.GetHandle() == Handle)
			{
				(*It)->bRemoved = true;
				Entries.erase(It);
				return true;
			}
		}
		return false;
	}

	// Removes every entry bound to Object; returns how many.
	int32 RemoveAll(const void* Object)
	{
		int32 Removed = 0;
		std::erase_if(Entries, [Object, &Removed](const std::shared_ptr<FEntry>& Entry) {
			if (Object == nullptr || Entry->Delegate.GetBoundObject() != Object)
			{
				return false;
			}
			Entry->bRemoved = true;
			++Removed;
			return true;
		});
		return Removed;
	}

	void Clear()
	{
		for (const std::shared_ptr<FEntry>& Entry : Entries)
		{
			Entry->bRemoved = true;
		}
		Entries.clear();
	}

	bool IsBound() const
	{
		for (const std::shared_ptr<FEntry>& Entry : Entries)
		{
			if (Entry->Delegate.IsBound())
			{
				return true;
			}
		}
		return false;
	}

	bool IsBoundToObject(const void* Object) const
	{
		for (const std::shared_ptr<FEntry>& Entry : Entries)
		{
			if (Entry->Delegate.IsBoundToObject(Object))
			{
				return true;
			}
		}
		return false;
	}

	// Calls the live entries in the order they were added. The list is copied first, so
	// handlers may add (not called until the next broadcast) or remove entries, and may even
	// destroy this delegate's owner: nothing here touches `this` after the first call.
	void Broadcast(ParamTypes... Params) const
	{
		std::erase_if(Entries, [](const std::shared_ptr<FEntry>& Entry) {
			if (Entry->Delegate.IsBound())
			{
				return false;
			}
			Entry->bRemoved = true; // its object is gone
			return true;
		});
		const std::vector<std::shared_ptr<FEntry>> Snapshot = Entries;
		for (const std::shared_ptr<FEntry>& Entry : Snapshot)
		{
			if (!Entry->bRemoved && Entry->Delegate.IsBound())
			{
				Entry->Delegate.Execute(Params...);
			}
		}
	}

private:
	struct FEntry
	{
		FDelegate Delegate;
		bool bRemoved = false;
	};

	void CopyEntriesFrom(const TMulticastDelegate& Other)
	{
		for (const std::shared_ptr<FEntry>& Entry : Other.Entries)
		{
			auto Copy = std::make_shared<FEntry>();
			Copy->Delegate = Entry->Delegate;
			Entries.push_back(MoveTemp(Copy));
		}
	}

	// Shared so that a broadcast's snapshot sees removals made while it runs.
	mutable std::vector<std::shared_ptr<FEntry>> Entries;
};

using FSimpleDelegate = TDelegate<void()>;
using FSimpleMulticastDelegate = TMulticastDelegate<void()>;

// Declaration macros. Each names a delegate type: `DECLARE_DELEGATE_OneParam(FOnHit, float);`
#define DECLARE_DELEGATE(DelegateName) using DelegateName = TDelegate<void()>
#define DECLARE_DELEGATE_OneParam(DelegateName, P1) using DelegateName = TDelegate<void(P1)>
#define DECLARE_DELEGATE_TwoParams(DelegateName, P1, P2) using DelegateName = TDelegate<void(P1, P2)>
#define DECLARE_DELEGATE_ThreeParams(DelegateName, P1, P2, P3) using DelegateName = TDelegate<void(P1, P2, P3)>
#define DECLARE_DELEGATE_FourParams(DelegateName, P1, P2, P3, P4) using DelegateName = TDelegate<void(P1, P2, P3, P4)>
#define DECLARE_DELEGATE_FiveParams(DelegateName, P1, P2, P3, P4, P5) \
	using DelegateName = TDelegate<void(P1, P2, P3, P4, P5)>
#define DECLARE_DELEGATE_SixParams(DelegateName, P1, P2, P3, P4, P5, P6) \
	using DelegateName = TDelegate<void(P1, P2, P3, P4, P5, P6)>

#define DECLARE_DELEGATE_RetVal(RetValType, DelegateName) using DelegateName = TDelegate<RetValType()>
#define DECLARE_DELEGATE_RetVal_OneParam(RetValType, DelegateName, P1) using DelegateName = TDelegate<RetValType(P1)>
#define DECLARE_DELEGATE_RetVal_TwoParams(RetValType, DelegateName, P1, P2) \
	using DelegateName = TDelegate<RetValType(P1, P2)>
#define DECLARE_DELEGATE_RetVal_ThreeParams(RetValType, DelegateName, P1, P2, P3) \
	using DelegateName = TDelegate<RetValType(P1, P2, P3)>
#define DECLARE_DELEGATE_RetVal_FourParams(RetValType, DelegateName, P1, P2, P3, P4) \
	using DelegateName = TDelegate<RetValType(P1, P2, P3, P4)>

#define DECLARE_MULTICAST_DELEGATE(DelegateName) using DelegateName = TMulticastDelegate<void()>
#define DECLARE_MULTICAST_DELEGATE_OneParam(DelegateName, P1) using DelegateName = TMulticastDelegate<void(P1)>
#define DECLARE_MULTICAST_DELEGATE_TwoParams(DelegateName, P1, P2) \
	using DelegateName = TMulticastDelegate<void(P1, P2)>
#define DECLARE_MULTICAST_DELEGATE_ThreeParams(DelegateName, P1, P2, P3) \
	using DelegateName = TMulticastDelegate<void(P1, P2, P3)>
#define DECLARE_MULTICAST_DELEGATE_FourParams(DelegateName, P1, P2, P3, P4) \
	using DelegateName = TMulticastDelegate<void(P1, P2, P3, P4)>
#define DECLARE_MULTICAST_DELEGATE_FiveParams(DelegateName, P1, P2, P3, P4, P5) \
	using DelegateName = TMulticastDelegate<void(P1, P2, P3, P4, P5)>
#define DECLARE_MULTICAST_DELEGATE_SixParams(DelegateName, P1, P2, P3, P4, P5, P6) \
	using DelegateName = TMulticastDelegate<void(P1, P2, P3, P4, P5, P6)>
