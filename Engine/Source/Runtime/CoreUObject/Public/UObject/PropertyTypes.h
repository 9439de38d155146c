/*
 * Describes reflected values through one abstract class, FProperty, whose value functions take
 * untyped pointers and whose templates restore the C++ type. A container pointer goes through the
 * accessor to a value pointer, which then goes to the init, copy, compare, text or reference
 * functions. Numbers, enums, objects, structures and containers add a second base class, so that
 * code which does not know T can still read and write them. Containers hold properties for their
 * elements and pass the work on to them, which is how nested types are handled. References reach
 * the collector through VisitReferences and FReferenceCollector.
 */
#pragma once

// Reflected properties: what the engine knows about a member of a class or structure, or a
// parameter of a function. Each property can make, copy, compare, print and parse its value,
// and visit the object references inside it, so that content, the console and the garbage
// collector can work on any reflected type.

#include "UObject/Class.h"
#include "UObject/ObjectPtr.h"
#include "UObject/WeakObjectPtr.h"
#include "UObject/SoftObjectPtr.h"
#include "Templates/SubclassOf.h"
#include <cmath>
#include <new>
#include <type_traits>
#include <typeinfo>
#include <limits>

// Some kinds cover several storage types: Object stands for both T* and TObjectPtr<T>, and Bool
// for plain and bitfield members. Use GetTypeInfo or IsBitfield where the difference matters.
enum class EPropertyKind : uint8
{
	Bool, Int8, Int16, Int, Int64, Byte, UInt16, UInt32, UInt64, Float, Double,
	Str, Name, Text, Enum,
	Object, WeakObject, SoftObject, SoftClass, Class,
	Struct, Array, Set, Map,
	Delegate, MulticastDelegate,
};

// Visits the object references held in reflected values and the ones engine code reports for
// what it holds outside reflection (UObject::AddReferencedObjects, FGCObject). The collector
// passes one to find what is reachable, then another that clears references to what it frees.
struct FReferenceCollector
{
	virtual ~FReferenceCollector() = default;
	// Set Ref to null to clear the reference.
	virtual void HandleReference(UObject*& Ref) = 0;

	// A holder reports its references through these; a cleared reference reads null afterwards.
	template <typename T>
	void AddReferencedObject(T*& Ref)
	{
		// A T*& cannot bind to a UObject*&, so the collector works on a local copy. Only a clear
		// is carried back; if HandleReference put another object in the copy, Ref would not
		// follow.
		UObject* Object = const_cast<UObject*>(static_cast<const UObject*>(Ref));
		HandleReference(Object);
		if (Object == nullptr) { Ref = nullptr; }
	}
	// Passes the inner slot by reference, so a clear reaches the TObjectPtr itself.
	template <typename T>
	void AddReferencedObject(TObjectPtr<T>& Ref) { AddReferencedObject(Ref.GetRefForCollector()); }
	// Cleared elements are taken out of the array.
	template <typename T>
	void AddReferencedObjects(TArray<T*>& Refs)
	{
		// All slots are visited before any is removed, so the array does not shift under the loop.
		// The removal also drops entries that were null before the visit, and indices kept
		// elsewhere may no longer fit afterwards.
		for (T*& Ref : Refs) { AddReferencedObject(Ref); }
		Refs.RemoveAll([](T* Ref) { return Ref == nullptr; });
	}
};

// A property holds no value itself; it describes one that lives in a container or stands alone,
// and the same property serves every instance of its owner.
class FProperty
{
public:
	using FAccessor = void* (*)(void* Container);

	FProperty(FName InName, EPropertyFlags InFlags, FAccessor InAccessor, int32 InSize, int32 InAlign)
		: PropertyFlags(InFlags), Name(InName), Accessor(InAccessor), Size(InSize), Alignment(InAlign) {}
	// Must be virtual: container properties delete their element properties through FProperty*.
	virtual ~FProperty() = default;
	// Not copyable, because derived properties own others through raw pointers and a copy would
	// delete them twice.
	FProperty(const FProperty&) = delete;
	FProperty& operator=(const FProperty&) = delete;

	FName GetFName() const { return Name; }
	FString GetName() const { return Name.ToString(); }
	EPropertyFlags PropertyFlags;
	// For CPF_None this is false, while HasAllPropertyFlags is true, since no bit is asked for.
	bool HasAnyPropertyFlags(EPropertyFlags F) const { return (uint64(PropertyFlags) & uint64(F)) != 0; }
	bool HasAllPropertyFlags(EPropertyFlags F) const { return (uint64(PropertyFlags) & uint64(F)) == uint64(F); }
	TMap<FName, FString> MetaData;
	bool HasMetaData(FName Key) const { return MetaData.Contains(Key); }
	// A missing key and a key with empty text both give an empty string; HasMetaData tells them
	// apart.
	FString GetMetaData(FName Key) const { const FString* V = MetaData.Find(Key); return V ? *V : FString(); }
	// Null until SetOwnerStruct has been called.
	UStruct* GetOwnerStruct() const { return Owner; }
	void SetOwnerStruct(UStruct* In) { Owner = In; }
	int32 GetSize() const { return Size; }
	int32 GetMinAlignment() const { return Alignment; }
	bool IsReturnParm() const { return HasAnyPropertyFlags(CPF_ReturnParm); }
	bool IsOutParm() const { return HasAnyPropertyFlags(CPF_OutParm); }

	virtual EPropertyKind GetKind() const = 0;
	// Identifies the C++ type of the value: two properties with the same id hold the same type.
	virtual const std::type_info& GetTypeInfo() const = 0;
	// A readable type name for messages: "int32", "TArray<AActor*>", "FVector"...
	virtual FString GetCPPType() const = 0;

	// Where the value lives in a container (object, structure or parameter block). Null for a
	// bitfield bool, whose value is reached through the _InContainer functions only.
	void* ContainerPtrToValuePtr(void* Container) const { return Accessor ? Accessor(Container) : nullptr; }
	// Accessors take a mutable container, so const is cast away for the call and put back on the
	// result.
	const void* ContainerPtrToValuePtr(const void* Container) const { return Accessor ? Accessor(const_cast<void*>(Container)) : nullptr; }
	// The cast is unchecked: T must be the type that GetTypeInfo names.
	template <typename T>
	T* ContainerPtrToValuePtr(void* Container) const { return static_cast<T*>(ContainerPtrToValuePtr(Container)); }
	template <typename T>
	const T* ContainerPtrToValuePtr(const void* Container) const { return static_cast<const T*>(ContainerPtrToValuePtr(Container)); }

