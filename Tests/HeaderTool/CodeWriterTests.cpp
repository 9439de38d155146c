// The code writer on a small header: the key lines of Golden.generated.h and Golden.gen.cpp.

#include "CodeWriter.h"
#include "HeaderToolTestUtils.h"

#include <sstream>

using namespace HeaderTool;

namespace
{

// Module name, package path and, left empty here, the paths of the module's headers. The test for
// includes beyond a header's own builds its own settings with that list filled.
const FWriterSettings VarnockSettings{"Varnock", "/Script/Varnock", {}};

const char* const GoldenHeader = R"(#pragma once
#include "GameFramework/Actor.h"
#include "Golden.generated.h"

DECLARE_DYNAMIC_MULTICAST_DELEGATE_OneParam(FOnDeathSignature, const AActor*, DeadActor);

UENUM(BlueprintType)
enum class EGamePhase : uint8 { ConstructionPhase, BattlePhase UMETA(DisplayName = "Battle"), NONE };

USTRUCT()
struct FRowLevelMusic : public FTableRowBase
{
	GENERATED_BODY()
	UPROPERTY(EditAnywhere) FString Track;
};

UINTERFACE()
class UDamageable : public UInterface
{
	GENERATED_BODY()
};
class IDamageable
{
	GENERATED_BODY()
public:
	UFUNCTION(BlueprintNativeEvent)
	float GetHPMax() const;
	UFUNCTION(BlueprintImplementableEvent)
	void OnHurt(int32 Amount, FString& OutLog);
protected:
	virtual float GetHPMax_Implementation() const;
};

UCLASS(config=Game, Abstract)
class AGolden : public AActor, public IDamageable
{
	GENERATED_BODY()
public:
	UPROPERTY(EditAnywhere, BlueprintReadOnly, meta=(BindWidget))
	UUserWidget* Panel;
	UPROPERTY() uint8 bFlag : 1;
	UFUNCTION(BlueprintCallable) void DamageMe(const int32 toHurt, TArray<AActor*>& OutHit);
	UFUNCTION(BlueprintPure) static bool IsReady();
	UFUNCTION(BlueprintNativeEvent) bool IsThing(const FString& Name = TEXT("x")) const;
	virtual bool IsThing_Implementation(const FString& Name) const;
	UFUNCTION(BlueprintImplementableEvent) void HideWeaponBlade(bool Hide);
protected:
	UFUNCTION(Exec) void Cheat();
};
)";

// Strips spaces and tabs at both ends, so expected lines can be written without the indentation of
// the generated code. A carriage return is not stripped and would make a comparison fail.
std::string Trim(const std::string& S)
{
	const size_t B = S.find_first_not_of(" \t");
	const size_t E = S.find_last_not_of(" \t");
	// For "\tint X; " B is 1 and E is 6, which gives the 6 characters "int X;". On a blank line B
	// is npos, and substr would throw out_of_range for that start, hence the separate empty
	// result.
	return B == std::string::npos ? std::string() : S.substr(B, E - B + 1);
}

// Blank lines stay in the result as empty strings, so an index is the line's place in the text,
// counted from 0. A newline at the very end adds no extra entry. Empty text gives an empty vector,
// so a fixed index needs a size check or at() first.
std::vector<std::string> Lines(const std::string& Text)
{
	std::vector<std::string> Out;
	std::istringstream In(Text);
	for (std::string L; std::getline(In, L);)
	{
		Out.push_back(Trim(L));
	}
	return Out;
}

// Index of the line, or -1.
int FindLine(const std::string& Text, const std::string& Line)
{
	const std::vector<std::string> All = Lines(Text);
	for (size_t I = 0; I < All.size(); ++I)
	{
		// The whole trimmed line has to be equal; a longer line that merely contains the text does
		// not count. The first match wins.
		if (All[I] == Line)
		{
			return static_cast<int>(I);
		}
	}
	return -1;
}

