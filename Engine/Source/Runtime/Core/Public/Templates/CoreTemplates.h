#pragma once

// Small generic helpers every other core header leans on: move/forward spellings, callable
// wrappers, pairs and tuples, and the GetTypeHash overloads the hashed containers call.

#include <cstring>
#include <functional>
#include <memory>
#include <tuple>
#include <type_traits>
#include <utility>

#include "CoreTypes.h"

#define VN_ARRAY_COUNT(Array) (sizeof(Array) / sizeof((Array)[0]))

template<typename T>
constexpr std::remove_reference_t<T>&& MoveTemp(T&& Value)
{
	return static_cast<std::remove_reference_t<T>&&>(Value);
}

template<typename T>
constexpr T&& Forward(std::remove_reference_t<T>& Value)
{
	return static_cast<T&&>(Value);
}

template<typename T>
constexpr T&& Forward(std::remove_reference_t<T>&& Value)
{
	return static_cast<T&&>(Value);
}

template<typename T>
constexpr std::remove_reference_t<T>&& MoveTempIfPossible(T&& Value)
{
	return static_cast<std::remove_reference_t<T>&&>(Value);
}

template<typename T>
constexpr void Swap(T& A, T& B)
{
	T Temp = MoveTemp(A);
	A = MoveTemp(B);
	B = MoveTemp(Temp);
}

template<typename T, typename U = T>
constexpr T Exchange(T& Target, U&& NewValue)
{
	T Old = MoveTemp(Target);
	Target = Forward<U>(NewValue);
	return Old;
}

// Copyable callables are std::function; TFunctionRef is only used for call-now parameters,
// where an owning wrapper does the same job.
template<typename Signature>
using TFunction = std::function<Signature>;

template<typename Signature>
using TFunctionRef = std::function<Signature>;

// A move-only callable wrapper, for callables that capture move-only state.
template<typename Signature>
class TUniqueFunction;

template<typename ReturnType, typename... ArgTypes>
class TUniqueFunction<ReturnType(ArgTypes...)>
{
	struct ICallable
	{
		virtual ~ICallable() = default;
		virtual ReturnType Call(ArgTypes... Args) = 0;
	};

	template<typename FunctorType>
	struct TCallable final : ICallable
	{
		FunctorType Functor;

		template<typename InFunctorType>
		explicit TCallable(InFunctorType&& InFunctor) : Functor(Forward<InFunctorType>(InFunctor))
		{
		}

		ReturnType Call(ArgTypes... Args) override
		{
			if constexpr (std::is_void_v<ReturnType>)
			{
				std::invoke(Functor, Forward<ArgTypes>(Args)...);
			}
			else
			{
				return std::invoke(Functor, Forward<ArgTypes>(Args)...);
			}
		}
	};

	std::unique_ptr<ICallable> Callable;

public:
	TUniqueFunction() = default;
	TUniqueFunction(std::nullptr_t) {}

	template<typename FunctorType>
		requires(!std::is_same_v<std::decay_t<FunctorType>, TUniqueFunction> &&
				 std::is_invocable_r_v<ReturnType, std::decay_t<FunctorType>&, ArgTypes...>)
	TUniqueFunction(FunctorType&& Functor)
		: Callable(std::make_unique<TCallable<std::decay_t<FunctorType>>>(Forward<FunctorType>(Functor)))
	{
	}

	TUniqueFunction(TUniqueFunction&&) = default;
	TUniqueFunction& operator=(TUniqueFunction&&) = default;
	TUniqueFunction(const TUniqueFunction&) = delete;
	TUniqueFunction& operator=(const TUniqueFunction&) = delete;

	ReturnType operator()(ArgTypes... Args) const
	{
		check(Callable != nullptr);
		return Callable->Call(Forward<ArgTypes>(Args)...);
	}

	bool IsSet() const { return Callable != nullptr; }
	explicit operator bool() const { return Callable != nullptr; }
	void Reset() { Callable.reset(); }
};