	// Value-level operations on a value of this property's type.
	virtual void InitializeValue(void* Dest) const = 0;
	// Ends the value's life but leaves its memory to the caller, who must have built it with
	// InitializeValue or an equal constructor.
	virtual void DestroyValue(void* Dest) const = 0;
	virtual void CopyValue(void* Dest, const void* Src) const = 0;
	virtual bool Identical(const void* A, const void* B) const = 0;
	virtual void ExportTextItem(FString& Out, const void* Value) const = 0;
	// Parses one value at Buffer and moves Buffer past it. False (with a reason) when the text
	// is not a value of this type.
	virtual bool ImportTextItem(const TCHAR*& Buffer, void* Value, FString* OutError) const = 0;
	// Container properties answer this by asking their element property, so a type that overrides
	// VisitReferences should override this as well.
	virtual bool ContainsObjectReference() const { return false; }
	virtual void VisitReferences(void* Value, FReferenceCollector& Collector) const {}

	// Container-level operations (the only ones that also work on bitfield bools).
	virtual FString ExportText_InContainer(const void* Container) const;
	virtual bool ImportText_InContainer(const TCHAR* Text, void* Container, FString* OutError) const;
	virtual void CopyCompleteValue_InContainer(void* DestContainer, const void* SrcValue) const;
	virtual void CopyCompleteValueToValue_InContainer(const void* SrcContainer, void* DestValue) const;
	// Returns the text of a single value, where ExportTextItem appends to a string that may
	// already hold other items.
	FString ExportText_Direct(const void* Value) const { FString S; ExportTextItem(S, Value); return S; }
	bool ImportText_Direct(const TCHAR* Text, void* Value, FString* OutError = nullptr) const;

protected:
	FName Name;
	// Null for a bitfield bool and for the nameless element properties made by MakeValueProperty.
	FAccessor Accessor = nullptr;
	UStruct* Owner = nullptr;
	int32 Size = 0;
	int32 Alignment = 1;
};

// Shared text helpers for the property types.
namespace PropertyText
{
	void SkipWhitespace(const TCHAR*& Buffer);
	// A bare token up to ',', ')' or whitespace, or a quoted string.
	bool ReadToken(const TCHAR*& Buffer, FString& Out);
	FString Quote(const FString& S);
	bool ParseInteger(const FString& Text, int64& Out);
	bool ParseUnsigned(const FString& Text, uint64& Out);
	bool ParseDouble(const FString& Text, double& Out);
	bool ParseBool(const FString& Text, bool& Out);
	FString FormatDouble(double V);
}

// ---------------------------------------------------------------------------------------------
// Scalars

template <typename T>
class TPropertyBase : public FProperty
{
public:
	// Size and alignment come from T, so they cannot disagree with the values that the functions
	// below build and copy.
	TPropertyBase(FName InName, EPropertyFlags InFlags, FAccessor InAccessor)
		: FProperty(InName, InFlags, InAccessor, int32(sizeof(T)), int32(alignof(T))) {}
	const std::type_info& GetTypeInfo() const override { return typeid(T); }
	// Dest is raw memory of at least Size bytes, aligned to Alignment. The parentheses
	// value-initialise, so a number starts at zero and a raw pointer at null.
	void InitializeValue(void* Dest) const override { new (Dest) T(); }
	void DestroyValue(void* Dest) const override { static_cast<T*>(Dest)->~T(); }
	// This is an assignment, so Dest must already hold a live T. On raw memory, call
	// InitializeValue first.
	void CopyValue(void* Dest, const void* Src) const override { *static_cast<T*>(Dest) = *static_cast<const T*>(Src); }
	bool Identical(const void* A, const void* B) const override
	{
		// The requires test keeps the template compiling for types without ==. For those even a
		// value compared with itself gives false unless the derived property overrides this.
		if constexpr (requires(const T& X, const T& Y) { { X == Y } -> std::convertible_to<bool>; })
		{
			return *static_cast<const T*>(A) == *static_cast<const T*>(B);
		}
		else
		{
			return false; // overridden by the property types whose values have no ==
		}
	}
};

// Serves two layouts, an ordinary bool reached by address and a bitfield reached through a pair of
// functions. Code that may meet either has to use the container functions.
class FBoolProperty : public TPropertyBase<bool>
{
public:
	using FGetter = bool (*)(const void* Container);
	using FSetter = void (*)(void* Container, bool Value);

	FBoolProperty(FName InName, EPropertyFlags InFlags, FAccessor InAccessor) : TPropertyBase(InName, InFlags, InAccessor) {}
	// A bitfield member ("uint8 bFlag : 1") has no address: it is read and written through these.
	FBoolProperty(FName InName, EPropertyFlags InFlags, FGetter InGet, FSetter InSet)
		: TPropertyBase(InName, InFlags, nullptr), Getter(InGet), Setter(InSet) {}

	// The getter alone marks a bitfield, so the bitfield constructor must be given one that is not
	// null.
	bool IsBitfield() const { return Getter != nullptr; }
	bool GetPropertyValue_InContainer(const void* Container) const;
	void SetPropertyValue_InContainer(void* Container, bool Value) const;

	EPropertyKind GetKind() const override { return EPropertyKind::Bool; }
	FString GetCPPType() const override { return TEXT("bool"); }
	void ExportTextItem(FString& Out, const void* Value) const override;
	bool ImportTextItem(const TCHAR*& Buffer, void* Value, FString* OutError) const override;
	// The container functions are overridden because a bitfield has a null accessor, which leaves
	// no value pointer to hand to the value functions.
	FString ExportText_InContainer(const void* Container) const override;
	bool ImportText_InContainer(const TCHAR* Text, void* Container, FString* OutError) const override;
	void CopyCompleteValue_InContainer(void* DestContainer, const void* SrcValue) const override;
	void CopyCompleteValueToValue_InContainer(const void* SrcContainer, void* DestValue) const override;

private:
	FGetter Getter = nullptr;
	FSetter Setter = nullptr;
};