// The lines of a #define after its first line, up to the first line without a continuation.
std::vector<std::string> MacroBody(const std::string& Text, const std::string& Name)
{
	const std::vector<std::string> All = Lines(Text);
	std::vector<std::string> Body;
	for (size_t I = 0; I < All.size(); ++I)
	{
		// The first line of the macro must hold nothing but the name and one space before the
		// backslash. A name that is not found leaves the body empty, which fails the caller's
		// comparison. The scan goes on after a match, so a second definition of the same name
		// would append its lines and fail the comparison too.
		if (All[I] != "#define " + Name + " \\")
		{
			continue;
		}
		for (size_t J = I + 1; J < All.size(); ++J)
		{
			// Stored before the test for a trailing backslash, so the closing line, such as
			// "private:", belongs to the body. The empty() test has to come first, because back()
			// on an empty string is undefined.
			Body.push_back(All[J]);
			if (All[J].empty() || All[J].back() != '\\')
			{
				break;
			}
		}
	}
	return Body;
}

// Parses GoldenHeader and writes its code afresh for each test, as googletest builds a new fixture
// object every time, so no test sees changes made by another. The model is kept beside the code
// because the tests also check what the line numbers in the macro names came from.
class GoldenOutput : public testing::Test
{
protected:
	void SetUp() override
	{
		// The base name has to agree with the include of Golden.generated.h in the text, since the
		// parser rejects a reflected class whose header lacks its own generated include.
		Model = HeaderTool::ParseHeader(GoldenHeader, "Golden");
		Code = WriteGeneratedCode(Model, VarnockSettings, "/src/Game/Golden.h", "Golden");
	}

	// Checks presence alone, not the order of the lines or how often they occur. EXPECT instead of
	// ASSERT lets one run report every missing line.
	void ExpectSourceLines(const std::vector<std::string>& Expected) const
	{
		for (const std::string& L : Expected)
		{
			EXPECT_GE(FindLine(Code.Source, L), 0) << "missing from Golden.gen.cpp: " << L;
		}
	}

	FHeaderModel Model;
	FGeneratedCode Code;
};

// The body macro's name joins the file id and the line of GENERATED_BODY(), so two classes in one
// header get different macros. Each macro opens with public: for its own declarations and must end
// with the access that was in force at the GENERATED_BODY() line, or the members after it would
// silently change access.
TEST_F(GoldenOutput, GeneratedHeaderDefinesOneBodyPerGeneratedBodyLine)
{
	const std::vector<std::string> H = Lines(Code.Header);
	ASSERT_FALSE(H.empty());
	EXPECT_EQ(H[0], "#pragma once");
	EXPECT_GE(FindLine(Code.Header, "#include \"UObject/ObjectMacros.h\""), 0);
	EXPECT_GE(FindLine(Code.Header, "#include \"UObject/ScriptDelegates.h\""), 0);
	// Several generated headers can meet in one translation unit, so the id of the previous one is
	// undefined before the new one is set. The two checks confirm that both lines exist, not their
	// order.
	EXPECT_GE(FindLine(Code.Header, "#undef CURRENT_FILE_ID"), 0);
	EXPECT_GE(FindLine(Code.Header, "#define CURRENT_FILE_ID FID_Varnock_Golden"), 0);

	// The two halves of the interface share one entry, so the model holds the struct, the
	// interface and AGolden, in the order they are declared. ASSERT protects the index 2 that
	// follows.
	ASSERT_EQ(Model.Classes.size(), 3u);
	EXPECT_EQ(Model.Classes[2].GeneratedBodyLine, 37);
	EXPECT_EQ(MacroBody(Code.Header, "FID_Varnock_Golden_37_GENERATED_BODY"),
	          (std::vector<std::string>{"public: \\", "using Super = AActor; \\", "using ThisClass = AGolden; \\", "static UClass* StaticClass(); \\",
	                                    "friend struct Z_Construct_UClass_AGolden_Statics; \\", "private:"}));
	// A struct is public by default, so this body ends in public: where the classes end in
	// private:. It declares StaticStruct() in place of StaticClass() and has no ThisClass alias.
	EXPECT_EQ(MacroBody(Code.Header, "FID_Varnock_Golden_13_GENERATED_BODY"),
	          (std::vector<std::string>{"public: \\", "using Super = FTableRowBase; \\", "static UScriptStruct* StaticStruct(); \\",
	                                    "friend struct Z_Construct_UScriptStruct_FRowLevelMusic_Statics; \\", "public:"}));
	EXPECT_EQ(MacroBody(Code.Header, "FID_Varnock_Golden_20_GENERATED_BODY"),
	          (std::vector<std::string>{"public: \\", "using Super = UInterface; \\", "using ThisClass = UDamageable; \\", "static UClass* StaticClass(); \\",
	                                    "friend struct Z_Construct_UClass_UDamageable_Statics; \\", "private:"}));
	// The native half gets no Super and no StaticClass(); UClassType leads to the U half, whose
	// statics are also its friend. A const event such as GetHPMax takes a const UObject*, while
	// the non-const OnHurt takes a plain UObject*.
	EXPECT_EQ(MacroBody(Code.Header, "FID_Varnock_Golden_24_GENERATED_BODY"),
	          (std::vector<std::string>{"public: \\", "using UClassType = UDamageable; \\", "using ThisClass = IDamageable; \\",
	                                    "friend struct Z_Construct_UClass_UDamageable_Statics; \\", "static float Execute_GetHPMax(const UObject* O); \\",
	                                    "static void Execute_OnHurt(UObject* O, int32 Amount, FString& OutLog); \\", "private:"}));
}