// A key/value pair; TMap stores its entries as TPair<Key, Value>. The two members are public so
// that `auto& [Key, Value] = Pair` works.
template<typename KeyType, typename ValueType>
struct TPair
{
	KeyType Key;
	ValueType Value;

	TPair() = default;

	template<typename InKeyType, typename InValueType>
	TPair(InKeyType&& InKey, InValueType&& InValue)
		: Key(Forward<InKeyType>(InKey)), Value(Forward<InValueType>(InValue))
	{
	}

	friend bool operator==(const TPair& A, const TPair& B) { return A.Key == B.Key && A.Value == B.Value; }
	friend bool operator<(const TPair& A, const TPair& B)
	{
		return A.Key < B.Key || (!(B.Key < A.Key) && A.Value < B.Value);
	}
};

// A tuple with the Get<Index>() accessor; structured bindings work as for std::tuple.
template<typename... Types>
struct TTuple : std::tuple<Types...>
{
	using std::tuple<Types...>::tuple;

	template<std::size_t Index>
	auto& Get() { return std::get<Index>(static_cast<std::tuple<Types...>&>(*this)); }

	template<std::size_t Index>
	const auto& Get() const { return std::get<Index>(static_cast<const std::tuple<Types...>&>(*this)); }
};

template<typename... Types>
struct std::tuple_size<TTuple<Types...>> : std::integral_constant<std::size_t, sizeof...(Types)>
{
};

template<std::size_t Index, typename... Types>
struct std::tuple_element<Index, TTuple<Types...>> : std::tuple_element<Index, std::tuple<Types...>>
{
};

template<typename... Types>
TTuple<std::decay_t<Types>...> MakeTuple(Types&&... Args)
{
	return TTuple<std::decay_t<Types>...>(Forward<Types>(Args)...);
}

// Hashing. The hashed containers call GetTypeHash unqualified, so user types add an overload
// beside their own declaration.
constexpr uint32 HashCombine(uint32 A, uint32 B)
{
	// Boost-style mixing: cheap and spreads low-entropy inputs well enough for bucket selection.
	return A ^ (B + 0x9e3779b9u + (A << 6) + (A >> 2));
}

constexpr uint32 HashCombineFast(uint32 A, uint32 B)
{
	return HashCombine(A, B);
}

template<typename T>
	requires(std::is_integral_v<T> || std::is_enum_v<T>)
constexpr uint32 GetTypeHash(T Value)
{
	if constexpr (std::is_enum_v<T>)
	{
		return GetTypeHash(static_cast<std::underlying_type_t<T>>(Value));
	}
	else if constexpr (sizeof(T) <= 4)
	{
		return static_cast<uint32>(Value);
	}
	else
	{
		const uint64 Wide = static_cast<uint64>(Value);
		return static_cast<uint32>(Wide) + static_cast<uint32>(Wide >> 32) * 23u;
	}
}

inline uint32 GetTypeHash(float Value)
{
	if (Value == 0.0f)
	{
		Value = 0.0f; // +0 and -0 compare equal, so they must hash equal
	}
	uint32 Bits = 0;
	std::memcpy(&Bits, &Value, sizeof(Bits));
	return Bits;
}

inline uint32 GetTypeHash(double Value)
{
	if (Value == 0.0)
	{
		Value = 0.0;
	}
	uint64 Bits = 0;
	std::memcpy(&Bits, &Value, sizeof(Bits));
	return GetTypeHash(Bits);
}

template<typename T>
inline uint32 GetTypeHash(T* Pointer)
{
	// Objects are at least 8-aligned, so the low bits carry no information.
	const uint64 Address = reinterpret_cast<std::uintptr_t>(Pointer);
	return GetTypeHash(Address >> 3);
}

template<typename KeyType, typename ValueType>
uint32 GetTypeHash(const TPair<KeyType, ValueType>& Pair)
{
	return HashCombine(GetTypeHash(Pair.Key), GetTypeHash(Pair.Value));
}
