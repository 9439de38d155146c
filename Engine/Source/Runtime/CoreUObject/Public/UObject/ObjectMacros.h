/*
 * Supplies the vocabulary that reflected declarations are written in: empty markers, the
 * GENERATED_BODY macro and the flag sets for objects, classes, functions, properties, packages and
 * structures. GENERATED_BODY pastes the file's id and the current line into the name of another
 * macro, so a declaration and its generated body meet through that name alone. The flag enums are
 * plain bit masks, and those with operators here can be combined without casts.
 */
#pragma once

// The reflection markers of game and engine headers. They expand to nothing here; the header
// tool reads them and writes <Header>.generated.h and <Header>.gen.cpp. GENERATED_BODY() picks
// the body that the header tool wrote for the declaration on that line of that file.

#include "CoreTypes.h"

#define UCLASS(...)
#define USTRUCT(...)
#define UENUM(...)
#define UINTERFACE(...)
#define UPROPERTY(...)
#define UFUNCTION(...)
#define UMETA(...)
#define UPARAM(...)
#define UDELEGATE(...)

// The ## operator pastes its operands unexpanded, so this level must receive arguments that are
// already expanded; VARNOCK_JOIN exists to expand them first.
#define VARNOCK_JOIN_INNER(A, B, C, D) A##B##C##D
#define VARNOCK_JOIN(A, B, C, D) VARNOCK_JOIN_INNER(A, B, C, D)
#define GENERATED_BODY() VARNOCK_JOIN(CURRENT_FILE_ID, _, __LINE__, _GENERATED_BODY)
// Unlike plain GENERATED_BODY, this leaves the members that follow it public.
#define GENERATED_UCLASS_BODY() GENERATED_BODY() public:
#define GENERATED_USTRUCT_BODY() GENERATED_BODY()
#define GENERATED_IINTERFACE_BODY() GENERATED_BODY() public:
#define GENERATED_UINTERFACE_BODY() GENERATED_BODY() public:

enum EObjectFlags : uint32
{
	RF_NoFlags = 0,
	RF_Public = 1u << 0,
	RF_Standalone = 1u << 1,
	RF_Transient = 1u << 3,
	RF_ClassDefaultObject = 1u << 4,
	RF_ArchetypeObject = 1u << 5,
	RF_DefaultSubObject = 1u << 6,
	RF_MarkAsRootSet = 1u << 7,
	RF_BeginDestroyed = 1u << 15,
	RF_FinishDestroyed = 1u << 16,
	RF_Garbage = 1u << 20,
};
// The built-in | on an unscoped enum yields an integer, which does not convert back to the enum;
// these overloads keep the flag type.
inline EObjectFlags operator|(EObjectFlags A, EObjectFlags B) { return EObjectFlags(uint32(A) | uint32(B)); }
inline EObjectFlags operator&(EObjectFlags A, EObjectFlags B) { return EObjectFlags(uint32(A) & uint32(B)); }
// UObject::ClearFlags needs this one to build its mask.
inline EObjectFlags operator~(EObjectFlags A) { return EObjectFlags(~uint32(A)); }

// Bits are not listed in order: CLASS_DefaultConfig, the last entry, is bit 1. Look through the
// whole list before giving a new flag a bit.
enum EClassFlags : uint32
{
	CLASS_None = 0,
	CLASS_Abstract = 1u << 0,
	CLASS_Config = 1u << 2,
	CLASS_Transient = 1u << 3,
	CLASS_Native = 1u << 7,
	CLASS_NotPlaceable = 1u << 9,
	CLASS_MinimalAPI = 1u << 19,
	CLASS_Interface = 1u << 14,
	CLASS_Blueprint = 1u << 20,
	CLASS_Const = 1u << 16,
	CLASS_DefaultConfig = 1u << 1,
};
inline EClassFlags operator|(EClassFlags A, EClassFlags B) { return EClassFlags(uint32(A) | uint32(B)); }
inline EClassFlags operator&(EClassFlags A, EClassFlags B) { return EClassFlags(uint32(A) & uint32(B)); }