// A bitfield has no address, so bFlag is reached through a getter and setter pair where Panel has
// an accessor that returns a pointer. Function arguments travel in a Parms_ struct, which the
// thunk unpacks into the real call. Cheat is protected, and the friend declaration in the body
// macro is what lets the statics call it.
TEST_F(GoldenOutput, ClassStaticsRegisterPropertiesFunctionsAndInterfaces)
{
	const std::vector<std::string> Src = Lines(Code.Source);
	// The next two checks index the vector directly. They also fix the order: the engine include
	// comes first, then the reflected header itself.
	ASSERT_GE(Src.size(), 2u);
	EXPECT_EQ(Src[0], "#include \"UObject/GeneratedCppIncludes.h\"");
	EXPECT_EQ(Src[1], "#include \"/src/Game/Golden.h\"");
	// Parameter block fields lose const and the reference: const int32 toHurt is stored as int32
	// and TArray<AActor*>& OutHit as TArray<AActor*>. The flags keep what was lost. toHurt gets
	// CPF_ConstParm, OutHit gets CPF_OutParm and adds FUNC_HasOutParms to the function, and const
	// FString& Name gets CPF_ConstParm with CPF_ReferenceParm but not CPF_OutParm. Cheat has
	// neither parameters nor a result, so its block has size 0, alignment 1 and null init and
	// destroy functions.
	ExpectSourceLines({
		"struct Z_Construct_UClass_AGolden_Statics",
		"static void* Acc_Panel(void* C) { return &static_cast<AGolden*>(C)->Panel; }",
		"static bool Get_bFlag(const void* C) { return static_cast<const AGolden*>(C)->bFlag; }",
		"static void Set_bFlag(void* C, bool V) { static_cast<AGolden*>(C)->bFlag = V; }",
		"struct Parms_DamageMe { int32 toHurt; TArray<AActor*> OutHit; };",
		"static void* Acc_DamageMe_toHurt(void* P) { return &static_cast<Parms_DamageMe*>(P)->toHurt; }",
		"static void Init_DamageMe(void* P) { new (P) Parms_DamageMe{}; }",
		"static void Destroy_DamageMe(void* P) { static_cast<Parms_DamageMe*>(P)->~Parms_DamageMe(); }",
		"static_cast<AGolden*>(Ctx)->DamageMe(Parms.toHurt, Parms.OutHit);",
		"Parms.ReturnValue = AGolden::IsReady();",
		"Parms.ReturnValue = static_cast<AGolden*>(Ctx)->IsThing_Implementation(Parms.Name);",
		"static_cast<AGolden*>(Ctx)->Cheat();",
		"C->AddProperty(MakeProperty<decltype(AGolden::Panel)>(\"Panel\", EPropertyFlags(CPF_Edit | CPF_BlueprintVisible | CPF_BlueprintReadOnly | CPF_BindWidget | CPF_NativeAccessSpecifierPublic), &Acc_Panel));",
		"SetPropertyMetaData(C, \"Panel\", \"BindWidget\", \"\");",
		"C->AddProperty(MakeBitfieldBoolProperty(\"bFlag\", EPropertyFlags(CPF_NativeAccessSpecifierPublic), &Get_bFlag, &Set_bFlag));",
		"UFunction* F = NewNativeFunction(C, \"DamageMe\", EFunctionFlags(FUNC_Native | FUNC_BlueprintCallable | FUNC_HasOutParms | FUNC_Public), &Exec_DamageMe, sizeof(Parms_DamageMe), alignof(Parms_DamageMe), &Init_DamageMe, &Destroy_DamageMe);",
		"F->AddProperty(MakeProperty<decltype(Parms_DamageMe::toHurt)>(\"toHurt\", EPropertyFlags(CPF_Parm | CPF_ConstParm), &Acc_DamageMe_toHurt));",
		"F->AddProperty(MakeProperty<decltype(Parms_DamageMe::OutHit)>(\"OutHit\", EPropertyFlags(CPF_Parm | CPF_OutParm), &Acc_DamageMe_OutHit));",
		"UFunction* F = NewNativeFunction(C, \"IsReady\", EFunctionFlags(FUNC_Native | FUNC_BlueprintCallable | FUNC_BlueprintPure | FUNC_Static | FUNC_Public), &Exec_IsReady, sizeof(Parms_IsReady), alignof(Parms_IsReady), &Init_IsReady, &Destroy_IsReady);",
		"F->AddProperty(MakeProperty<decltype(Parms_IsReady::ReturnValue)>(\"ReturnValue\", EPropertyFlags(CPF_Parm | CPF_ReturnParm), &Acc_IsReady_ReturnValue));",
		"F->AddProperty(MakeProperty<decltype(Parms_IsThing::Name)>(\"Name\", EPropertyFlags(CPF_Parm | CPF_ConstParm | CPF_ReferenceParm), &Acc_IsThing_Name));",
		"UFunction* F = NewNativeFunction(C, \"IsThing\", EFunctionFlags(FUNC_Native | FUNC_Event | FUNC_BlueprintEvent | FUNC_Const | FUNC_Public), &Exec_IsThing, sizeof(Parms_IsThing), alignof(Parms_IsThing), &Init_IsThing, &Destroy_IsThing);",
		"UFunction* F = NewNativeFunction(C, \"HideWeaponBlade\", EFunctionFlags(FUNC_Event | FUNC_BlueprintEvent | FUNC_Public), nullptr, sizeof(Parms_HideWeaponBlade), alignof(Parms_HideWeaponBlade), &Init_HideWeaponBlade, &Destroy_HideWeaponBlade);",
		"NewNativeFunction(C, \"Cheat\", EFunctionFlags(FUNC_Native | FUNC_Exec | FUNC_Protected), &Exec_Cheat, 0, 1, nullptr, nullptr);",
		"AddInterface(C, UDamageable::StaticClass(), [](UObject* O) -> void* { return static_cast<IDamageable*>(static_cast<AGolden*>(O)); });",
		"UClass* AGolden::StaticClass()",
		"Class = NewNativeClass<AGolden>(\"Golden\", \"/Script/Varnock\", AActor::StaticClass(), EClassFlags(CLASS_Native | CLASS_Abstract | CLASS_Config), \"Game\");",
		"Z_Construct_UClass_AGolden_Statics::Fill(Class);",
		"FinishNativeClass(Class);",
		"static FRegisterCompiledInType Z_Register_AGolden(&AGolden::StaticClass);",
	});
	// A blueprint-implementable event has no native thunk.
	EXPECT_EQ(Code.Source.find("Exec_HideWeaponBlade"), std::string::npos);
}