// Integers and floating point numbers.
class FNumericProperty
{
public:
	// This class does not derive from FProperty. Code that holds an FProperty* gets here by
	// dynamic_cast, which crosses to the other base of TNumericProperty, and need not know T.
	virtual ~FNumericProperty() = default;
	virtual bool IsFloatingPoint() const = 0;
	virtual bool IsInteger() const { return !IsFloatingPoint(); }
	virtual int64 GetSignedIntValue(const void* Value) const = 0;
	virtual double GetFloatingPointValue(const void* Value) const = 0;
	// False when the value does not fit the type (integers) or is not a number.
	virtual bool SetIntValue(void* Value, int64 In) const = 0;
	virtual bool SetUnsignedIntValue(void* Value, uint64 In) const = 0;
	virtual bool SetFloatingPointValue(void* Value, double In) const = 0;
};

// Only declared, so a number type without a specialisation, such as long double, fails to compile
// instead of getting a wrong kind.
template <typename T> struct TNumericKind;
template <> struct TNumericKind<int8> { static constexpr EPropertyKind Kind = EPropertyKind::Int8; static constexpr const char* Name = "int8"; };
template <> struct TNumericKind<int16> { static constexpr EPropertyKind Kind = EPropertyKind::Int16; static constexpr const char* Name = "int16"; };
template <> struct TNumericKind<int32> { static constexpr EPropertyKind Kind = EPropertyKind::Int; static constexpr const char* Name = "int32"; };
template <> struct TNumericKind<int64> { static constexpr EPropertyKind Kind = EPropertyKind::Int64; static constexpr const char* Name = "int64"; };
template <> struct TNumericKind<uint8> { static constexpr EPropertyKind Kind = EPropertyKind::Byte; static constexpr const char* Name = "uint8"; };
template <> struct TNumericKind<uint16> { static constexpr EPropertyKind Kind = EPropertyKind::UInt16; static constexpr const char* Name = "uint16"; };
template <> struct TNumericKind<uint32> { static constexpr EPropertyKind Kind = EPropertyKind::UInt32; static constexpr const char* Name = "uint32"; };
template <> struct TNumericKind<uint64> { static constexpr EPropertyKind Kind = EPropertyKind::UInt64; static constexpr const char* Name = "uint64"; };
template <> struct TNumericKind<float> { static constexpr EPropertyKind Kind = EPropertyKind::Float; static constexpr const char* Name = "float"; };
template <> struct TNumericKind<double> { static constexpr EPropertyKind Kind = EPropertyKind::Double; static constexpr const char* Name = "double"; };

template <typename T>
class TNumericProperty : public TPropertyBase<T>, public FNumericProperty
{
public:
	using TPropertyBase<T>::TPropertyBase;
	EPropertyKind GetKind() const override { return TNumericKind<T>::Kind; }
	FString GetCPPType() const override { return FString(TNumericKind<T>::Name); }
	bool IsFloatingPoint() const override { return std::is_floating_point_v<T>; }
	// A floating point value loses its fraction, so 2.7 gives 2. A uint64 above the int64 maximum
	// comes back negative.
	int64 GetSignedIntValue(const void* V) const override { return int64(*static_cast<const T*>(V)); }
	// A double holds whole numbers exactly up to 2^53; larger 64-bit integers may be rounded.
	double GetFloatingPointValue(const void* V) const override { return double(*static_cast<const T*>(V)); }
	bool SetIntValue(void* V, int64 In) const override
	{
		// Floating point types skip the range check and take the nearest value they can represent.
		if constexpr (std::is_integral_v<T>)
		{
			if constexpr (std::is_signed_v<T>)
			{
				// Both limits are widened to int64 before comparing, so nothing is cut off first:
				// for int8, -129 is below -128 and is refused with the value untouched.
				if (In < int64(std::numeric_limits<T>::min()) || In > int64(std::numeric_limits<T>::max())) { return false; }
			}
			else
			{
				// The sign is tested before the cast, since -1 as a uint64 is its largest value
				// and would pass the second test when T is uint64. For uint8, 300 is above 255 and
				// is refused.
				if (In < 0 || uint64(In) > uint64(std::numeric_limits<T>::max())) { return false; }
			}
		}
		*static_cast<T*>(V) = T(In);
		return true;
	}
	bool SetUnsignedIntValue(void* V, uint64 In) const override
	{
		if constexpr (std::is_integral_v<T>)
		{
			// For a signed T the positive limit applies: int8 takes 127 and refuses 128.
			if (In > uint64(std::numeric_limits<T>::max())) { return false; }
		}
		*static_cast<T*>(V) = T(In);
		return true;
	}
	bool SetFloatingPointValue(void* V, double In) const override
	{
		if constexpr (std::is_integral_v<T>)
		{
			// NaN makes both range comparisons false, so In != In is the test that refuses it. For
			// uint8, 256.0 fails against the maximum of 255.
			if (In != In || In < double(std::numeric_limits<T>::min()) || In > double(std::numeric_limits<T>::max())) { return false; }
			// The trip through int64 drops the fraction: 2.5 becomes 2, which differs from 2.5, so
			// it is refused, while 2.0 comes back unchanged.
			if (In != double(int64(In))) { return false; } // integers take whole numbers only
		}
		else
		{
			// Finite values that the type can hold: 1e39 is no float.
			if (!std::isfinite(In) || std::fabs(In) > double(std::numeric_limits<T>::max())) { return false; }
		}
		*static_cast<T*>(V) = T(In);
		return true;
	}
	void ExportTextItem(FString& Out, const void* V) const override
	{
		// Integers are widened to the 64-bit type that the format expects, so an int8 or uint8
		// prints as a number and not as a character.
		if constexpr (std::is_floating_point_v<T>) { Out += PropertyText::FormatDouble(double(*static_cast<const T*>(V))); }
		else if constexpr (std::is_signed_v<T>) { Out += FString::Printf(TEXT("%lld"), (long long)*static_cast<const T*>(V)); }
		else { Out += FString::Printf(TEXT("%llu"), (unsigned long long)*static_cast<const T*>(V)); }
	}
	bool ImportTextItem(const TCHAR*& Buffer, void* V, FString* OutError) const override
	{
		FString Token;
		// OutError may be null throughout, so each message is guarded.
		if (!PropertyText::ReadToken(Buffer, Token)) { if (OutError) { *OutError = TEXT("expected a number"); } return false; }
		bool bOk = false;
		if constexpr (std::is_floating_point_v<T>)
		{
			double D = 0;
			// Parsing and storing both have to succeed, and the setter checks the range before it
			// writes, so a failed import leaves the old value in place.
			bOk = PropertyText::ParseDouble(Token, D) && SetFloatingPointValue(V, D);
		}
		else if constexpr (std::is_signed_v<T>)
		{
			int64 I = 0;
			bOk = PropertyText::ParseInteger(Token, I) && SetIntValue(V, I);
		}
		else
		{
			uint64 U = 0;
			// Unsigned types have their own parser because the upper half of uint64 does not fit
			// in an int64.
			bOk = PropertyText::ParseUnsigned(Token, U) && SetUnsignedIntValue(V, U);
		}
		// One message covers both text that is no number and a number that T cannot take.
		if (!bOk && OutError) { *OutError = FString::Printf(TEXT("'%s' is not a valid %s"), *Token, TNumericKind<T>::Name); }
		return bOk;
	}
};