enum EFunctionFlags : uint32
{
	FUNC_None = 0,
	FUNC_Final = 1u << 0,
	FUNC_BlueprintAuthorityOnly = 1u << 2,
	FUNC_Net = 1u << 6,
	FUNC_Exec = 1u << 9,
	FUNC_Native = 1u << 10,
	FUNC_Event = 1u << 11,
	FUNC_Static = 1u << 13,
	FUNC_MulticastDelegate = 1u << 16,
	FUNC_Public = 1u << 17,
	FUNC_Private = 1u << 18,
	FUNC_Protected = 1u << 19,
	FUNC_Delegate = 1u << 20,
	FUNC_HasOutParms = 1u << 22,
	FUNC_BlueprintCallable = 1u << 26,
	FUNC_BlueprintEvent = 1u << 27,
	FUNC_BlueprintPure = 1u << 28,
	FUNC_Const = 1u << 30,
};
inline EFunctionFlags operator|(EFunctionFlags A, EFunctionFlags B) { return EFunctionFlags(uint32(A) | uint32(B)); }
inline EFunctionFlags operator&(EFunctionFlags A, EFunctionFlags B) { return EFunctionFlags(uint32(A) & uint32(B)); }

// Needs 64 bits, since the flags go up to bit 61. New values must be written with 1ull, as
// shifting a 32-bit 1 that far is undefined.
enum EPropertyFlags : uint64
{
	CPF_None = 0,
	CPF_Edit = 1ull << 0,
	CPF_ConstParm = 1ull << 1,
	CPF_BlueprintVisible = 1ull << 2,
	CPF_ExportObject = 1ull << 3,
	CPF_BlueprintReadOnly = 1ull << 4,
	CPF_Net = 1ull << 5,
	CPF_EditFixedSize = 1ull << 6,
	CPF_Parm = 1ull << 7,
	CPF_OutParm = 1ull << 8,
	CPF_ZeroConstructor = 1ull << 9,
	CPF_ReturnParm = 1ull << 10,
	CPF_Transient = 1ull << 13,
	CPF_Config = 1ull << 14,
	CPF_DisableEditOnInstance = 1ull << 16,
	CPF_EditConst = 1ull << 17,
	CPF_GlobalConfig = 1ull << 18,
	CPF_InstancedReference = 1ull << 19,
	CPF_DuplicateTransient = 1ull << 21,
	CPF_SaveGame = 1ull << 24,
	CPF_NoClear = 1ull << 25,
	CPF_ReferenceParm = 1ull << 27,
	CPF_BlueprintAssignable = 1ull << 28,
	CPF_Deprecated = 1ull << 29,
	CPF_IsPlainOldData = 1ull << 30,
	CPF_DisableEditOnTemplate = 1ull << 34,
	CPF_BlueprintCallable = 1ull << 35,
	CPF_BlueprintAuthorityOnly = 1ull << 36,
	CPF_AdvancedDisplay = 1ull << 42,
	CPF_Protected = 1ull << 43,
	CPF_BlueprintCallableDelegate = 1ull << 44,
	CPF_NativeAccessSpecifierPublic = 1ull << 50,
	CPF_NativeAccessSpecifierProtected = 1ull << 51,
	CPF_NativeAccessSpecifierPrivate = 1ull << 52,
	// Our own: the property is a widget child bound by name from the widget's layout.
	CPF_BindWidget = 1ull << 60,
	CPF_BindWidgetOptional = 1ull << 61,
};
inline EPropertyFlags operator|(EPropertyFlags A, EPropertyFlags B) { return EPropertyFlags(uint64(A) | uint64(B)); }
inline EPropertyFlags operator&(EPropertyFlags A, EPropertyFlags B) { return EPropertyFlags(uint64(A) & uint64(B)); }

enum EPackageFlags : uint32
{
	PKG_None = 0,
	PKG_CompiledIn = 0x00000010,
	PKG_ContainsMap = 0x00020000,
	PKG_Transient = 0x00000004,
};

enum EStructFlags : uint32
{
	STRUCT_NoFlags = 0,
	STRUCT_Native = 0x00000001,
	STRUCT_Atomic = 0x00000010,
};

enum class EEnumCppForm : uint8
{
	Regular,    // enum E { A, B };        names "A", "B"
	Namespaced, // namespace E { enum Type { A }; }  names "E::A"
	EnumClass,  // enum class E { A };      names "E::A"
};

class FObjectInitializer;