// The header declares events without a body, and the writer supplies it. The stub copies the
// arguments into the block, looks the function up by name at run time and runs it through
// ProcessEvent, so a Blueprint override is reached from an ordinary C++ call.
TEST_F(GoldenOutput, EventStubsRunTheReflectedFunction)
{
	const int Stub = FindLine(Code.Source, "bool AGolden::IsThing(const FString& Name) const");
	// Has to stop the test here, because -1 would form an iterator before the start of the vector
	// below.
	ASSERT_GE(Stub, 0);
	const std::vector<std::string> Src = Lines(Code.Source);
	// Compares eight lines in a row, so unlike ExpectSourceLines this also fixes their order: the
	// parameters must be filled in before ProcessEvent and the result read after it. The
	// const_cast is there because IsThing is const while ProcessEvent is called on a non-const
	// object.
	EXPECT_EQ(std::vector<std::string>(Src.begin() + Stub, Src.begin() + Stub + 8),
	          (std::vector<std::string>{"bool AGolden::IsThing(const FString& Name) const", "{", "static const FName NAME_IsThing(\"IsThing\");",
	                                    "Z_Construct_UClass_AGolden_Statics::Parms_IsThing Parms{};", "Parms.Name = Name;",
	                                    "const_cast<AGolden*>(this)->ProcessEvent(FindFunctionChecked(NAME_IsThing), &Parms);", "return Parms.ReturnValue;", "}"}));
	ExpectSourceLines({"void AGolden::HideWeaponBlade(bool Hide)", "Parms.Hide = Hide;"});
}