class FStrProperty : public TPropertyBase<FString>
{
public:
	using TPropertyBase::TPropertyBase;
	EPropertyKind GetKind() const override { return EPropertyKind::Str; }
	FString GetCPPType() const override { return TEXT("FString"); }
	void ExportTextItem(FString& Out, const void* Value) const override;
	bool ImportTextItem(const TCHAR*& Buffer, void* Value, FString* OutError) const override;
};

class FNameProperty : public TPropertyBase<FName>
{
public:
	using TPropertyBase::TPropertyBase;
	EPropertyKind GetKind() const override { return EPropertyKind::Name; }
	FString GetCPPType() const override { return TEXT("FName"); }
	void ExportTextItem(FString& Out, const void* Value) const override;
	bool ImportTextItem(const TCHAR*& Buffer, void* Value, FString* OutError) const override;
};

class FTextProperty : public TPropertyBase<FText>
{
public:
	using TPropertyBase::TPropertyBase;
	EPropertyKind GetKind() const override { return EPropertyKind::Text; }
	FString GetCPPType() const override { return TEXT("FText"); }
	// Needed where FText offers no ==, as the inherited version would then report every pair as
	// different.
	bool Identical(const void* A, const void* B) const override;
	void ExportTextItem(FString& Out, const void* Value) const override;
	bool ImportTextItem(const TCHAR*& Buffer, void* Value, FString* OutError) const override;
};

// ---------------------------------------------------------------------------------------------
// Enumerations (scoped, plain and as bytes). The UEnum is found through the type's registration
// by the header tool; an enum nobody registered prints and parses as its number.

UEnum* FindEnumByTypeInfo(const std::type_info& Type);
void RegisterEnumTypeInfo(const std::type_info& Type, UEnum* Enum);

// The result is not cached here, so a call made before the enum is registered does not fix a null
// for later calls.
template <typename TEnum>
UEnum* StaticEnum()
{
	return FindEnumByTypeInfo(typeid(TEnum));
}

// Gives access to an enum value as int64 without knowing the enum type; an FProperty* reaches it
// by dynamic_cast.
class FEnumPropertyBase
{
public:
	virtual ~FEnumPropertyBase() = default;
	virtual UEnum* GetEnum() const = 0;
	virtual int64 GetEnumValue(const void* Value) const = 0;
	virtual void SetEnumValue(void* Value, int64 In) const = 0;
};

namespace PropertyText
{
	// Enum may be null here and in ImportEnum, because GetEnum passes on the lookup result
	// unchecked.
	void ExportEnum(FString& Out, UEnum* Enum, int64 Value);
	bool ImportEnum(const TCHAR*& Buffer, UEnum* Enum, int64& OutValue, FString* OutError);
}

// TStorage is what lies in memory and TEnum the enum it stands for. They are the same for a plain
// member, while a TEnumAsByte<E> member has itself as storage and E as enum.
template <typename TStorage, typename TEnum>
class TEnumProperty : public TPropertyBase<TStorage>, public FEnumPropertyBase
{
public:
	using TPropertyBase<TStorage>::TPropertyBase;
	EPropertyKind GetKind() const override { return EPropertyKind::Enum; }
	FString GetCPPType() const override
	{
		// An enum that is not registered has no UEnum to ask for a name, hence the fallback word.
		UEnum* E = GetEnum();
		return E ? E->GetName() : FString(TEXT("enum"));
	}
	// Looked up on each call, so a property created before its enum is registered still finds it
	// later.
	UEnum* GetEnum() const override { return FindEnumByTypeInfo(typeid(TEnum)); }
	// The step through TEnum first unwraps TEnumAsByte, which then converts like any other enum
	// value.
	int64 GetEnumValue(const void* V) const override { return int64(static_cast<TEnum>(*static_cast<const TStorage*>(V))); }
	// In is not checked against the enum's entries, so the caller must pass a value that the enum
	// can hold.
	void SetEnumValue(void* V, int64 In) const override { *static_cast<TStorage*>(V) = TStorage(static_cast<TEnum>(In)); }
	void ExportTextItem(FString& Out, const void* V) const override { PropertyText::ExportEnum(Out, GetEnum(), GetEnumValue(V)); }
	bool ImportTextItem(const TCHAR*& Buffer, void* V, FString* OutError) const override
	{
		// Parsed into a local, so V is written only after the whole import has succeeded.
		int64 Value = 0;
		if (!PropertyText::ImportEnum(Buffer, GetEnum(), Value, OutError)) { return false; }
		SetEnumValue(V, Value);
		return true;
	}
};

// ---------------------------------------------------------------------------------------------
// Object references

