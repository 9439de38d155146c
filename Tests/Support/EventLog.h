#pragma once

#include "CoreMinimal.h"
#include "TestEventListener.h"
#include "UObject/GeneratedCppIncludes.h"
#include "UObject/ScriptDelegates.h"

#include <tuple>
#include <type_traits>
#include <typeinfo>
#include <utility>

// The broadcasts of dynamic delegates that a test listens to, in the order they were made. A
// listener object (kept alive while the log lives) is bound to each delegate by name, with a
// reflected handler that takes the delegate's parameters:
//
//     FEventLog Log;
//     Log.Listen(Character->OnMoneyChanged, TEXT("OnMoneyChanged"));
//     Character->AddMoney(5);
//     EXPECT_EQ(Log.ArgsOf(TEXT("OnMoneyChanged")), TArray<FString>({TEXT("5")}));
class FEventLog
{
public:
	FEventLog();
	~FEventLog();
	FEventLog(const FEventLog&) = delete;
	FEventLog& operator=(const FEventLog&) = delete;

	template <typename... Args>
	void Listen(TDynamicMulticastDelegate<Args...>& Delegate, const FString& Event)
	{
		FScriptDelegate Binding;
		Binding.BindUFunction(Listener, HandlerFor<std::decay_t<Args>...>(Event));
		Delegate.AddUnique(Binding);
	}

	// The arguments of each broadcast of the event ("" for an event without parameters).
	TArray<FString> ArgsOf(const FString& Event) const;
	int32 Count(const FString& Event) const;
	// Every broadcast heard, as "Event(args)".
	TArray<FString> All() const;
	void Reset();

	UTestEventListener* GetListener() const { return Listener; }

private:
	// The handler function of the listener class for this event and parameter list; made once.
	template <typename... Ts>
	static FName HandlerFor(const FString& Event)
	{
		using FParms = std::tuple<Ts...>;
		bool bMade = false;
		UFunction* Function = FindOrAddHandler(Event, typeid(FParms), int32(sizeof(FParms)), int32(alignof(FParms)),
			[](void* P) { new (P) FParms(); }, [](void* P) { static_cast<FParms*>(P)->~FParms(); }, bMade);
		if (bMade)
		{
			AddParameters<FParms>(Function, std::index_sequence_for<Ts...>());
		}
		return Function->GetFName();
	}

	template <typename FParms, size_t... I>
	static void AddParameters(UFunction* Function, std::index_sequence<I...>)
	{
		static const char* const Names[] = {"Arg0", "Arg1", "Arg2", "Arg3", "Arg4", "Arg5", "Arg6", "Arg7"};
		static_assert(sizeof...(I) <= 8, "more parameters than a delegate declaration takes");
		(void)Names; // a delegate without parameters names none
		(Function->AddProperty(MakeProperty<std::tuple_element_t<I, FParms>>(Names[I], CPF_Parm,
			[](void* P) -> void* { return &std::get<I>(*static_cast<FParms*>(P)); })), ...);
	}

	static UFunction* FindOrAddHandler(const FString& Event, const std::type_info& Signature, int32 Size, int32 Align,
		void (*Init)(void*), void (*Destroy)(void*), bool& bOutMade);

	UTestEventListener* Listener = nullptr;
};