// Execute_GetHPMax first asks the object for a reflected function of that name and runs it through
// ProcessEvent. The native lines serve an object without one: they fetch the interface address and
// call GetHPMax_Implementation() directly. Execute_OnHurt copies Amount into the block and, after
// the call, copies OutLog back to the caller's reference.
TEST_F(GoldenOutput, InterfaceThunksAndExecuteFunctions)
{
	ExpectSourceLines({
		"Class = NewNativeClass<UDamageable>(\"Damageable\", \"/Script/Varnock\", UInterface::StaticClass(), EClassFlags(CLASS_Native | CLASS_Abstract | CLASS_Interface), \"\");",
		"if (IDamageable* I = static_cast<IDamageable*>(Ctx->GetNativeInterfaceAddress(UDamageable::StaticClass())))",
		"Parms.ReturnValue = I->GetHPMax_Implementation();",
		"float IDamageable::Execute_GetHPMax(const UObject* O)",
		"check(O != nullptr);",
		"static const FName NAME_GetHPMax(\"GetHPMax\");",
		"UObject* Obj = const_cast<UObject*>(O);",
		"if (UFunction* Func = Obj->FindFunction(NAME_GetHPMax))",
		"Z_Construct_UClass_UDamageable_Statics::Parms_GetHPMax Parms{};",
		"Obj->ProcessEvent(Func, &Parms);",
		"return Parms.ReturnValue;",
		"if (IDamageable* Native = static_cast<IDamageable*>(Obj->GetNativeInterfaceAddress(UDamageable::StaticClass())))",
		"return Native->GetHPMax_Implementation();",
		"void IDamageable::Execute_OnHurt(UObject* O, int32 Amount, FString& OutLog)",
		"Parms.Amount = Amount;",
		"OutLog = Parms.OutLog;",
		"float IDamageable::GetHPMax() const",
	});
	// OnHurt has no native part to fall back on.
	EXPECT_EQ(Code.Source.find("OnHurt_Implementation"), std::string::npos);
}