class FObjectPropertyBase
{
public:
	// Object and class properties share this interface. For a class property the object passed in
	// and out is the UClass itself.
	virtual ~FObjectPropertyBase() = default;
	// The class every referenced object must be (for a class reference: the class's base).
	virtual UClass* GetPropertyClass() const = 0;
	virtual UObject* GetObjectValue(const void* Value) const = 0;
	// False (and the value left as it was) when the object is not of the property's class.
	virtual bool SetObjectValue(void* Value, UObject* Object) const = 0;
};

namespace PropertyText
{
	void ExportObject(FString& Out, const UObject* Object);
	// "None", a path, or a name found among loaded objects of the class.
	bool ImportObject(const TCHAR*& Buffer, UClass* Class, UObject*& OutObject, FString* OutError);
}

// T*, const T*, TObjectPtr<T>, TWeakObjectPtr<T>, TSoftObjectPtr<T>: one template, the storage
// type decides how a value is read, written and visited.
template <typename TStorage, typename TObject>
class TObjectProperty : public TPropertyBase<TStorage>, public FObjectPropertyBase
{
public:
	using TPropertyBase<TStorage>::TPropertyBase;

	// A raw pointer and a TObjectPtr both report Object; GetCPPType spells out which one it is.
	EPropertyKind GetKind() const override
	{
		if constexpr (std::is_same_v<TStorage, TWeakObjectPtr<TObject>>) { return EPropertyKind::WeakObject; }
		else if constexpr (std::is_same_v<TStorage, TSoftObjectPtr<TObject>>) { return EPropertyKind::SoftObject; }
		else { return EPropertyKind::Object; }
	}
	FString GetCPPType() const override
	{
		UClass* C = GetPropertyClass();
		FString Name = C ? C->GetPrefixCPP() + C->GetName() : FString(TEXT("UObject"));
		if constexpr (std::is_same_v<TStorage, TWeakObjectPtr<TObject>>) { return TEXT("TWeakObjectPtr<") + Name + TEXT(">"); }
		else if constexpr (std::is_same_v<TStorage, TSoftObjectPtr<TObject>>) { return TEXT("TSoftObjectPtr<") + Name + TEXT(">"); }
		else if constexpr (std::is_same_v<TStorage, TObjectPtr<TObject>>) { return TEXT("TObjectPtr<") + Name + TEXT(">"); }
		else { return Name + TEXT("*"); }
	}
	// Drops const so that a const T* member and a T* member share one property class.
	UClass* GetPropertyClass() const override { return std::remove_const_t<TObject>::StaticClass(); }
	UObject* GetObjectValue(const void* V) const override
	{
		const TStorage& S = *static_cast<const TStorage*>(V);
		// TObject may be const, while the interface deals in mutable UObject pointers, so const is
		// cast away for every storage type.
		if constexpr (std::is_pointer_v<TStorage>) { return const_cast<UObject*>(static_cast<const UObject*>(S)); }
		else if constexpr (std::is_same_v<TStorage, TObjectPtr<TObject>>) { return const_cast<UObject*>(static_cast<const UObject*>(S.Get())); }
		else if constexpr (std::is_same_v<TStorage, TWeakObjectPtr<TObject>>) { return const_cast<UObject*>(static_cast<const UObject*>(S.Get())); }
		else { return const_cast<UObject*>(static_cast<const UObject*>(S.Get())); }
	}
	bool SetObjectValue(void* V, UObject* Object) const override
	{
		// Null is accepted and clears the reference. The class test has to come before the
		// static_cast below, which does no checking of its own.
		if (Object != nullptr && !Object->IsA(GetPropertyClass())) { return false; }
		TStorage& S = *static_cast<TStorage*>(V);
		using TNonConst = std::remove_const_t<TObject>;
		TNonConst* Typed = static_cast<TNonConst*>(Object);
		if constexpr (std::is_same_v<TStorage, TSoftObjectPtr<TObject>>) { S = Typed; }
		else { S = Typed; }
		return true;
	}
	// Weak and soft references do not keep an object alive, so they answer false here and
	// VisitReferences does nothing for them.
	bool ContainsObjectReference() const override { return std::is_pointer_v<TStorage> || std::is_same_v<TStorage, TObjectPtr<TObject>>; }
	void VisitReferences(void* V, FReferenceCollector& Collector) const override
	{
		TStorage& S = *static_cast<TStorage*>(V);
		if constexpr (std::is_pointer_v<TStorage>)
		{
			UObject* Ref = const_cast<UObject*>(static_cast<const UObject*>(S));
			Collector.HandleReference(Ref);
			// Only a clear is written back, so a reference the collector keeps is not touched.
			if (Ref == nullptr) { S = nullptr; }
		}
		else if constexpr (std::is_same_v<TStorage, TObjectPtr<TObject>>)
		{
			UObject* Ref = static_cast<UObject*>(S.Get());
			Collector.HandleReference(Ref);
			if (Ref == nullptr) { S = nullptr; }
		}
	}
	// Compares which object is referenced, not what the objects contain: two separate objects with
	// equal members are different values.
	bool Identical(const void* A, const void* B) const override { return GetObjectValue(A) == GetObjectValue(B); }
	void ExportTextItem(FString& Out, const void* V) const override
	{
		// A soft reference prints its own path instead of the object it resolves to, so the path
		// survives when that object is not loaded.
		if constexpr (std::is_same_v<TStorage, TSoftObjectPtr<TObject>>)
		{
			const TStorage& S = *static_cast<const TStorage*>(V);
			Out += S.IsNull() ? FString(TEXT("None")) : S.ToString();
		}
		else { PropertyText::ExportObject(Out, GetObjectValue(V)); }
	}
	bool ImportTextItem(const TCHAR*& Buffer, void* V, FString* OutError) const override
	{
		// A soft reference stores the path as given, without finding the object or testing its
		// class. None and an empty token both give an empty path.
		if constexpr (std::is_same_v<TStorage, TSoftObjectPtr<TObject>>)
		{
			FString Token;
			if (!PropertyText::ReadToken(Buffer, Token)) { return false; }
			*static_cast<TStorage*>(V) = (Token == TEXT("None") || Token.IsEmpty()) ? FSoftObjectPath() : FSoftObjectPath(Token);
			return true;
		}
		else
		{
			UObject* Object = nullptr;
			if (!PropertyText::ImportObject(Buffer, GetPropertyClass(), Object, OutError)) { return false; }
			// The class is tested again on the way in, so this import can fail even after an
			// object was found.
			return SetObjectValue(V, Object);
		}
	}
};

