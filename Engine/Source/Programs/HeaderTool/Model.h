#pragma once

// What the header tool knows about one reflected header: its classes, interfaces, structs,
// enums and dynamic delegate signatures, in declaration order.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace HeaderTool
{

enum class EAccess
{
	Public,
	Protected,
	Private,
};

const char* AccessKeyword(EAccess Access); // "public"

struct FSpecifier
{
	std::string Key;
	std::string Value; // unquoted; "" when the specifier has no value
};

// The contents of UCLASS(...), UPROPERTY(...), UMETA(...) and the like. Keys compare without
// case ("config" and "Config" are the same specifier).
struct FSpecifiers
{
	std::vector<FSpecifier> Items;
	std::vector<FSpecifier> Meta; // from meta=(...)

	bool Has(std::string_view Key) const { return Find(Key) != nullptr; }
	const std::string* Find(std::string_view Key) const;
	bool HasMeta(std::string_view Key) const { return FindMeta(Key) != nullptr; }
	const std::string* FindMeta(std::string_view Key) const;
};

bool EqualsNoCase(std::string_view A, std::string_view B);

struct FPropertyDecl
{
	std::string Name;
	std::string Type;     // as written: "TArray<TSubclassOf<ABase>>", "class UFoo*"
	std::string Default;  // initialiser as written: "5", "{1, 2}", "FVector(0.f, 0.f, 1.f)"; "" when none
	std::string ArrayDim; // "4" for "int32 Slots[4]"; "" when not an array
	bool bBitfield = false; // "uint8 bFlag : 1"
	EAccess Access = EAccess::Private;
	FSpecifiers Specs;
	int Line = 0;
};

// A function or delegate parameter, or a return value.
struct FParamDecl
{
	std::string Name;
	std::string Type;        // as written, without UPARAM: "const TArray<AActor*>&"
	std::string DecayedType; // the type of its slot in a parameter block: "TArray<AActor*>"
	std::string Default;     // "" when none
	bool bConst = false;     // top-level const (of the value or of what a reference refers to)
	bool bReference = false;
	bool bOut = false;       // non-const reference, or UPARAM(ref)
	bool bRefSpec = false;   // UPARAM(ref)
	FSpecifiers Specs;       // from UPARAM(...)
};

struct FFunctionDecl
{
	std::string Name;
	FParamDecl Return; // Type "void" when the function returns nothing
	std::vector<FParamDecl> Params;
	bool bStatic = false;
	bool bVirtual = false;
	bool bConst = false;
	bool bHasBody = false; // defined inline in the class
	EAccess Access = EAccess::Private;
	FSpecifiers Specs;
	int Line = 0;

	bool HasReturn() const { return Return.Type != "void"; }
	bool HasParms() const { return HasReturn() || !Params.empty(); }
	bool IsNativeEvent() const { return Specs.Has("BlueprintNativeEvent"); }
	bool IsImplementableEvent() const { return Specs.Has("BlueprintImplementableEvent"); }
	bool IsEvent() const { return IsNativeEvent() || IsImplementableEvent(); }
	bool HasOutParams() const;
};

enum class EClassKind
{
	Class,     // UCLASS
	Interface, // UINTERFACE: the U half, with the native I half attached
	Struct,    // USTRUCT
};

struct FClassDecl
{
	EClassKind Kind = EClassKind::Class;
	std::string Name;
	std::vector<std::string> Bases; // in order, without access keywords
	FSpecifiers Specs;
	int Line = 0; // of the name
	int GeneratedBodyLine = 0;
	EAccess GeneratedBodyAccess = EAccess::Private; // in force where GENERATED_BODY() stands
	std::vector<FPropertyDecl> Properties;
	std::vector<FFunctionDecl> Functions; // for an interface: the I half's functions

	// Interfaces: the native half ("IDamageable" for "UDamageable").
	std::string NativeName;
	std::vector<std::string> NativeBases;
	int NativeLine = 0;
	int NativeGeneratedBodyLine = 0;
	EAccess NativeGeneratedBodyAccess = EAccess::Private;

	const std::string* SuperName() const { return Bases.empty() ? nullptr : &Bases.front(); }
};

enum class EEnumForm
{
	Regular,    // enum E { A };               registered as "A"
	Namespaced, // namespace E { enum Type { A }; }  "E::A"
	EnumClass,  // enum class E : uint8 { A };   "E::A"
};

struct FEnumeratorDecl
{
	std::string Name;
	std::string ValueText;        // as written after '='; "" when implicit
	std::optional<int64_t> Value; // when the tool could work it out
	std::string DisplayName;      // from UMETA(DisplayName="..."); "" when none
	FSpecifiers Specs;            // the UMETA(...) contents
	int Line = 0;
};

struct FEnumDecl
{
	std::string Name;
	EEnumForm Form = EEnumForm::Regular;
	std::string InnerName;      // "Type" for a namespaced enum
	std::string UnderlyingType; // "uint8"; "" when not given
	std::vector<FEnumeratorDecl> Enumerators;
	FSpecifiers Specs;
	int Line = 0;

	std::string CppType() const { return Form == EEnumForm::Namespaced ? Name + "::" + InnerName : Name; }
	// "EGamePhase::BattlePhase" for scoped and namespaced enums, "BattlePhase" for plain ones.
	std::string QualifiedName(const FEnumeratorDecl& E) const { return Form == EEnumForm::Regular ? E.Name : Name + "::" + E.Name; }
};

struct FDelegateDecl
{
	std::string Name; // "FOnDeathSignature"
	bool bMulticast = false;
	FParamDecl Return; // Type "void" unless a _RetVal form
	std::vector<FParamDecl> Params;
	std::string OwnerClass; // "" at file scope
	int Line = 0;

	bool HasReturn() const { return Return.Type != "void"; }
	bool HasParms() const { return HasReturn() || !Params.empty(); }
};

struct FHeaderModel
{
	std::vector<FClassDecl> Classes; // classes, interfaces and structs in declaration order
	std::vector<FEnumDecl> Enums;
	std::vector<FDelegateDecl> Delegates;

	const FClassDecl* FindClass(std::string_view Name) const;
	const FEnumDecl* FindEnum(std::string_view Name) const;
	const FDelegateDecl* FindDelegate(std::string_view Name) const;
};

} // namespace HeaderTool