// Struct names lose their F, as in "RowLevelMusic", while the enum keeps its E and qualifies its
// enumerators. The display names run parallel to the enumerators, with an empty string for each
// one that has none. DeadActor gets no CPF_ConstParm, because the const in const AActor* belongs
// to the pointee and not to the parameter.
TEST_F(GoldenOutput, StructEnumAndDelegateRegistration)
{
	// This list also backs the order check at the end of the test: a missing enum line would give
	// index -1 there, which compares as smaller and would pass.
	ExpectSourceLines({
		"static void* Acc_Track(void* C) { return &static_cast<FRowLevelMusic*>(C)->Track; }",
		"S->AddProperty(MakeProperty<decltype(FRowLevelMusic::Track)>(\"Track\", EPropertyFlags(CPF_Edit | CPF_NativeAccessSpecifierPublic), &Acc_Track));",
		"UScriptStruct* FRowLevelMusic::StaticStruct()",
		"Struct = NewNativeStruct<FRowLevelMusic>(\"RowLevelMusic\", \"/Script/Varnock\", FTableRowBase::StaticStruct());",
		"static FRegisterCompiledInType Z_Register_FRowLevelMusic(&FRowLevelMusic::StaticStruct);",
		"static UEnum* Z_Construct_UEnum_EGamePhase()",
		"Enum = NewNativeEnum<EGamePhase>(\"EGamePhase\", \"/Script/Varnock\", EEnumCppForm::EnumClass,",
		"{ {\"EGamePhase::ConstructionPhase\", static_cast<int64>(EGamePhase::ConstructionPhase)}, {\"EGamePhase::BattlePhase\", static_cast<int64>(EGamePhase::BattlePhase)}, {\"EGamePhase::NONE\", static_cast<int64>(EGamePhase::NONE)} },",
		"{ \"\", \"Battle\", \"\" });",
		"static FRegisterCompiledInType Z_Register_EGamePhase(&Z_Construct_UEnum_EGamePhase);",
		"struct Parms { const AActor* DeadActor; };",
		"F = NewDelegateSignature(\"OnDeathSignature__DelegateSignature\", \"/Script/Varnock\", true, sizeof(Z_Construct_UDelegateFunction_FOnDeathSignature_Statics::Parms), alignof(Z_Construct_UDelegateFunction_FOnDeathSignature_Statics::Parms), &Z_Construct_UDelegateFunction_FOnDeathSignature_Statics::Init, &Z_Construct_UDelegateFunction_FOnDeathSignature_Statics::Destroy);",
		"F->AddProperty(MakeProperty<decltype(Z_Construct_UDelegateFunction_FOnDeathSignature_Statics::Parms::DeadActor)>(\"DeadActor\", EPropertyFlags(CPF_Parm), &Z_Construct_UDelegateFunction_FOnDeathSignature_Statics::Acc_DeadActor));",
		"FinishDelegateSignature(F);",
		"static FRegisterCompiledInType Z_Register_FOnDeathSignature(&Z_Construct_UDelegateFunction_FOnDeathSignature);",
	});
	// Enums are registered before the types whose members may name them.
	EXPECT_LT(FindLine(Code.Source, "static UEnum* Z_Construct_UEnum_EGamePhase()"), FindLine(Code.Source, "struct Z_Construct_UScriptStruct_FRowLevelMusic_Statics"));
}

// The outputs of a header are expected whether or not it reflects anything, so an empty model must
// still give a valid pair. The header then defines its file id but no body macro.
TEST(CodeWriter, HeaderWithoutReflectedTypesStillGetsBothFiles)
{
	const FGeneratedCode Code = WriteGeneratedCode(FHeaderModel{}, VarnockSettings, "/src/Plain.h", "Plain");
	EXPECT_GE(FindLine(Code.Header, "#define CURRENT_FILE_ID FID_Varnock_Plain"), 0);
	EXPECT_EQ(Code.Header.find("_GENERATED_BODY"), std::string::npos);
	EXPECT_EQ(Lines(Code.Source).at(1), "#include \"/src/Plain.h\"");
}

// Types a header only forward-declares are complete in its .gen.cpp through the module's other
// headers.
TEST(CodeWriter, SourceIncludesTheModulesOtherHeadersAfterItsOwn)
{
	// The header's own path stands in the middle of the list on purpose. It must move to the front
	// and not show up again in its old place, which gives Plain, Tower, Wave.
	FWriterSettings Settings{"Varnock", "/Script/Varnock", {"/src/Tower.h", "/src/Plain.h", "/src/Wave.h"}};
	const FGeneratedCode Code = WriteGeneratedCode(FHeaderModel{}, Settings, "/src/Plain.h", "Plain");
	const std::vector<std::string> Src = Lines(Code.Source);
	ASSERT_GE(Src.size(), 4u);
	EXPECT_EQ(std::vector<std::string>(Src.begin(), Src.begin() + 4),
	          (std::vector<std::string>{"#include \"UObject/GeneratedCppIncludes.h\"", "#include \"/src/Plain.h\"", "#include \"/src/Tower.h\"", "#include \"/src/Wave.h\""}));
}

TEST(CodeWriter, ModuleInitRegistersThePackage)
{
	const std::string Init = WriteModuleInit(VarnockSettings);
	EXPECT_EQ(Lines(Init).at(0), "#include \"UObject/GeneratedCppIncludes.h\"");
	EXPECT_GE(FindLine(Init, "static FRegisterCompiledInPackage Z_Register_Package_Varnock(\"/Script/Varnock\");"), 0);
}