// TSubclassOf<T>, UClass* and TSoftClassPtr<T>: references to classes derived from a base.
template <typename TStorage, typename TBase>
class TClassProperty : public TPropertyBase<TStorage>, public FObjectPropertyBase
{
public:
	using TPropertyBase<TStorage>::TPropertyBase;
	// UClass* and TSubclassOf both report Class.
	EPropertyKind GetKind() const override
	{
		if constexpr (std::is_same_v<TStorage, TSoftClassPtr<TBase>>) { return EPropertyKind::SoftClass; }
		else { return EPropertyKind::Class; }
	}
	FString GetCPPType() const override
	{
		UClass* C = GetPropertyClass();
		// The same text is used for each storage type, soft references included, so GetKind has to
		// be asked to tell them apart.
		return TEXT("TSubclassOf<") + (C ? C->GetPrefixCPP() + C->GetName() : FString(TEXT("UObject"))) + TEXT(">");
	}
	UClass* GetPropertyClass() const override { return TBase::StaticClass(); }
	UObject* GetObjectValue(const void* V) const override
	{
		const TStorage& S = *static_cast<const TStorage*>(V);
		if constexpr (std::is_pointer_v<TStorage>) { return S; }
		else { return S.Get(); }
	}
	bool SetObjectValue(void* V, UObject* Object) const override
	{
		UClass* C = nullptr;
		if (Object != nullptr)
		{
			// Two tests in order: the object must be a class at all, which makes the cast valid,
			// and that class must then derive from the base. For TSubclassOf<AActor>, an actor
			// instance fails the first and the UObject class fails the second.
			if (!Object->IsA(UClass::StaticClass())) { return false; }
			C = static_cast<UClass*>(Object);
			if (!C->IsChildOf(GetPropertyClass())) { return false; }
		}
		// Reached with C null when Object is null, which clears the reference.
		TStorage& S = *static_cast<TStorage*>(V);
		if constexpr (std::is_same_v<TStorage, TSoftClassPtr<TBase>>) { S = TSoftClassPtr<TBase>(C); }
		else { S = C; }
		return true;
	}
	bool Identical(const void* A, const void* B) const override { return GetObjectValue(A) == GetObjectValue(B); }
	void ExportTextItem(FString& Out, const void* V) const override { PropertyText::ExportObject(Out, GetObjectValue(V)); }
	bool ImportTextItem(const TCHAR*& Buffer, void* V, FString* OutError) const override
	{
		UObject* Object = nullptr;
		// Searches for a class object as such; whether it derives from the base is left to
		// SetObjectValue.
		if (!PropertyText::ImportObject(Buffer, UClass::StaticClass(), Object, OutError)) { return false; }
		if (!SetObjectValue(V, Object))
		{
			// Object cannot be null here, because SetObjectValue accepts null.
			if (OutError) { *OutError = FString::Printf(TEXT("'%s' is not a class derived from %s"), *Object->GetName(), *GetPropertyClass()->GetName()); }
			return false;
		}
		return true;
	}
};

// ---------------------------------------------------------------------------------------------
// Structures

class FStructPropertyBase
{
public:
	// Lets code find the reflected structure behind an FProperty* without knowing T, again by
	// dynamic_cast.
	virtual ~FStructPropertyBase() = default;
	virtual UScriptStruct* GetStruct() const = 0;
};

namespace PropertyText
{
	void ExportStruct(FString& Out, const UScriptStruct* Struct, const void* Value);
	bool ImportStruct(const TCHAR*& Buffer, const UScriptStruct* Struct, void* Value, FString* OutError);
	void VisitStructReferences(const UScriptStruct* Struct, void* Value, FReferenceCollector& Collector);
	bool StructHasReferences(const UScriptStruct* Struct);
}

// The reflected structure of a native structure type: generated ones have StaticStruct(); the
// core math types get theirs from TBaseStructure.
template <typename T>
struct TBaseStructure;

// The primary template answers false. The specialisation below is chosen only when
// T::StaticStruct() is a valid expression, as a failure inside void_t just removes it from the
// choice.
template <typename T, typename = void>
struct THasStaticStruct : std::false_type {};
template <typename T>
struct THasStaticStruct<T, std::void_t<decltype(T::StaticStruct())>> : std::true_type {};

template <typename T>
UScriptStruct* GetStructOf()
{
	// if constexpr keeps T::StaticStruct() from being compiled for types that lack it.
	// TBaseStructure is only declared here, so a type with neither source of a structure fails to
	// compile.
	if constexpr (THasStaticStruct<T>::value) { return T::StaticStruct(); }
	else { return TBaseStructure<T>::Get(); }
}

template <typename T>
class TStructProperty : public TPropertyBase<T>, public FStructPropertyBase
{
public:
	using TPropertyBase<T>::TPropertyBase;
	EPropertyKind GetKind() const override { return EPropertyKind::Struct; }
	// The reflected name has no prefix, so Vector becomes FVector.
	FString GetCPPType() const override { return TEXT("F") + GetStruct()->GetName(); }
	UScriptStruct* GetStruct() const override { return GetStructOf<T>(); }
	// Goes through the reflected structure because T may have no ==, and the inherited test would
	// then always give false.
	bool Identical(const void* A, const void* B) const override { return GetStruct()->CompareScriptStruct(A, B); }
	void ExportTextItem(FString& Out, const void* V) const override { PropertyText::ExportStruct(Out, GetStruct(), V); }
	bool ImportTextItem(const TCHAR*& Buffer, void* V, FString* OutError) const override { return PropertyText::ImportStruct(Buffer, GetStruct(), V, OutError); }
	// The answer depends on the structure's reflected members, so a reference can be found however
	// deep the structure sits inside containers.
	bool ContainsObjectReference() const override { return PropertyText::StructHasReferences(GetStruct()); }
	void VisitReferences(void* V, FReferenceCollector& Collector) const override { PropertyText::VisitStructReferences(GetStruct(), V, Collector); }
};

// ---------------------------------------------------------------------------------------------
// Containers: arrays, sets and maps of any reflected value type.

