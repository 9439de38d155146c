// The parser against small headers: what it records of classes, properties, functions,
// interfaces, enums and delegates, and where it stops with an error.

#include "HeaderToolTestUtils.h"

#include <algorithm>
#include <string>

namespace
{
	// Cases are named by their place in the table, so test names stay the same from run to run.
	struct FCaseIndexName
	{
		// The index counts from 0 in table order, so the first row is Case0. A row inserted in the
		// middle renames the ones after it; adding at the end keeps the names.
		template <typename T>
		std::string operator()(const testing::TestParamInfo<T>& Info) const { return "Case" + std::to_string(Info.index); }
	};
	const FCaseIndexName CaseIndexName;
}

using namespace HeaderTool;
using namespace HeaderToolTest;

namespace
{

// Uses EXPECT because ASSERT needs a function that returns void; at(0) then throws if there is no
// class at all. The reference points into M, so the caller has to keep the model in a variable for
// as long as the class is used.
const FClassDecl& OnlyClass(const FHeaderModel& M)
{
	EXPECT_EQ(M.Classes.size(), 1u);
	return M.Classes.at(0);
}

// One member declaration and what the parser should make of it. Default holds the initialiser's
// text without the '=', and an empty Default or ArrayDim means that the declaration has none.
struct FPropertyCase
{
	const char* Member;
	const char* Name;
	const char* Type;
	const char* Default;
	bool bBitfield;
	const char* ArrayDim;
};

class PropertyDeclarations : public testing::TestWithParam<FPropertyCase>
{
};

TEST_P(PropertyDeclarations, RecordsNameTypeAndInitialiser)
{
	const FPropertyCase& C = GetParam();
	const FHeaderModel M = Parse(ClassHeader(std::string("public:\n\t") + C.Member));
	const FClassDecl& Class = OnlyClass(M);
	ASSERT_EQ(Class.Properties.size(), 1u);
	const FPropertyDecl& P = Class.Properties[0];
	EXPECT_EQ(P.Name, C.Name);
	EXPECT_EQ(P.Type, C.Type);
	EXPECT_EQ(P.Default, C.Default);
	EXPECT_EQ(P.bBitfield, C.bBitfield);
	EXPECT_EQ(P.ArrayDim, C.ArrayDim);
	EXPECT_EQ(P.Line, FirstMemberLine + 1);
}

// Types and initialisers are put together again from tokens, so spacing can differ from the
// source: (1.f + 2.f) comes back as (1.f+2.f). A brace initialiser keeps its braces, as in {true},
// and braces or semicolons inside a string do not end the member. The ">>" in
// TArray<TSubclassOf<ABase_Trap>> has to close two templates. For bitfields the case records just
// the flag, not the width.
INSTANTIATE_TEST_SUITE_P(
	Types, PropertyDeclarations,
	testing::Values(
		FPropertyCase{"UPROPERTY() int32 Count;", "Count", "int32", "", false, ""},
		FPropertyCase{"UPROPERTY(EditAnywhere) float Speed = 600.f;", "Speed", "float", "600.f", false, ""},
		FPropertyCase{"UPROPERTY() bool bAlive{true};", "bAlive", "bool", "{true}", false, ""},
		FPropertyCase{"UPROPERTY() FString Title = TEXT(\"Hero; {not a brace}\");", "Title", "FString", "TEXT(\"Hero; {not a brace}\")", false, ""},
		FPropertyCase{"UPROPERTY() TObjectPtr<UStaticMeshComponent> Mesh;", "Mesh", "TObjectPtr<UStaticMeshComponent>", "", false, ""},
		FPropertyCase{"UPROPERTY() UFoo* Raw = nullptr;", "Raw", "UFoo*", "nullptr", false, ""},
		FPropertyCase{"UPROPERTY() class UCameraComponent* Camera;", "Camera", "class UCameraComponent*", "", false, ""},
		FPropertyCase{"UPROPERTY() const AActor* Target;", "Target", "const AActor*", "", false, ""},
		FPropertyCase{"UPROPERTY() TArray<TSubclassOf<ABase_Trap>> Traps;", "Traps", "TArray<TSubclassOf<ABase_Trap>>", "", false, ""},
		FPropertyCase{"UPROPERTY() TMap<FString, int32> Scores = {{\"a\", 1}, {\"b\", 2}};", "Scores", "TMap<FString, int32>", "{{\"a\", 1}, {\"b\", 2}}", false, ""},
		FPropertyCase{"UPROPERTY() TSoftObjectPtr<UWorld> Level;", "Level", "TSoftObjectPtr<UWorld>", "", false, ""},
		FPropertyCase{"UPROPERTY() TEnumAsByte<EObjectTypeQuery> Query;", "Query", "TEnumAsByte<EObjectTypeQuery>", "", false, ""},
		FPropertyCase{"UPROPERTY(BlueprintAssignable) FOnDeathSignature OnDeath;", "OnDeath", "FOnDeathSignature", "", false, ""},
		FPropertyCase{"UPROPERTY() uint8 bFlag : 1;", "bFlag", "uint8", "", true, ""},
		FPropertyCase{"UPROPERTY() uint32 bWide:1 = 1;", "bWide", "uint32", "1", true, ""},
		FPropertyCase{"UPROPERTY() FVector Offset = FVector(0.f, 0.f, (1.f + 2.f));", "Offset", "FVector", "FVector(0.f, 0.f, (1.f+2.f))", false, ""},
		FPropertyCase{"UPROPERTY() int32 Slots[4];", "Slots", "int32", "", false, "4"},
		FPropertyCase{"UPROPERTY() TArray<int32> Values = TArray<int32>{1, 2};", "Values", "TArray<int32>", "TArray<int32>{1, 2}", false, ""}), CaseIndexName);

TEST(Specifiers, KeysValuesListsAndMeta)
{
	const FHeaderModel M = Parse(
		"#include \"Test.generated.h\"\n"
		"UCLASS(Abstract, config=Game, meta=(BlueprintSpawnableComponent), HideCategories=(Input, Rendering), ClassGroup=(Custom))\n"
		"class UTestComponent : public UActorComponent\n"
		"{\n"
		"\tGENERATED_BODY()\n"
		"\tUPROPERTY(EditAnywhere, BlueprintReadWrite, Category = \"Combat|Melee\", meta = (BindWidget, ClampMin = \"0\", UIMin = -1, DisplayName = TEXT(\"Hit \\\"Points\\\"\")))\n"
		"\tint32 Health;\n"
		"};\n");
	const FClassDecl& C = OnlyClass(M);
	EXPECT_TRUE(C.Specs.Has("abstract")); // keys compare without case
	// Find returns a pointer that is null for an absent key, so it is checked before the first
	// dereference. The bracketed lists that follow lose their outer brackets: (Input, Rendering)
	// becomes "Input, Rendering".
	ASSERT_NE(C.Specs.Find("Config"), nullptr);
	EXPECT_EQ(*C.Specs.Find("Config"), "Game");
	EXPECT_EQ(*C.Specs.Find("HideCategories"), "Input, Rendering");
	EXPECT_EQ(*C.Specs.Find("ClassGroup"), "Custom");
	EXPECT_TRUE(C.Specs.HasMeta("BlueprintSpawnableComponent"));
	// The entries inside meta=(...) go to the separate Meta list, and meta itself is not kept as a
	// specifier.
	EXPECT_FALSE(C.Specs.Has("meta"));

	const FSpecifiers& P = C.Properties.at(0).Specs;
	EXPECT_TRUE(P.Has("EditAnywhere"));
	EXPECT_EQ(*P.Find("Category"), "Combat|Melee");
	// Guards the index below and shows that the commas split the list correctly. BindWidget has no
	// '=', so it is kept with an empty value.
	ASSERT_EQ(P.Meta.size(), 4u);
	EXPECT_EQ(P.Meta[0].Key, "BindWidget");
	EXPECT_EQ(P.Meta[0].Value, "");
	EXPECT_EQ(*P.FindMeta("ClampMin"), "0");
	// Values end up as plain text whatever their form in the source: the quoted "0" loses its
	// quotes, -1 is joined from a sign and a number, and DisplayName loses both TEXT() and its
	// escapes, leaving Hit "Points".
	EXPECT_EQ(*P.FindMeta("UIMin"), "-1");
	EXPECT_EQ(*P.FindMeta("DisplayName"), "Hit \"Points\"");
}

// Decayed is the type without its reference and its own const, the form that the generated
// parameter block can store. bConst refers to the value passed and not to a pointee, so const
// AActor* gives false and AActor* const gives true. bOut marks a reference that the function may
// write through.
struct FParamExpect
{
	const char* Type;
	const char* Name;
	const char* Decayed;
	const char* Default;
	bool bConst;
	bool bReference;
	bool bOut;
};

// ReturnType is the type as declared and ReturnDecayed the form that can be stored, such as const
// FString& and FString. The bools stand in the order static, virtual, const, body, which is easy
// to mix up when adding a row.
struct FFunctionCase
{
	const char* Member;
	const char* Name;
	const char* ReturnType;
	const char* ReturnDecayed;
	bool bStatic;
	bool bVirtual;
	bool bConst;
	bool bHasBody;
	std::vector<FParamExpect> Params;
};

class FunctionDeclarations : public testing::TestWithParam<FFunctionCase>
{
};

TEST_P(FunctionDeclarations, RecordsSignature)
{
	const FFunctionCase& C = GetParam();
	// The extra property is a probe: if the parser stopped too early or too late after the
	// function, for example inside an inline body, After would be missing or misread.
	const FHeaderModel M = Parse(ClassHeader(std::string("public:\n\t") + C.Member + "\n\tUPROPERTY() int32 After;"));
	const FClassDecl& Class = OnlyClass(M);
	ASSERT_EQ(Class.Functions.size(), 1u);
	const FFunctionDecl& F = Class.Functions[0];
	EXPECT_EQ(F.Name, C.Name);
	EXPECT_EQ(F.Return.Type, C.ReturnType);
	EXPECT_EQ(F.Return.DecayedType, C.ReturnDecayed);
	EXPECT_EQ(F.bStatic, C.bStatic);
	EXPECT_EQ(F.bVirtual, C.bVirtual);
	EXPECT_EQ(F.bConst, C.bConst);
	EXPECT_EQ(F.bHasBody, C.bHasBody);
	EXPECT_EQ(F.Line, FirstMemberLine + 1);
	// The loop below indexes both lists by the expected count, so a difference in size has to end
	// the test here.
	ASSERT_EQ(F.Params.size(), C.Params.size());
	for (size_t I = 0; I < C.Params.size(); ++I)
	{
		// Puts the parameter's name into the failure message, since the checks in the loop look
		// the same for each one.
		SCOPED_TRACE(C.Params[I].Name);
		const FParamDecl& P = F.Params[I];
		EXPECT_EQ(P.Type, C.Params[I].Type);
		EXPECT_EQ(P.Name, C.Params[I].Name);
		EXPECT_EQ(P.DecayedType, C.Params[I].Decayed);
		EXPECT_EQ(P.Default, C.Params[I].Default);
		EXPECT_EQ(P.bConst, C.Params[I].bConst);
		EXPECT_EQ(P.bReference, C.Params[I].bReference);
		EXPECT_EQ(P.bOut, C.Params[I].bOut);
	}
	// Whatever follows the declaration (an inline body included) is still read as a member.
	ASSERT_EQ(Class.Properties.size(), 1u);
	EXPECT_EQ(Class.Properties[0].Name, "After");
}

// The rows cover what surrounds a type without being part of it: UPARAM(...), FORCEINLINE and
// ENGINE_API are dropped, while "class" in class UFoo* is kept. (void) means no parameters. In
// const AActor*& the const belongs to the pointee, so the pointer can be changed and bOut is true,
// whereas const TArray<AActor*>& is not an out parameter. Commas inside FVector(1, 2, 3) or
// TMap<FString, int32> do not split the list, and (1 << 2) | 1 is recorded as (1<<2)|1.
INSTANTIATE_TEST_SUITE_P(
	Signatures, FunctionDeclarations,
	testing::Values(
		FFunctionCase{"UFUNCTION(BlueprintCallable) void DamageMe(const int32 toHurt);", "DamageMe", "void", "void", false, false, false, false,
		              {{"const int32", "toHurt", "int32", "", true, false, false}}},
		FFunctionCase{"UFUNCTION() void Find(const TArray<AActor*>& Ignore, TArray<AActor*>& OutActors, FName socketSource);", "Find", "void", "void", false, false, false, false,
		              {{"const TArray<AActor*>&", "Ignore", "TArray<AActor*>", "", true, true, false},
		               {"TArray<AActor*>&", "OutActors", "TArray<AActor*>", "", false, true, true},
		               {"FName", "socketSource", "FName", "", false, false, false}}},
		FFunctionCase{"UFUNCTION() void Grow(UPARAM(ref) FVector& Size, UPARAM(DisplayName=\"How\") int32 Mode);", "Grow", "void", "void", false, false, false, false,
		              {{"FVector&", "Size", "FVector", "", false, true, true}, {"int32", "Mode", "int32", "", false, false, false}}},
		FFunctionCase{"UFUNCTION() void Attach(FName Socket = FName(TEXT(\"hand_r\")), FVector At = FVector(1, 2, 3), float Scale = {1.f}, int32 Mask = (1 << 2) | 1);",
		              "Attach", "void", "void", false, false, false, false,
		              {{"FName", "Socket", "FName", "FName(TEXT(\"hand_r\"))", false, false, false},
		               {"FVector", "At", "FVector", "FVector(1, 2, 3)", false, false, false},
		               {"float", "Scale", "float", "{1.f}", false, false, false},
		               {"int32", "Mask", "int32", "(1<<2)|1", false, false, false}}},
		FFunctionCase{"UFUNCTION(BlueprintPure) bool GetIsAlive() const;", "GetIsAlive", "bool", "bool", false, false, true, false, {}},
		FFunctionCase{"UFUNCTION() static int32 Count() { return Helper(\"}\", '{'); }", "Count", "int32", "int32", true, false, false, true, {}},
		FFunctionCase{"UFUNCTION() virtual void Tick(float Dt) override;", "Tick", "void", "void", false, true, false, false, {{"float", "Dt", "float", "", false, false, false}}},
		FFunctionCase{"UFUNCTION() FORCEINLINE const FString& GetTitle() const { return Title; }", "GetTitle", "const FString&", "FString", false, false, true, true, {}},
		FFunctionCase{"UFUNCTION() TMap<FString, TArray<int32>> Table(const TMap<FString, int32>& In) const final;", "Table", "TMap<FString, TArray<int32>>",
		              "TMap<FString, TArray<int32>>", false, false, true, false, {{"const TMap<FString, int32>&", "In", "TMap<FString, int32>", "", true, true, false}}},
		FFunctionCase{"UFUNCTION() void Aim(const AActor* Target, AActor* const Other, class UFoo* Foo, const AActor*& Found);", "Aim", "void", "void", false, false, false, false,
		              {{"const AActor*", "Target", "const AActor*", "", false, false, false},
		               {"AActor* const", "Other", "AActor*", "", true, false, false},
		               {"class UFoo*", "Foo", "class UFoo*", "", false, false, false},
		               {"const AActor*&", "Found", "const AActor*", "", false, true, true}}},
		FFunctionCase{"UFUNCTION() void NoParams(void);", "NoParams", "void", "void", false, false, false, false, {}},
		FFunctionCase{"UFUNCTION() ENGINE_API class UWorld* GetWorldOf(UObject* Ctx);", "GetWorldOf", "class UWorld*", "class UWorld*", false, false, false, false,
		              {{"UObject*", "Ctx", "UObject*", "", false, false, false}}}), CaseIndexName);

// The parser has to track the access label in force while it walks the body. A class starts as
// private, and the public: inside FInner must end with FInner, so ProtectedProp is still
// protected.
TEST(Members, AccessIsRecordedPerMember)
{
	const FHeaderModel M = Parse(ClassHeader(
		"\tUPROPERTY() int32 PrivateByDefault;\n"
		"public:\n"
		"\tUFUNCTION() void PublicFn();\n"
		"\tUPROPERTY() int32 PublicProp;\n"
		"protected:\n"
		"\tUFUNCTION() void ProtectedFn();\n"
		"\tstruct FInner { public: int32 X; };\n" // nested access keywords do not leak out
		"\tUPROPERTY() int32 ProtectedProp;\n"
		"private:\n"
		"\tUFUNCTION() void PrivateFn();"));
	const FClassDecl& C = OnlyClass(M);
	// ClassHeader puts GENERATED_BODY() before the first label, so the default access of a class
	// applies to it.
	EXPECT_EQ(C.GeneratedBodyAccess, EAccess::Private);
	// X inside FInner has no UPROPERTY and is not counted.
	ASSERT_EQ(C.Properties.size(), 3u);
	EXPECT_EQ(C.Properties[0].Access, EAccess::Private);
	EXPECT_EQ(C.Properties[1].Access, EAccess::Public);
	EXPECT_EQ(C.Properties[2].Access, EAccess::Protected);
	ASSERT_EQ(C.Functions.size(), 3u);
	EXPECT_EQ(C.Functions[0].Access, EAccess::Public);
	EXPECT_EQ(C.Functions[1].Access, EAccess::Protected);
	EXPECT_EQ(C.Functions[2].Access, EAccess::Private);
}

// GeneratedBodyAccess is the access in force where the macro stands, which the generated body has
// to restore at its end. The older GENERATED_UCLASS_BODY() is the exception for what follows it:
// the macro stands in a private section, but the members after it are public.
TEST(Members, GeneratedBodyFormsAndTheAccessAroundThem)
{
	const FHeaderModel M = Parse(
		"#include \"Test.generated.h\"\n"
		"UCLASS()\n"
		"class AOld : public AActor\n"
		"{\n"
		"\tGENERATED_UCLASS_BODY()\n" // line 5; ends in public:
		"\tUPROPERTY() int32 AfterOldBody;\n"
		"};\n"
		"USTRUCT(BlueprintType)\n"
		"struct FRow : public FTableRowBase\n"
		"{\n"
		"\tGENERATED_USTRUCT_BODY()\n" // line 11
		"\tUPROPERTY() int32 Value = 0;\n"
		"};\n"
		"USTRUCT()\n"
		"struct FPrivateBody\n"
		"{\n"
		"private:\n"
		"\tGENERATED_BODY()\n" // line 18
		"};\n");
	ASSERT_EQ(M.Classes.size(), 3u);
	EXPECT_EQ(M.Classes[0].GeneratedBodyLine, 5);
	EXPECT_EQ(M.Classes[0].GeneratedBodyAccess, EAccess::Private);
	EXPECT_EQ(M.Classes[0].Properties.at(0).Access, EAccess::Public);
	// The default for a struct is public. An explicit private: above the macro overrides it, as
	// the third type shows.
	EXPECT_EQ(M.Classes[1].Kind, EClassKind::Struct);
	EXPECT_EQ(M.Classes[1].GeneratedBodyLine, 11);
	EXPECT_EQ(M.Classes[1].GeneratedBodyAccess, EAccess::Public);
	EXPECT_EQ(M.Classes[1].Bases, std::vector<std::string>{"FTableRowBase"});
	EXPECT_EQ(M.Classes[1].Properties.at(0).Access, EAccess::Public);
	EXPECT_EQ(M.Classes[2].GeneratedBodyLine, 18);
	EXPECT_EQ(M.Classes[2].GeneratedBodyAccess, EAccess::Private);
	// A struct may stand without a base, while a UCLASS without one is an error in the table at
	// the end.
	EXPECT_TRUE(M.Classes[2].Bases.empty());
}

// The head of a class can hold words that are neither its name nor a base. The API macro and final
// are skipped, the access words before the bases are dropped, and a qualified base keeps its
// namespace. Declaration order is kept.
TEST(Classes, HeadWithApiMacroFinalAndInterfaces)
{
	const FHeaderModel M = Parse(
		"#include \"Test.generated.h\"\n"
		"UCLASS(Blueprintable)\n"
		"class VARNOCK_API ATower final : public ABase_Trap, public IDamageable, protected Game::IUpgradeable\n"
		"{\n"
		"\tGENERATED_BODY()\n"
		"};\n");
	const FClassDecl& C = OnlyClass(M);
	EXPECT_EQ(C.Name, "ATower");
	// The line of the class keyword, not that of the UCLASS() above it.
	EXPECT_EQ(C.Line, 3);
	EXPECT_EQ(C.Bases, (std::vector<std::string>{"ABase_Trap", "IDamageable", "Game::IUpgradeable"}));
}

TEST(Interfaces, BothHalvesAndTheirEvents)
{
	const FHeaderModel M = Parse(
		"#pragma once\n"
		"#include \"Test.generated.h\"\n"
		"UINTERFACE(MinimalAPI, Blueprintable)\n"
		"class UDamageable : public UInterface\n"
		"{\n"
		"\tGENERATED_BODY()\n" // 6
		"};\n"
		"class IUnrelated;\n"
		"class VARNOCK_API IDamageable : public IInterface\n"
		"{\n"
		"\tGENERATED_BODY()\n" // 11
		"public:\n"
		"\tUFUNCTION(BlueprintCallable, BlueprintNativeEvent, Category = \"Damage\")\n"
		"\tfloat GetHPMax() const;\n"
		"\tUFUNCTION(BlueprintImplementableEvent)\n"
		"\tvoid OnHurt(int32 Amount, TArray<FString>& OutLog);\n"
		"protected:\n"
		"\tvirtual float GetHPMax_Implementation() const { return 100.f; }\n"
		"};\n");
	const FClassDecl& C = OnlyClass(M);
	EXPECT_EQ(C.Kind, EClassKind::Interface);
	EXPECT_EQ(C.Name, "UDamageable");
	EXPECT_EQ(C.Bases, std::vector<std::string>{"UInterface"});
	EXPECT_EQ(C.GeneratedBodyLine, 6);
	EXPECT_EQ(C.NativeName, "IDamageable");
	EXPECT_EQ(C.NativeBases, std::vector<std::string>{"IInterface"});
	// Each half has its own body line, because the writer emits a separate macro for each one.
	EXPECT_EQ(C.NativeGeneratedBodyLine, 11);
	EXPECT_EQ(C.NativeGeneratedBodyAccess, EAccess::Private);
	// GetHPMax_Implementation has no UFUNCTION, so it is not recorded as a third function.
	ASSERT_EQ(C.Functions.size(), 2u);
	EXPECT_TRUE(C.Functions[0].IsNativeEvent());
	EXPECT_TRUE(C.Functions[0].bConst);
	EXPECT_EQ(C.Functions[0].Access, EAccess::Public);
	EXPECT_TRUE(C.Functions[1].IsImplementableEvent());
	// TArray<FString>& is a reference without const, so OnHurt can hand a value back through it.
	EXPECT_TRUE(C.Functions[1].HasOutParams());
}

// Names, Values and DisplayNames run in parallel, one entry per enumerator, and must have the same
// length, since the test indexes the three with one counter. Names holds the qualified form, and
// an empty display name means that there is no UMETA(DisplayName).
struct FEnumCase
{
	const char* Source;
	const char* Name;
	EEnumForm Form;
	const char* Underlying;
	std::vector<std::string> Names;
	std::vector<int64_t> Values;
	std::vector<std::string> DisplayNames;
};

class EnumDeclarations : public testing::TestWithParam<FEnumCase>
{
};

TEST_P(EnumDeclarations, RecordsEnumeratorsValuesAndDisplayNames)
{
	const FEnumCase& C = GetParam();
	// A plain enum beside it, without UENUM, is not reflected.
	const FHeaderModel M = Parse(std::string("enum class ENotReflected { X };\n") + C.Source);
	ASSERT_EQ(M.Enums.size(), 1u);
	const FEnumDecl& E = M.Enums[0];
	EXPECT_EQ(E.Name, C.Name);
	EXPECT_EQ(E.Form, C.Form);
	EXPECT_EQ(E.UnderlyingType, C.Underlying);
	// Has to hold before the loop, which reads the parsed enumerators at the expected indices.
	ASSERT_EQ(E.Enumerators.size(), C.Names.size());
	for (size_t I = 0; I < C.Names.size(); ++I)
	{
		SCOPED_TRACE(C.Names[I]);
		// The form of the enum decides the name: an enum class or the namespaced form gives
		// "EGamePhase::NONE" or "EOld::A", while a plain enum gives just "Classic".
		EXPECT_EQ(E.QualifiedName(E.Enumerators[I]), C.Names[I]);
		// Value is optional and empty when the parser cannot compute it, so it is checked before
		// it is dereferenced.
		ASSERT_TRUE(E.Enumerators[I].Value.has_value());
		EXPECT_EQ(*E.Enumerators[I].Value, C.Values[I]);
		EXPECT_EQ(E.Enumerators[I].DisplayName, C.DisplayNames[I]);
	}
}

// An enumerator without a value is one more than the one before it: BattlePhase = 3 makes NONE 4,
// and Neg = -2 makes Next -1. Expressions may use earlier names, so Modern | 1 is 16 | 1 = 17, and
// EOld::A + (10 * 2) is 4 + 20 = 24. Hexadecimal, digit separators and suffixes are read too: 0x10
// is 16, 1'000 is 1000 and 0xFFu is 255. The comma in "Battle, Phase" must not end the enumerator.
INSTANTIATE_TEST_SUITE_P(
	Forms, EnumDeclarations,
	testing::Values(
		FEnumCase{"UENUM(BlueprintType)\nenum class EGamePhase : uint8\n{\n\tConstructionPhase,\n\tBattlePhase = 3 UMETA(DisplayName = \"Battle, Phase\"),\n\tNONE UMETA(Hidden),\n};\n",
		          "EGamePhase", EEnumForm::EnumClass, "uint8", {"EGamePhase::ConstructionPhase", "EGamePhase::BattlePhase", "EGamePhase::NONE"}, {0, 3, 4}, {"", "Battle, Phase", ""}},
		FEnumCase{"UENUM()\nenum EPlain { Classic, Modern = 0x10, Future = Modern | 1, Far = 1'000 };\n", "EPlain", EEnumForm::Regular, "",
		          {"Classic", "Modern", "Future", "Far"}, {0, 16, 17, 1000}, {"", "", "", ""}},
		FEnumCase{"UENUM()\nenum ESigned : int32 { Neg = -2, Next, Big = 0xFFu };\n", "ESigned", EEnumForm::Regular, "int32", {"Neg", "Next", "Big"}, {-2, -1, 255}, {"", "", ""}},
		FEnumCase{"UENUM()\nnamespace EOld\n{\n\tenum Type\n\t{\n\t\tA = 1 << 2,\n\t\tB,\n\t\tC = EOld::A + (10 * 2) UMETA(DisplayName = \"See\")\n\t};\n\tconstexpr int Count = 3;\n}\n",
		          "EOld", EEnumForm::Namespaced, "", {"EOld::A", "EOld::B", "EOld::C"}, {4, 5, 24}, {"", "", "See"}}), CaseIndexName);

// B would be A + 1, so once A is unknown B is unknown as well, and guessing a number would be
// wrong. The writer registers enumerators through a cast of their name, as in
// static_cast<int64>(EGamePhase::NONE), so the C++ compiler can supply the value.
TEST(Enums, ValueTheToolCannotWorkOutIsKeptAsWritten)
{
	const FHeaderModel M = Parse("UENUM()\nenum class EFlags : uint8 { A = SomeConstant + 1, B };\n");
	const FEnumDecl& E = M.Enums.at(0);
	EXPECT_EQ(E.Enumerators[0].ValueText, "SomeConstant+1");
	EXPECT_FALSE(E.Enumerators[0].Value.has_value());
	EXPECT_FALSE(E.Enumerators[1].Value.has_value());
}

// Every arity of the dynamic delegate macros, with types that hold templates, const, & and *.
TEST(Delegates, EveryMacroArity)
{
	// The loop takes the first N types, so the list must hold at least as many as the largest
	// arity, which is six. Words is indexed by the number of parameters, so its order matters.
	const std::vector<std::string> Types = {"const AActor*", "float", "const TArray<AActor*>&", "FName", "TSubclassOf<ABase>", "FVector&"};
	const std::vector<std::string> Words = {"", "_OneParam", "_TwoParams", "_ThreeParams", "_FourParams", "_FiveParams", "_SixParams"};
	for (const bool bMulticast : {true, false})
	{
		// Multicast macros are tried with up to six parameters and single-cast ones with up to
		// four.
		const size_t MaxParams = bMulticast ? 6 : 4;
		for (size_t N = 0; N <= MaxParams; ++N)
		{
			const std::string Macro = std::string(bMulticast ? "DECLARE_DYNAMIC_MULTICAST_DELEGATE" : "DECLARE_DYNAMIC_DELEGATE") + Words[N];
			std::string Source = "// " + Macro + "\n" + Macro + "(FOnThing";
			for (size_t I = 0; I < N; ++I)
			{
				Source += ", " + Types[I] + ", Arg" + std::to_string(I);
			}
			Source += ");\n";
			// Adds the whole generated source to a failure, which otherwise would not show the
			// arity that caused it.
			SCOPED_TRACE(Source);
			const FHeaderModel M = Parse(Source);
			ASSERT_EQ(M.Delegates.size(), 1u);
			const FDelegateDecl& D = M.Delegates[0];
			EXPECT_EQ(D.Name, "FOnThing");
			EXPECT_EQ(D.bMulticast, bMulticast);
			EXPECT_FALSE(D.HasReturn());
			EXPECT_EQ(D.Line, 2);
			ASSERT_EQ(D.Params.size(), N);
			for (size_t I = 0; I < N; ++I)
			{
				EXPECT_EQ(D.Params[I].Type, Types[I]);
				EXPECT_EQ(D.Params[I].Name, "Arg" + std::to_string(I));
			}
		}
	}
}

// In the RetVal forms the return type comes before the delegate's name, so the arguments shift by
// one. Parameters follow the same rules as those of functions: const FString& decays to FString
// and counts as const, const AActor* stays whole, and TArray<AActor*>& is an out parameter.
TEST(Delegates, ReturnValuesAndDecayedParameters)
{
	const FHeaderModel M = Parse(
		"DECLARE_DYNAMIC_DELEGATE_RetVal(bool, FCanAct);\n"
		"DECLARE_DYNAMIC_DELEGATE_RetVal_OneParam(int32, FScoreOf, const FString&, Who);\n"
		"DECLARE_DYNAMIC_MULTICAST_DELEGATE_TwoParams(FOnHit, const AActor*, DeadActor, TArray<AActor*>&, OutActors);\n");
	ASSERT_EQ(M.Delegates.size(), 3u);
	EXPECT_EQ(M.Delegates[0].Return.Type, "bool");
	EXPECT_TRUE(M.Delegates[0].Params.empty());
	EXPECT_EQ(M.Delegates[1].Return.Type, "int32");
	EXPECT_EQ(M.Delegates[1].Params.at(0).DecayedType, "FString");
	EXPECT_TRUE(M.Delegates[1].Params.at(0).bConst);
	EXPECT_EQ(M.Delegates[2].Params.at(0).DecayedType, "const AActor*");
	EXPECT_TRUE(M.Delegates[2].Params.at(1).bOut);
}

TEST(Delegates, DeclaredInsideAClassBody)
{
	// A delegate declared in a class still goes to the model's own list, and OwnerClass records
	// where it belongs. The property after it shows that reading of the class body goes on past
	// the macro.
	const FHeaderModel M = Parse(ClassHeader("public:\n\tDECLARE_DYNAMIC_MULTICAST_DELEGATE_OneParam(FOnOpened, bool, bOpen);\n\tUPROPERTY() FOnOpened OnOpened;"));
	ASSERT_EQ(M.Delegates.size(), 1u);
	EXPECT_EQ(M.Delegates[0].OwnerClass, "ATest");
	EXPECT_EQ(OnlyClass(M).Properties.at(0).Type, "FOnOpened");
}

// Comments, strings, raw strings and preprocessor lines neither hide nor invent declarations,
// and line numbers stay right across them.
TEST(Lexing, NoiseAroundDeclarationsKeepsLineNumbers)
{
	const std::string Source =
		"#pragma once\n"                                   // 1
		"/* UCLASS()\n"                                    // 2
		"   class AFake : public AActor { GENERATED_BODY() }; */\n"
		"#define MAKE_FAKE() \\\n"                         // 4
		"\tUCLASS() class AFake2 {};\n"                    // 5
		"#include \"CoreMinimal.h\" // UCLASS()\n"          // 6
		"#include \"Test.generated.h\"\n"                  // 7
		"static const char* Text = \"UCLASS() { \\\" }\";\n" // 8
		"static const char* Raw = R\"x(UENUM() { )\" \n"   // 9
		"   })x\";\n"                                      // 10
		"// UFUNCTION() void Nope();\n"                    // 11
		"UCLASS(Transient)\n"                              // 12
		"class AReal : public AActor // the real one\n"    // 13
		"{\n"                                              // 14
		"#if WITH_EDITOR\n"                                // 15
		"\tint32 EditorOnly; /* multi\n"                   // 16
		"\tline */\n"                                      // 17
		"#endif\n"                                         // 18
		"\tGENERATED_BODY()\n"                             // 19
		"\tUPROPERTY() TArray<FString> Names = {TEXT(\"}\"), TEXT(\"{\")};\n" // 20
		"\tUFUNCTION() void Say(TCHAR C = '}') {}\n"       // 21
		"};\n";
	const FHeaderModel M = Parse(Source);
	// Just AReal may come out, so the classes in the block comment and in the macro were skipped.
	const FClassDecl& C = OnlyClass(M);
	EXPECT_EQ(C.Name, "AReal");
	EXPECT_EQ(C.Line, 13);
	EXPECT_EQ(C.GeneratedBodyLine, 19);
	ASSERT_EQ(C.Properties.size(), 1u);
	EXPECT_EQ(C.Properties[0].Line, 20);
	// The braces in the strings must not be counted when the parser looks for the end of the
	// initialiser, or the property would swallow the function after it.
	EXPECT_EQ(C.Properties[0].Default, "{TEXT(\"}\"), TEXT(\"{\")}");
	ASSERT_EQ(C.Functions.size(), 1u);
	EXPECT_EQ(C.Functions[0].Line, 21);
	EXPECT_EQ(C.Functions[0].Params.at(0).Default, "'}'");
	// The UENUM() inside the raw string is text, not a declaration.
	EXPECT_TRUE(M.Enums.empty());
}

TEST(Lexing, TokensAndIncludes)
{
	// 0x1E+1'0 is one token here, not a sum: under the preprocessor's rule for numbers, a sign
	// directly after E continues the number. A number may also start with a dot, and "::" is a
	// single token.
	const FLexResult R = Tokenize("#include <vector>\n  #  include \"A/B.h\" /* x */\nint32 X = 0x1E+1'0 .5f;\nFoo::Bar");
	// Includes are collected apart from the tokens, with the brackets or quotes removed. Blanks
	// before and after the '#' are allowed.
	ASSERT_EQ(R.Includes.size(), 2u);
	EXPECT_EQ(R.Includes[0].Path, "vector");
	EXPECT_EQ(R.Includes[1].Path, "A/B.h");
	EXPECT_EQ(R.Includes[1].Line, 2);
	std::vector<std::string> Texts;
	for (const FToken& T : R.Tokens)
	{
		Texts.push_back(T.Text);
	}
	// The empty text at the end belongs to the End token, which closes the list.
	EXPECT_EQ(Texts, (std::vector<std::string>{"int32", "X", "=", "0x1E+1'0", ".5f", ";", "Foo", "::", "Bar", ""}));
	EXPECT_EQ(R.Tokens.back().Kind, ETokenKind::End);
	// Token 6 is Foo, which shows that include lines and comments still count towards line
	// numbers.
	EXPECT_EQ(R.Tokens[6].Line, 4);
}

// What describes the case for the failure output. Message is just a part of the expected text, so
// the rest of the wording can change without touching the table, but Line has to match exactly.
struct FErrorCase
{
	const char* What;
	std::string Source;
	int Line;
	const char* Message;
};

class ParseErrors : public testing::TestWithParam<FErrorCase>
{
};

TEST_P(ParseErrors, ReportLineAndReason)
{
	const FErrorCase& C = GetParam();
	const FParseFailure F = ParseFailure(C.Source);
	// Without a failure the other fields hold their defaults and would say nothing useful, so the
	// test stops here.
	ASSERT_TRUE(F.bFailed) << C.What;
	EXPECT_EQ(F.Line, C.Line) << F.Message;
	EXPECT_NE(F.Message.find(C.Message), std::string::npos) << F.Message;
}

const std::string ClassWithoutInclude = "#include \"CoreMinimal.h\"\nUCLASS()\nclass AFoo : public AActor\n{\n\tGENERATED_BODY()\n};\n";

INSTANTIATE_TEST_SUITE_P(
	Cases, ParseErrors,
	testing::Values(
		FErrorCase{"missing generated include", ClassWithoutInclude, 3, "missing #include \"Test.generated.h\""},
		FErrorCase{"generated include not last", "#include \"Test.generated.h\"\n#include \"Late.h\"\nUSTRUCT()\nstruct FX { GENERATED_BODY() };\n", 2, "must be the last include"},
		FErrorCase{"unterminated class", "#include \"Test.generated.h\"\nUCLASS()\nclass AFoo : public AActor\n{\n\tGENERATED_BODY()\n\tUPROPERTY() int32 X;\n", 3, "unterminated class 'AFoo'"},
		FErrorCase{"unterminated parameter list", ClassHeader("\tUFUNCTION() void F(int32 A;"), FirstMemberLine + 1, "unexpected '}' in parameter list of 'F'"},
		FErrorCase{"unnamed parameter", ClassHeader("\tUFUNCTION() void Hurt(int32);"), FirstMemberLine, "parameter 1 of 'Hurt' has no name"},
		FErrorCase{"unnamed reference parameter", ClassHeader("\tUFUNCTION()\n\tvoid Hurt(int32 A,\n\t\tconst FString&);"), FirstMemberLine + 2, "parameter 2 of 'Hurt' has no name"},
		FErrorCase{"unnamed template parameter", ClassHeader("\tUFUNCTION() void Hurt(TArray<int32>, FName B);"), FirstMemberLine, "parameter 1 of 'Hurt' has no name"},
		FErrorCase{"unnamed built-in parameter", ClassHeader("\tUFUNCTION() void Hurt(unsigned int);"), FirstMemberLine, "has no name"},
		FErrorCase{"no GENERATED_BODY", "#include \"Test.generated.h\"\nUCLASS()\nclass AFoo : public AActor\n{\n};\n", 3, "has no GENERATED_BODY()"},
		FErrorCase{"UPROPERTY on a function", ClassHeader("\tUPROPERTY() int32 GetX();"), FirstMemberLine, "not a function"},
		FErrorCase{"two members in one UPROPERTY", ClassHeader("\tUPROPERTY() int32 A, B;"), FirstMemberLine, "one member per UPROPERTY"},
		FErrorCase{"UPROPERTY without ';'", ClassHeader("\tUPROPERTY() int32 A\n"), FirstMemberLine + 2, "expected ';'"},
		FErrorCase{"UFUNCTION at file scope", "UFUNCTION()\nvoid Free();\n", 1, "outside the body"},
		FErrorCase{"event with a body", ClassHeader("\tUFUNCTION(BlueprintNativeEvent) void Ping() {}"), FirstMemberLine, "must not have a body"},
		FErrorCase{"static event", ClassHeader("\tUFUNCTION(BlueprintImplementableEvent) static void Ping();"), FirstMemberLine, "cannot be static"},
		FErrorCase{"overloaded function", ClassHeader("\tUFUNCTION() void F();\n\tUFUNCTION() void F(int32 A);"), FirstMemberLine + 1, "declared twice"},
		FErrorCase{"interface without native half", "#include \"Test.generated.h\"\nUINTERFACE()\nclass UUsable : public UInterface\n{\n\tGENERATED_BODY()\n};\n", 3, "no native class 'IUsable'"},
		FErrorCase{"class without a base", "#include \"Test.generated.h\"\nUCLASS()\nclass ALonely\n{\n\tGENERATED_BODY()\n};\n", 3, "must derive"},

		FErrorCase{"UCLASS not followed by a class", "UCLASS()\nint32 Oops;\n", 2, "expected 'class'"},
		FErrorCase{"forward declaration after UCLASS", "UCLASS()\nclass AFoo;\n", 2, "expected '{'"},
		FErrorCase{"specifiers missing ')'", "UCLASS(Blueprintable\nclass AFoo : public AActor {};\n", 2, "expected ',' or ')' in UCLASS(...)"},
		FErrorCase{"unterminated specifiers", "UCLASS(Blueprintable,", 1, "unterminated"},
		FErrorCase{"delegate with the wrong number of arguments", "DECLARE_DYNAMIC_MULTICAST_DELEGATE_TwoParams(FOnX, int32, A);\n", 1, "takes 5 arguments, found 3"},
		FErrorCase{"delegate parameter without a name", "\nDECLARE_DYNAMIC_DELEGATE_OneParam(FOnX, int32, const);\n", 2, "needs a type and a name"},
		FErrorCase{"multicast with a return value", "DECLARE_DYNAMIC_MULTICAST_DELEGATE_RetVal(bool, FOnX);\n", 1, "cannot return a value"},
		FErrorCase{"enumerator that is not a name", "UENUM()\nenum class E : uint8 {\n\tA,\n\t3\n};\n", 4, "expected an enumerator"},
		FErrorCase{"unterminated comment", "int x;\n/* never closed\n", 2, "unterminated comment"},
		FErrorCase{"unterminated string", "const char* S = \"open;\n", 1, "unterminated string"},
		FErrorCase{"stray closing brace in a class", ClassHeader("\tvoid F() ) ;"), FirstMemberLine, "unexpected ')'"}), CaseIndexName);

} // namespace