TEST(CodeWriter, NamesOfFilesAndRegisteredTypes)
{
	// The id becomes part of macro names, so characters that cannot stand in an identifier turn
	// into underscores: the '-' in the module name, and the space and '+' in the file name.
	EXPECT_EQ(MakeFileId("Varnock", "WaveManager"), "FID_Varnock_WaveManager");
	EXPECT_EQ(MakeFileId("My-Module", "Odd Name+1"), "FID_My_Module_Odd_Name_1");
	// The rows fix when a prefix is dropped. A or U goes when a capital follows, so "Ammo" and
	// "UiThing" stay whole, while F also goes before a small letter, as in "FwaveData". Just one
	// letter is removed ("UANS_HitDetection" keeps its A), E stays, and a name of a single letter
	// is left alone.
	const std::pair<const char*, const char*> Names[] = {
		{"AWaveManager", "WaveManager"}, {"UDamageable", "Damageable"}, {"FRowLevelMusic", "RowLevelMusic"},
		{"UANS_HitDetection", "ANS_HitDetection"}, {"EGamePhase", "EGamePhase"}, {"Ammo", "Ammo"}, {"UiThing", "UiThing"}, {"A", "A"},
		{"FwaveData", "waveData"}, {"F", "F"}};
	for (const auto& [Cpp, Registered] : Names)
	{
		EXPECT_EQ(RegisteredName(Cpp), Registered) << Cpp;
	}
}

// Reference results survive the parameter block; string values are escaped.
TEST(CodeWriter, ReferenceReturnsAndEscapedMetadata)
{
	const FHeaderModel M = HeaderToolTest::Parse(HeaderToolTest::ClassHeader(
		"public:\n"
		"\tUFUNCTION(BlueprintNativeEvent) const FString& GetTitle() const;\n"
		"\tUPROPERTY(meta=(ToolTip=\"Say \\\"hi\\\" \\\\ bye\")) int32 Greeting;"));
	const FGeneratedCode Code = WriteGeneratedCode(M, VarnockSettings, "Test.h", "Test");
	EXPECT_GE(FindLine(Code.Source, "const FString& ATest::GetTitle() const"), 0);
	// The block holds the string by value. A reference into the block would dangle once the stub
	// returns, so the stub needs a static Result to refer to, and that one object is shared by the
	// calls.
	EXPECT_GE(FindLine(Code.Source, "struct Parms_GetTitle { FString ReturnValue; };"), 0);
	EXPECT_GE(FindLine(Code.Source, "static FString Result{};"), 0);
	EXPECT_GE(FindLine(Code.Source, "SetPropertyMetaData(C, \"Greeting\", \"ToolTip\", \"Say \\\"hi\\\" \\\\ bye\");"), 0);
}

TEST(CodeWriter, LiteralDefaultsStartTheParameterBlock)
{
	// Blocks are created with Parms{}, so a member initialiser copied from the declaration
	// supplies the default when no argument is set. Booleans, numbers with a sign or suffix, TEXT
	// strings and nullptr are copied as written; Name has no default and stays bare.
	const FHeaderModel M = HeaderToolTest::Parse(HeaderToolTest::ClassHeader(
		"public:\n"
		"\tUFUNCTION() void Play(FString Name, bool bSkip = true, float Rate = 1.0f, int32 Count = -2, FString Tag = TEXT(\"a b\"), UObject* Who = nullptr);\n"
		"\tUFUNCTION() void Move(FVector To = FVector(0.f, 0.f, 1.f), float Step = DefaultStep);"));
	const FGeneratedCode Code = WriteGeneratedCode(M, VarnockSettings, "Test.h", "Test");
	EXPECT_GE(FindLine(Code.Source,
				  "struct Parms_Play { FString Name; bool bSkip = true; float Rate = 1.0f; int32 Count = -2; FString Tag = TEXT(\"a b\"); UObject* Who = nullptr; };"),
		0) << Code.Source;
	// Anything else might name what only the class sees: left to value initialisation.
	EXPECT_GE(FindLine(Code.Source, "struct Parms_Move { FVector To; float Step; };"), 0) << Code.Source;
}

} // namespace