class FContainerPropertyBase
{
public:
	// Works on void pointers so that ExportContainer and ImportContainer need only one body for
	// arrays, sets and maps of every element type.
	virtual ~FContainerPropertyBase() = default;
	// The element property (the key property of a map).
	virtual const FProperty* GetInner() const = 0;
	// The value property of a map; null otherwise.
	virtual const FProperty* GetValueProperty() const { return nullptr; }
	virtual int32 Num(const void* Container) const = 0;
	// Calls Visit for each element (map: key and value) in order.
	virtual void ForEachElement(const void* Container, const TFunction<void(const void* Elem, const void* MapValue)>& Visit) const = 0;
	// Replaces the container's content by Count new elements that Fill writes, one at a time
	// (map: key and value). Stops and returns false, leaving the container as it was, when Fill fails.
	virtual bool Rebuild(void* Container, int32 Count, const TFunction<bool(int32 Index, void* Elem, void* MapValue)>& Fill) const = 0;
};

namespace PropertyText
{
	void ExportContainer(FString& Out, const FContainerPropertyBase& Prop, const void* Value);
	bool ImportContainer(const TCHAR*& Buffer, const FContainerPropertyBase& Prop, void* Value, FString* OutError);
}

template <typename T>
FProperty* MakeValueProperty();

template <typename TElem>
class TArrayProperty : public TPropertyBase<TArray<TElem>>, public FContainerPropertyBase
{
public:
	// Inner describes one element; it has no name or accessor, and this property owns it.
	TArrayProperty(FName InName, EPropertyFlags InFlags, FProperty::FAccessor InAccessor)
		: TPropertyBase<TArray<TElem>>(InName, InFlags, InAccessor), Inner(MakeValueProperty<TElem>()) {}
	~TArrayProperty() override { delete Inner; }
	EPropertyKind GetKind() const override { return EPropertyKind::Array; }
	FString GetCPPType() const override { return TEXT("TArray<") + Inner->GetCPPType() + TEXT(">"); }
	const FProperty* GetInner() const override { return Inner; }
	bool Identical(const void* A, const void* B) const override
	{
		// Order counts: [1, 2] and [2, 1] are different. Elements are compared by Inner, so arrays
		// of types without == still work.
		const auto& X = *static_cast<const TArray<TElem>*>(A);
		const auto& Y = *static_cast<const TArray<TElem>*>(B);
		if (X.Num() != Y.Num()) { return false; }
		for (int32 I = 0; I < X.Num(); ++I) { if (!Inner->Identical(&X[I], &Y[I])) { return false; } }
		return true;
	}
	int32 Num(const void* C) const override { return static_cast<const TArray<TElem>*>(C)->Num(); }
	void ForEachElement(const void* C, const TFunction<void(const void*, const void*)>& Visit) const override
	{
		// There is no map value in an array, so Visit must accept null as its second argument.
		for (const TElem& E : *static_cast<const TArray<TElem>*>(C)) { Visit(&E, nullptr); }
	}
	bool Rebuild(void* C, int32 Count, const TFunction<bool(int32, void*, void*)>& Fill) const override
	{
		// Filled on the side and assigned only at the end, which is what leaves the old content in
		// place when Fill fails.
		TArray<TElem> Built;
		Built.Reserve(Count);
		for (int32 I = 0; I < Count; ++I)
		{
			// The braces value-initialise, so each Fill starts from a default element and sees
			// nothing of the one before.
			TElem Elem{};
			if (!Fill(I, &Elem, nullptr)) { return false; }
			Built.Add(Elem);
		}
		*static_cast<TArray<TElem>*>(C) = Built;
		// A Count of 0 skips the loop and succeeds with an empty array.
		return true;
	}
	void ExportTextItem(FString& Out, const void* V) const override { PropertyText::ExportContainer(Out, *this, V); }
	bool ImportTextItem(const TCHAR*& Buffer, void* V, FString* OutError) const override { return PropertyText::ImportContainer(Buffer, *this, V, OutError); }
	bool ContainsObjectReference() const override { return Inner->ContainsObjectReference(); }
	void VisitReferences(void* V, FReferenceCollector& Collector) const override
	{
		// Elements are visited in place: a cleared reference stays in the array as null, and the
		// length and the other indices do not change.
		for (TElem& E : *static_cast<TArray<TElem>*>(V)) { Inner->VisitReferences(&E, Collector); }
	}

private:
	FProperty* Inner;
};

template <typename TElem>
class TSetProperty : public TPropertyBase<TSet<TElem>>, public FContainerPropertyBase
{
public:
	TSetProperty(FName InName, EPropertyFlags InFlags, FProperty::FAccessor InAccessor)
		: TPropertyBase<TSet<TElem>>(InName, InFlags, InAccessor), Inner(MakeValueProperty<TElem>()) {}
	~TSetProperty() override { delete Inner; }
	EPropertyKind GetKind() const override { return EPropertyKind::Set; }
	FString GetCPPType() const override { return TEXT("TSet<") + Inner->GetCPPType() + TEXT(">"); }
	const FProperty* GetInner() const override { return Inner; }
	bool Identical(const void* A, const void* B) const override
	{
		const auto& X = *static_cast<const TSet<TElem>*>(A);
		const auto& Y = *static_cast<const TSet<TElem>*>(B);
		// Elements of a set are unique, so equal counts plus every element of X being in Y is
		// enough, whatever the order. Membership uses the set's own equality, not Inner.
		if (X.Num() != Y.Num()) { return false; }
		for (const TElem& E : X) { if (!Y.Contains(E)) { return false; } }
		return true;
	}
	int32 Num(const void* C) const override { return static_cast<const TSet<TElem>*>(C)->Num(); }
	void ForEachElement(const void* C, const TFunction<void(const void*, const void*)>& Visit) const override
	{
		for (const TElem& E : *static_cast<const TSet<TElem>*>(C)) { Visit(&E, nullptr); }
	}
	bool Rebuild(void* C, int32 Count, const TFunction<bool(int32, void*, void*)>& Fill) const override
	{
		// Duplicates collapse: when Fill writes 3, 3 and 5, Count is 3 but the set ends up with
		// two elements.
		TSet<TElem> Built;
		for (int32 I = 0; I < Count; ++I)
		{
			TElem Elem{};
			if (!Fill(I, &Elem, nullptr)) { return false; }
			Built.Add(Elem);
		}
		*static_cast<TSet<TElem>*>(C) = Built;
		return true;
	}
	void ExportTextItem(FString& Out, const void* V) const override { PropertyText::ExportContainer(Out, *this, V); }
	bool ImportTextItem(const TCHAR*& Buffer, void* V, FString* OutError) const override { return PropertyText::ImportContainer(Buffer, *this, V, OutError); }
	bool ContainsObjectReference() const override { return Inner->ContainsObjectReference(); }
	// Elements of a set cannot change in place: references that the collector clears are taken
	// out of the set.
	void VisitReferences(void* V, FReferenceCollector& Collector) const override
	{
		TSet<TElem>& Set = *static_cast<TSet<TElem>*>(V);
		TSet<TElem> Kept;
		bool bChanged = false;
		for (const TElem& E : Set)
		{
			// The collector gets a copy, so a clear shows up as a difference from the original.
			// With A, B and null in the set and B freed, B's copy turns null and is dropped, while
			// A and the old null are kept.
			TElem Copy = E;
			Inner->VisitReferences(&Copy, Collector);
			if (Copy == E) { Kept.Add(Copy); }
			else { bChanged = true; }
		}
		// Assigned only after the loop, which is still walking Set, and only when something was
		// dropped.
		if (bChanged) { Set = Kept; }
	}

private:
	FProperty* Inner;
};

template <typename TKey, typename TValue>
class TMapProperty : public TPropertyBase<TMap<TKey, TValue>>, public FContainerPropertyBase
{
public:
	// Key and value each get a property of their own, and both are owned here.
	TMapProperty(FName InName, EPropertyFlags InFlags, FProperty::FAccessor InAccessor)
		: TPropertyBase<TMap<TKey, TValue>>(InName, InFlags, InAccessor), KeyProp(MakeValueProperty<TKey>()), ValueProp(MakeValueProperty<TValue>()) {}
	~TMapProperty() override { delete KeyProp; delete ValueProp; }
	EPropertyKind GetKind() const override { return EPropertyKind::Map; }
	FString GetCPPType() const override { return TEXT("TMap<") + KeyProp->GetCPPType() + TEXT(", ") + ValueProp->GetCPPType() + TEXT(">"); }
	const FProperty* GetInner() const override { return KeyProp; }
	const FProperty* GetValueProperty() const override { return ValueProp; }
	bool Identical(const void* A, const void* B) const override
	{
		// Pairs are matched by key, so order does not count. Keys use the map's own lookup and
		// values use ValueProp, which also handles types without ==.
		const auto& X = *static_cast<const TMap<TKey, TValue>*>(A);
		const auto& Y = *static_cast<const TMap<TKey, TValue>*>(B);
		if (X.Num() != Y.Num()) { return false; }
		for (const auto& Pair : X)
		{
			const TValue* Other = Y.Find(Pair.Key);
			// Find returns null for a key that Y lacks, and that must be tested before the value
			// is read.
			if (Other == nullptr || !ValueProp->Identical(&Pair.Value, Other)) { return false; }
		}
		return true;
	}
	int32 Num(const void* C) const override { return static_cast<const TMap<TKey, TValue>*>(C)->Num(); }
	void ForEachElement(const void* C, const TFunction<void(const void*, const void*)>& Visit) const override
	{
		for (const auto& Pair : *static_cast<const TMap<TKey, TValue>*>(C)) { Visit(&Pair.Key, &Pair.Value); }
	}
	bool Rebuild(void* C, int32 Count, const TFunction<bool(int32, void*, void*)>& Fill) const override
	{
		// A map holds one entry per key, so repeated keys leave it with fewer than Count entries.
		TMap<TKey, TValue> Built;
		for (int32 I = 0; I < Count; ++I)
		{
			TKey Key{};
			TValue Value{};
			// One call writes both halves, so a failure in either abandons the whole new map.
			if (!Fill(I, &Key, &Value)) { return false; }
			Built.Add(Key, Value);
		}
		*static_cast<TMap<TKey, TValue>*>(C) = Built;
		return true;
	}
	void ExportTextItem(FString& Out, const void* V) const override { PropertyText::ExportContainer(Out, *this, V); }
	bool ImportTextItem(const TCHAR*& Buffer, void* V, FString* OutError) const override { return PropertyText::ImportContainer(Buffer, *this, V, OutError); }
	// One side is enough: a map from names to objects has to be visited for its values.
	bool ContainsObjectReference() const override { return KeyProp->ContainsObjectReference() || ValueProp->ContainsObjectReference(); }
	void VisitReferences(void* V, FReferenceCollector& Collector) const override
	{
		TMap<TKey, TValue>& Map = *static_cast<TMap<TKey, TValue>*>(V);
		TMap<TKey, TValue> Kept;
		bool bChanged = false;
		for (auto& Pair : Map)
		{
			// A key cannot change in place without breaking the lookup, so it is visited as a
			// copy; the value is visited where it lies.
			TKey Key = Pair.Key;
			KeyProp->VisitReferences(&Key, Collector);
			ValueProp->VisitReferences(&Pair.Value, Collector);
			// A cleared key drops the whole entry, value included. A cleared value keeps its entry
			// with null in it, and Kept receives it that way because the visit comes first.
			if (Key == Pair.Key) { Kept.Add(Key, Pair.Value); }
			else { bChanged = true; }
		}
		// When no key changed, the values have already been cleared in place and the map needs no
		// assignment.
		if (bChanged) { Map = Kept; }
	}

private:
	FProperty* KeyProp;
	FProperty* ValueProp;
};

// Finding a property of a known type by name, for engine code and tests.
FProperty* FindFProperty(const UStruct* Owner, FName Name);
// Null means that the cast failed or that no property was found; the two cases look the same. T
// may also be one of the side interfaces, such as FNumericProperty.
template <typename T>
T* FindFProperty(const UStruct* Owner, FName Name) { return dynamic_cast<T*>(FindFProperty(Owner, Name)); }
