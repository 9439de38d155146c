/*
 * Turns the parsed model of one reflected header into the text of two files: a header of body
 * macros and a source file that registers the types at run time. WriteGeneratedCode hands the
 * model to FWriter, whose Run writes the header first and then the source. The free functions at
 * the top translate specifiers into flag expressions and declarations into parameter lists. Names
 * are the link between the parts: accessors, parameter blocks and event bodies refer to one
 * another by strings built the same way in several methods, so a changed prefix must be changed
 * everywhere.
 */
#include "CodeWriter.h"

#include <algorithm>
#include <cctype>
#include <vector>

namespace HeaderTool
{

namespace
{

// Makes a C++ string literal of the text. Quotes and backslashes must be escaped or the generated
// source would not compile or would change meaning: the default TEXT("x") is written as
// "TEXT(\"x\")".
std::string Quote(std::string_view S)
{
	std::string Out = "\"";
	for (const char C : S)
	{
		switch (C)
		{
		case '"': Out += "\\\""; break;
		case '\\': Out += "\\\\"; break;
		case '\n': Out += "\\n"; break;
		case '\t': Out += "\\t"; break;
		default: Out += C; break;
		}
	}
	return Out + "\"";
}

// "A | B | C" wrapped in its enum type, or the enum's zero value.
std::string Flags(std::string_view EnumType, const std::vector<std::string>& Names, std::string_view None)
{
	// With no names the result is the enum's zero value in its wrapper, such as
	// EPropertyFlags(CPF_None); with A and B it is EPropertyFlags(A | B). The wrapper turns the
	// or-ed value back into the enum type.
	std::string Joined;
	for (const std::string& N : Names)
	{
		Joined += (Joined.empty() ? "" : " | ") + N;
	}
	return std::string(EnumType) + "(" + (Joined.empty() ? std::string(None) : Joined) + ")";
}

// Keeps the first position of a name, so the output order depends on the order of the tests in the
// caller and the same input gives the same text.
void AddUnique(std::vector<std::string>& List, const std::string& Name)
{
	if (std::find(List.begin(), List.end(), Name) == List.end())
	{
		List.push_back(Name);
	}
}

// BlueprintPure=false, BindWidget="false"
bool IsFalse(const std::string* Value) { return Value != nullptr && EqualsNoCase(*Value, "false"); }

// Collects the flags of all matching specifiers rather than stopping at the first. A private
// property with EditAnywhere and BlueprintReadWrite becomes EPropertyFlags(CPF_Edit |
// CPF_BlueprintVisible | CPF_NativeAccessSpecifierPrivate).
std::string PropertyFlags(const FPropertyDecl& P)
{
	const FSpecifiers& S = P.Specs;
	std::vector<std::string> F;
	// Goes through AddUnique because several specifiers share a flag: Instanced and Export both
	// bring CPF_ExportObject, which should be written once.
	auto Set = [&](std::initializer_list<const char*> Names) {
		for (const char* N : Names)
		{
			AddUnique(F, N);
		}
	};
	if (S.Has("EditAnywhere")) Set({"CPF_Edit"});
	if (S.Has("EditDefaultsOnly")) Set({"CPF_Edit", "CPF_DisableEditOnInstance"});
	if (S.Has("EditInstanceOnly")) Set({"CPF_Edit", "CPF_DisableEditOnTemplate"});
	if (S.Has("VisibleAnywhere") || S.Has("VisibleDefaultsOnly") || S.Has("VisibleInstanceOnly")) Set({"CPF_Edit", "CPF_EditConst"});
	if (S.Has("BlueprintReadOnly")) Set({"CPF_BlueprintVisible", "CPF_BlueprintReadOnly"});
	if (S.Has("BlueprintReadWrite")) Set({"CPF_BlueprintVisible"});
	if (S.Has("BlueprintAssignable")) Set({"CPF_BlueprintAssignable"});
	if (S.Has("BlueprintCallable")) Set({"CPF_BlueprintCallable"});
	if (S.Has("BlueprintAuthorityOnly")) Set({"CPF_BlueprintAuthorityOnly"});
	if (S.Has("Transient")) Set({"CPF_Transient"});
	if (S.Has("DuplicateTransient")) Set({"CPF_DuplicateTransient"});
	if (S.Has("Config")) Set({"CPF_Config"});
	if (S.Has("GlobalConfig")) Set({"CPF_GlobalConfig", "CPF_Config"});
	if (S.Has("Instanced")) Set({"CPF_InstancedReference", "CPF_ExportObject"});
	if (S.Has("Export")) Set({"CPF_ExportObject"});
	if (S.Has("SaveGame")) Set({"CPF_SaveGame"});
	if (S.Has("EditFixedSize")) Set({"CPF_EditFixedSize"});
	if (S.Has("NoClear")) Set({"CPF_NoClear"});
	if (S.Has("AdvancedDisplay") || S.HasMeta("AdvancedDisplay")) Set({"CPF_AdvancedDisplay"});
	// A widget child bound by name; meta=(BindWidget, OptionalWidget=true) is the optional form.
	const std::string* OptionalWidget = S.FindMeta("OptionalWidget");
	// Any value of OptionalWidget other than false makes the binding optional.
	const bool bOptionalWidget = S.HasMeta("BindWidgetOptional") || (OptionalWidget != nullptr && !IsFalse(OptionalWidget));
	// BindWidget=false switches this binding off, whatever OptionalWidget says. If
	// BindWidgetOptional is present too, both lines set the same flag and it still appears once.
	if (S.HasMeta("BindWidget") && !IsFalse(S.FindMeta("BindWidget"))) Set({bOptionalWidget ? "CPF_BindWidgetOptional" : "CPF_BindWidget"});
	if (S.HasMeta("BindWidgetOptional")) Set({"CPF_BindWidgetOptional"});
	switch (P.Access)
	{
	case EAccess::Public: Set({"CPF_NativeAccessSpecifierPublic"}); break;
	case EAccess::Protected: Set({"CPF_NativeAccessSpecifierProtected"}); break;
	case EAccess::Private: Set({"CPF_NativeAccessSpecifierPrivate"}); break;
	}
	return Flags("EPropertyFlags", F, "CPF_None");
}

// A return value gets just the two flags that mark it as one; the out, const and reference tests
// apply to real parameters.
std::string ParamFlags(const FParamDecl& P, bool bReturn)
{
	std::vector<std::string> F{"CPF_Parm"};
	if (bReturn)
	{
		F.push_back("CPF_ReturnParm");
	}
	else
	{
		if (P.bOut) F.push_back("CPF_OutParm");
		if (P.bConst) F.push_back("CPF_ConstParm");
		// A const reference such as const FString& is marked as a reference here. A reference that
		// is not const gets this flag only through bRefSpec.
		if (P.bRefSpec || (P.bReference && P.bConst)) F.push_back("CPF_ReferenceParm");
	}
	return Flags("EPropertyFlags", F, "CPF_None");
}

std::string FunctionFlags(const FFunctionDecl& Fn)
{
	const FSpecifiers& S = Fn.Specs;
	std::vector<std::string> F;
	// IsFalse answers false for a null pointer, so a missing specifier has to be ruled out by Has
	// first. BlueprintPure=false counts as not pure, and then only BlueprintCallable can make the
	// function callable.
	const bool bPure = S.Has("BlueprintPure") && !IsFalse(S.Find("BlueprintPure"));
	// Must agree with WriteFunctionRegistration, which passes a null body for the same functions
	// that go without FUNC_Native here.
	if (!Fn.IsImplementableEvent()) F.push_back("FUNC_Native");
	if (Fn.IsEvent()) F.insert(F.end(), {"FUNC_Event", "FUNC_BlueprintEvent"});
	// Pure implies callable. A public const BlueprintPure function that is no event and has no out
	// parameters gives FUNC_Native | FUNC_BlueprintCallable | FUNC_BlueprintPure | FUNC_Const |
	// FUNC_Public.
	if (S.Has("BlueprintCallable") || bPure) F.push_back("FUNC_BlueprintCallable");
	if (bPure) F.push_back("FUNC_BlueprintPure");
	if (S.Has("Exec")) F.push_back("FUNC_Exec");
	if (S.Has("BlueprintAuthorityOnly")) F.push_back("FUNC_BlueprintAuthorityOnly");
	if (Fn.bStatic) F.push_back("FUNC_Static");
	if (Fn.bConst) F.push_back("FUNC_Const");
	if (Fn.HasOutParams()) F.push_back("FUNC_HasOutParms");
	F.push_back(Fn.Access == EAccess::Public ? "FUNC_Public" : Fn.Access == EAccess::Protected ? "FUNC_Protected" : "FUNC_Private");
	return Flags("EFunctionFlags", F, "FUNC_None");
}

std::string ClassFlags(const FClassDecl& C)
{
	const FSpecifiers& S = C.Specs;
	std::vector<std::string> F{"CLASS_Native"};
	// An interface counts as abstract even without the specifier, and the next line marks it as an
	// interface as well.
	if (S.Has("Abstract") || C.Kind == EClassKind::Interface) F.push_back("CLASS_Abstract");
	if (C.Kind == EClassKind::Interface) F.push_back("CLASS_Interface");
	if (S.Has("config")) F.push_back("CLASS_Config");
	if (S.Has("DefaultConfig")) F.push_back("CLASS_DefaultConfig");
	if (S.Has("Transient")) F.push_back("CLASS_Transient");
	if (S.Has("NotPlaceable")) F.push_back("CLASS_NotPlaceable");
	if (S.Has("MinimalAPI")) F.push_back("CLASS_MinimalAPI");
	if (S.Has("Const")) F.push_back("CLASS_Const");
	return Flags("EClassFlags", F, "CLASS_None");
}

// "int32 A, const FString& B = TEXT(\"x\")"
std::string ParamList(const std::vector<FParamDecl>& Params, bool bDefaults)
{
	// Defaults are wanted for declarations in the generated header and left out for definitions in
	// the source file, since C++ does not allow a default argument to be given again.
	std::string Out;
	for (const FParamDecl& P : Params)
	{
		Out += (Out.empty() ? "" : ", ") + P.Type + " " + P.Name;
		if (bDefaults && !P.Default.empty())
		{
			Out += " = " + P.Default;
		}
	}
	return Out;
}

// "Parms.A, Parms.B" or "A, B"
std::string ArgList(const std::vector<FParamDecl>& Params, std::string_view Prefix)
{
	// The prefix goes in front of each name: the native call reads from the parameter block with
	// "Parms.", while the direct call in WriteExecute passes its own parameters with an empty
	// prefix.
	std::string Out;
	for (const FParamDecl& P : Params)
	{
		Out += (Out.empty() ? "" : ", ") + std::string(Prefix) + P.Name;
	}
	return Out;
}

// The members of a parameter block: decayed parameter types, the return value last.
// A default argument that means the same anywhere: a number, true, false, nullptr or a TEXT("...")
// literal. Other defaults may name things only the declaring class sees.
bool IsLiteralDefault(const std::string& Default)
{
	if (Default == "true" || Default == "false" || Default == "nullptr")
	{
		return true;
	}
	// TEXT("") is the shortest match, with 8 characters. The opening part takes 6, so the search
	// for the next quote starts at index 6.
	if (Default.size() >= 8 && Default.rfind("TEXT(\"", 0) == 0 && Default.compare(Default.size() - 2, 2, "\")") == 0)
	{
		// The next quote must be the closing one. For TEXT("x") it is found at 7, which is 9 - 2.
		// A literal with an escaped quote inside, or two literals joined by an operator, stops
		// earlier and is refused.
		return Default.find('"', 6) == Default.size() - 2;
	}
	// A sign is allowed in front and an f or F at the very end, so -1.5f passes. 1e5 and 0x10 are
	// refused because of their letters.
	size_t I = (!Default.empty() && (Default[0] == '-' || Default[0] == '+')) ? 1 : 0;
	bool bDigit = false;
	for (; I < Default.size(); ++I)
	{
		const char C = Default[I];
		if (std::isdigit(static_cast<unsigned char>(C)))
		{
			bDigit = true;
		}
		else if (C != '.' && !(I + 1 == Default.size() && (C == 'f' || C == 'F')))
		{
			return false;
		}
	}
	// A lone sign, a lone point, an f or an empty default gets through the loop but holds no
	// digit, so it is no number.
	return bDigit;
}

// The parameter block's members. A parameter with a literal default starts with it, so a call
// that gives fewer arguments (a console line) leaves the rest at their defaults.
std::string ParmsMembers(const std::vector<FParamDecl>& Params, const FParamDecl& Return, bool bHasReturn)
{
	// Each member ends in "; ", so callers close the struct straight after it. An int32 Count with
	// default 3 and a bool result give "int32 Count = 3; bool ReturnValue; ". A default that is
	// not a literal is dropped here, and the member starts from the empty braces the block is
	// created with.
	std::string Out;
	for (const FParamDecl& P : Params)
	{
		Out += P.DecayedType + " " + P.Name + (IsLiteralDefault(P.Default) ? " = " + P.Default : std::string()) + "; ";
	}
	if (bHasReturn)
	{
		Out += Return.DecayedType + " ReturnValue; ";
	}
	return Out;
}

// Base class names without access keywords may still be qualified ("Game::IDamageable").
std::string LastSegment(const std::string& Name)
{
	// "Game::IDamageable" gives "IDamageable"; a name without colons comes back whole.
	const size_t Colons = Name.rfind("::");
	return Colons == std::string::npos ? Name : Name.substr(Colons + 2);
}

bool IsInterfaceClassName(const std::string& Name)
{
	const std::string Last = LastSegment(Name);
	return Last.size() > 1 && Last[0] == 'I' && std::isupper(static_cast<unsigned char>(Last[1])) && Last != "IInterface" &&
	       Name.find('<') == std::string::npos;
}

std::string InterfaceUClass(const std::string& IName)
{
	return IName.substr(0, IName.size() - LastSegment(IName).size()) + "U" + LastSegment(IName).substr(1);
}

// Writes both outputs for one header and serves a single Run, as WriteSource moves the collected
// text out at the end. The W methods for the header append to the string they are given; those for
// the source go through L into Cpp.
class FWriter
{
public:
	FWriter(const FHeaderModel& InModel, const FWriterSettings& InSettings, std::string_view InHeaderPath, std::string_view InBaseName)
		: Model(InModel), Settings(InSettings), HeaderPath(InHeaderPath), FileId(MakeFileId(InSettings.Module, InBaseName))
	{
	}

	FGeneratedCode Run()
	{
		FGeneratedCode Out;
		WriteHeader(Out.Header);
		WriteSource(Out.Source);
		return Out;
	}

private:
	// Held by reference, so the model and the settings must outlive the writer. The path and the
	// file id are copies.
	const FHeaderModel& Model;
	const FWriterSettings& Settings;
	std::string HeaderPath;
	std::string FileId;
	std::string Cpp; // the .gen.cpp being written

	void L(const std::string& Line = std::string())
	{
		Cpp += Line;
		Cpp += '\n';
	}

	// ---- Foo.generated.h -------------------------------------------------------------------

	void WriteHeader(std::string& H) const
	{
		H += "#pragma once\n";
		H += "#include \"UObject/ObjectMacros.h\"\n";
		H += "#include \"UObject/ScriptDelegates.h\"\n";
		H += "\n// Reflection bodies for " + Quote(HeaderPath) + ", written by the header tool.\n";
		H += "class UClass;\nclass UScriptStruct;\nclass UObject;\n\n";
		// The macro may still be set from another generated header included earlier. Undefining it
		// first lets each header put its own id in place for the bodies that follow.
		H += "#undef CURRENT_FILE_ID\n";
		H += "#define CURRENT_FILE_ID " + FileId + "\n\n";
		for (const FClassDecl& C : Model.Classes)
		{
			std::vector<std::string> Body{"public:"};
			if (C.Kind == EClassKind::Struct)
			{
				// A struct may have no base and then gets no Super. For classes and interfaces
				// SuperName is followed without a test below, so the model must supply a base for
				// them.
				if (const std::string* Super = C.SuperName())
				{
					Body.push_back("\tusing Super = " + *Super + ";");
				}
				Body.push_back("\tstatic UScriptStruct* StaticStruct();");
				// The accessors and the decltype expressions in the source file name members
				// directly. Friendship lets them do so for private and protected ones.
				Body.push_back("\tfriend struct Z_Construct_UScriptStruct_" + C.Name + "_Statics;");
			}
			else
			{
				Body.push_back("\tusing Super = " + *C.SuperName() + ";");
				Body.push_back("\tusing ThisClass = " + C.Name + ";");
				Body.push_back("\tstatic UClass* StaticClass();");
				Body.push_back("\tfriend struct Z_Construct_UClass_" + C.Name + "_Statics;");
			}
			// The body opens with "public:", so the access in force at the macro has to be
			// restored, or the members declared after it would change access.
			Body.push_back(std::string(AccessKeyword(C.GeneratedBodyAccess)) + ":");
			WriteBodyMacro(H, C.GeneratedBodyLine, Body);

			if (C.Kind == EClassKind::Interface)
			{
				// An interface is a pair of classes, each with its own body macro. This one goes
				// into the native class and declares an Execute_ function for each event;
				// WriteExecute defines them.
				std::vector<std::string> Native{"public:", "\tusing UClassType = " + C.Name + ";", "\tusing ThisClass = " + C.NativeName + ";",
				                                "\tfriend struct Z_Construct_UClass_" + C.Name + "_Statics;"};
				for (const FFunctionDecl& F : C.Functions)
				{
					if (F.IsEvent())
					{
						Native.push_back("\tstatic " + F.Return.Type + " Execute_" + F.Name + "(" + ExecuteParams(F, true) + ");");
					}
				}
				Native.push_back(std::string(AccessKeyword(C.NativeGeneratedBodyAccess)) + ":");
				WriteBodyMacro(H, C.NativeGeneratedBodyLine, Native);
			}
		}
	}

	void WriteBodyMacro(std::string& H, int Line, const std::vector<std::string>& Body) const
	{
		// The name joins the file id and the line of the body, as in
		// FID_Game_Foo_12_GENERATED_BODY, so several types in one header do not clash. Moving the
		// body to another line therefore calls for writing the header again.
		H += "#define " + FileId + "_" + std::to_string(Line) + "_GENERATED_BODY";
		for (const std::string& B : Body)
		{
			// The continuation mark goes before each line instead of after it, so the last line
			// has none and the macro ends there.
			H += " \\\n" + B;
		}
		H += "\n\n";
	}

	static std::string ExecuteParams(const FFunctionDecl& F, bool bDefaults)
	{
		// The object comes first and is const for a const event: a const event with one float
		// gives "const UObject* O, float Damage". Without parameters no comma is added.
		const std::string Rest = ParamList(F.Params, bDefaults);
		return std::string(F.bConst ? "const UObject* O" : "UObject* O") + (Rest.empty() ? "" : ", " + Rest);
	}

	// ---- Foo.gen.cpp -----------------------------------------------------------------------

	void WriteSource(std::string& Out)
	{
		L("#include \"UObject/GeneratedCppIncludes.h\"");
		L("#include \"" + HeaderPath + "\"");
		// The other headers of the module follow, so the generated code also sees types this
		// header merely forward-declares. Its own path is skipped as it is already included above.
		for (const std::string& Other : Settings.ModuleHeaders)
		{
			if (Other != HeaderPath)
			{
				L("#include \"" + Other + "\"");
			}
		}
		L();
		L("// Reflection data for " + Quote(HeaderPath) + ", written by the header tool.");
		L();
		// Delegate signatures and enums first: properties and parameters of the classes below
		// may name them.
		for (const FDelegateDecl& D : Model.Delegates)
		{
			WriteDelegate(D);
		}
		for (const FEnumDecl& E : Model.Enums)
		{
			WriteEnum(E);
		}
		for (const FClassDecl& C : Model.Classes)
		{
			if (C.Kind == EClassKind::Struct)
			{
				WriteStruct(C);
			}
			else
			{
				WriteClass(C);
			}
		}
		// Cpp is left without usable content after the move.
		Out = std::move(Cpp);
	}

	void WritePropertyAccessors(const std::string& Owner, const std::vector<FPropertyDecl>& Properties)
	{
		for (const FPropertyDecl& P : Properties)
		{
			// A bit-field has no address, so it gets a getter and a setter that pass a bool. Other
			// properties get one function returning the member's address.
			if (P.bBitfield)
			{
				L("\tstatic bool Get_" + P.Name + "(const void* C) { return static_cast<const " + Owner + "*>(C)->" + P.Name + "; }");
				L("\tstatic void Set_" + P.Name + "(void* C, bool V) { static_cast<" + Owner + "*>(C)->" + P.Name + " = V; }");
			}
			else
			{
				L("\tstatic void* Acc_" + P.Name + "(void* C) { return &static_cast<" + Owner + "*>(C)->" + P.Name + "; }");
			}
		}
	}

	// Target is the name of Fill's parameter, S or C. Since Fill sits in the same struct as the
	// accessors, they can be named without a qualifier. The choice between the two forms must
	// match WritePropertyAccessors, or the code would name functions that were not written.
	void WritePropertyRegistration(const std::string& Owner, const std::string& Target, const std::vector<FPropertyDecl>& Properties)
	{
		for (const FPropertyDecl& P : Properties)
		{
			if (P.bBitfield)
			{
				L("\t\t" + Target + "->AddProperty(MakeBitfieldBoolProperty(" + Quote(P.Name) + ", " + PropertyFlags(P) + ", &Get_" + P.Name + ", &Set_" + P.Name + "));");
			}
			else
			{
				L("\t\t" + Target + "->AddProperty(MakeProperty<decltype(" + Owner + "::" + P.Name + ")>(" + Quote(P.Name) + ", " + PropertyFlags(P) + ", &Acc_" + P.Name + "));");
			}
			// Metadata is attached by property name, so it follows the line that adds the
			// property.
			for (const FSpecifier& M : P.Specs.Meta)
			{
				L("\t\tSetPropertyMetaData(" + Target + ", " + Quote(P.Name) + ", " + Quote(M.Key) + ", " + Quote(M.Value) + ");");
			}
		}
	}

	void WriteStruct(const FClassDecl& S)
	{
		const std::string Statics = "Z_Construct_UScriptStruct_" + S.Name + "_Statics";
		L("struct " + Statics);
		L("{");
		WritePropertyAccessors(S.Name, S.Properties);
		L("\tstatic void Fill(UScriptStruct* S)");
		L("\t{");
		if (S.Properties.empty())
		{
			// Keeps the compiler from warning of an unused parameter when there is nothing to
			// register.
			L("\t\t(void)S;");
		}
		WritePropertyRegistration(S.Name, "S", S.Properties);
		L("\t}");
		L("};");
		L();
		L("UScriptStruct* " + S.Name + "::StaticStruct()");
		L("{");
		// The pointer is set before Fill runs. If filling in the properties leads back to
		// StaticStruct, that call returns the struct under construction instead of building a
		// second one.
		L("\tstatic UScriptStruct* Struct = nullptr;");
		L("\tif (Struct == nullptr)");
		L("\t{");
		// The base is built as an argument of the new struct, so it exists before the derived one
		// does.
		const std::string Super = S.SuperName() ? *S.SuperName() + "::StaticStruct()" : "nullptr";
		L("\t\tStruct = NewNativeStruct<" + S.Name + ">(" + Quote(RegisteredName(S.Name)) + ", " + Quote(Settings.Package) + ", " + Super + ");");
		L("\t\t" + Statics + "::Fill(Struct);");
		L("\t\tFinishNativeStruct(Struct);");
		L("\t}");
		L("\treturn Struct;");
		L("}");
		// Hands over the function's address and does not call it here.
		L("static FRegisterCompiledInType Z_Register_" + S.Name + "(&" + S.Name + "::StaticStruct);");
		L();
	}

	void WriteClass(const FClassDecl& C)
	{
		const bool bInterface = C.Kind == EClassKind::Interface;
		const std::string Statics = "Z_Construct_UClass_" + C.Name + "_Statics";
		L("struct " + Statics);
		L("{");
		WritePropertyAccessors(C.Name, C.Properties);
		// The parameter blocks and Exec_ functions come before Fill, in the same struct, and
		// WriteFunctionRegistration refers to them by name.
		for (const FFunctionDecl& F : C.Functions)
		{
			WriteFunctionStatics(C, F);
		}
		L("\tstatic void Fill(UClass* C)");
		L("\t{");
		std::vector<std::string> Interfaces;
		// Starts at 1 because the first base is the superclass. For a class deriving from AActor
		// and IDamageable, only IDamageable is looked at.
		for (size_t I = 1; I < C.Bases.size(); ++I)
		{
			if (IsInterfaceClassName(C.Bases[I]))
			{
				Interfaces.push_back(C.Bases[I]);
			}
		}
		if (C.Properties.empty() && C.Functions.empty() && Interfaces.empty())
		{
			L("\t\t(void)C;");
		}
		WritePropertyRegistration(C.Name, "C", C.Properties);
		for (const FFunctionDecl& F : C.Functions)
		{
			WriteFunctionRegistration(F);
		}
		for (const std::string& I : Interfaces)
		{
			// The cast goes through the class itself: UObject and the interface are unrelated
			// types, and only the full class tells the compiler how far the interface part lies
			// from the start of the object.
			L("\t\tAddInterface(C, " + InterfaceUClass(I) + "::StaticClass(), [](UObject* O) -> void* { return static_cast<" + I + "*>(static_cast<" + C.Name + "*>(O)); });");
		}
		L("\t}");
		L("};");
		L();
		const std::string* Config = C.Specs.Find("config");
		L("UClass* " + C.Name + "::StaticClass()");
		L("{");
		// Same scheme as in WriteStruct: the pointer is stored before Fill, so a call back into
		// StaticClass meanwhile gets this class.
		L("\tstatic UClass* Class = nullptr;");
		L("\tif (Class == nullptr)");
		L("\t{");
		L("\t\tClass = NewNativeClass<" + C.Name + ">(" + Quote(RegisteredName(C.Name)) + ", " + Quote(Settings.Package) + ", " + *C.SuperName() +
		  "::StaticClass(), " + ClassFlags(C) + ", " + Quote(Config ? *Config : "") + ");");
		L("\t\t" + Statics + "::Fill(Class);");
		L("\t\tFinishNativeClass(Class);");
		L("\t}");
		L("\treturn Class;");
		L("}");
		L("static FRegisterCompiledInType Z_Register_" + C.Name + "(&" + C.Name + "::StaticClass);");
		L();
		// Event bodies come after the Statics struct because they create its parameter blocks,
		// which must be complete by then. Functions that are no events have their body in the
		// user's own code.
		for (const FFunctionDecl& F : C.Functions)
		{
			if (!F.IsEvent())
			{
				continue;
			}
			if (bInterface)
			{
				WriteExecute(C, F);
				WriteInterfaceEventStub(C, F);
			}
			else
			{
				WriteEventStub(C, F);
			}
		}
	}

	void WriteFunctionStatics(const FClassDecl& C, const FFunctionDecl& F)
	{
		const std::string Parms = "Parms_" + F.Name;
		// Parameters and the result are packed into one struct, so a call can be passed on as a
		// single untyped pointer. Init builds the block in memory the caller supplies and Destroy
		// runs its destructor without freeing that memory.
		if (F.HasParms())
		{
			L("\tstruct " + Parms + " { " + ParmsMembers(F.Params, F.Return, F.HasReturn()) + "};");
			for (const FParamDecl& P : F.Params)
			{
				L("\tstatic void* Acc_" + F.Name + "_" + P.Name + "(void* P) { return &static_cast<" + Parms + "*>(P)->" + P.Name + "; }");
			}
			if (F.HasReturn())
			{
				L("\tstatic void* Acc_" + F.Name + "_ReturnValue(void* P) { return &static_cast<" + Parms + "*>(P)->ReturnValue; }");
			}
			L("\tstatic void Init_" + F.Name + "(void* P) { new (P) " + Parms + "{}; }");
			L("\tstatic void Destroy_" + F.Name + "(void* P) { static_cast<" + Parms + "*>(P)->~" + Parms + "(); }");
		}
		if (F.IsImplementableEvent())
		{
			return; // no native body: a blueprint or a run-time body implements it
		}
		const bool bInterface = C.Kind == EClassKind::Interface;
		const std::string Native = bInterface ? C.NativeName : C.Name;
		// A native event must call its _Implementation. Calling the plain name would enter the
		// body written by WriteEventStub, which runs the reflected function again, and so on
		// without end.
		const std::string Called = F.Name + (F.IsNativeEvent() ? "_Implementation" : "") + "(" + ArgList(F.Params, "Parms.") + ")";
		const std::string Assign = F.HasReturn() ? "Parms.ReturnValue = " : "";
		// The context is left unnamed for a static function, and so is the block when there are no
		// parameters, to avoid unused parameter warnings.
		const bool bUsesCtx = !F.bStatic;
		L("\tstatic void Exec_" + F.Name + "(UObject*" + (bUsesCtx ? " Ctx" : "") + ", void*" + (F.HasParms() ? " P" : "") + ")");
		L("\t{");
		if (F.HasParms())
		{
			L("\t\tauto& Parms = *static_cast<" + Parms + "*>(P);");
		}
		if (F.bStatic)
		{
			L("\t\t" + Assign + Native + "::" + Called + ";");
		}
		else if (bInterface)
		{
			// The interface part is asked for at run time. If the object gives none, the call is
			// skipped and ReturnValue keeps what it held before.
			L("\t\tif (" + Native + "* I = static_cast<" + Native + "*>(Ctx->GetNativeInterfaceAddress(" + C.Name + "::StaticClass())))");
			L("\t\t{");
			L("\t\t\t" + Assign + "I->" + Called + ";");
			L("\t\t}");
		}
		else
		{
			L("\t\t" + Assign + "static_cast<" + Native + "*>(Ctx)->" + Called + ";");
		}
		L("\t}");
	}

	void WriteFunctionRegistration(const FFunctionDecl& F)
	{
		const std::string Parms = "Parms_" + F.Name;
		// WriteFunctionStatics writes no Exec_ function for an implementable event, so naming one
		// here would not compile.
		const std::string Exec = F.IsImplementableEvent() ? "nullptr" : "&Exec_" + F.Name;
		const std::string Head = "NewNativeFunction(C, " + Quote(F.Name) + ", " + FunctionFlags(F) + ", " + Exec + ", ";
		if (!F.HasParms())
		{
			// No block is needed: size 0, alignment 1, and nothing to create or destroy.
			L("\t\t" + Head + "0, 1, nullptr, nullptr);");
			return;
		}
		// The braces give each function its own scope, so the local F can be declared again for
		// the next one.
		L("\t\t{");
		L("\t\t\tUFunction* F = " + Head + "sizeof(" + Parms + "), alignof(" + Parms + "), &Init_" + F.Name + ", &Destroy_" + F.Name + ");");
		// Parameters are added in declaration order and the return value last, the same order as
		// the members of the block.
		for (const FParamDecl& P : F.Params)
		{
			L("\t\t\tF->AddProperty(MakeProperty<decltype(" + Parms + "::" + P.Name + ")>(" + Quote(P.Name) + ", " + ParamFlags(P, false) + ", &Acc_" + F.Name + "_" + P.Name + "));");
			// The text is kept for any default, even one that ParmsMembers leaves out of the block
			// for not being a literal.
			if (!P.Default.empty())
			{
				// The console reads the default as text when a call leaves the argument out.
				L("\t\t\tSetPropertyMetaData(F, " + Quote(P.Name) + ", \"CPP_Default\", " + Quote(P.Default) + ");");
			}
		}
		if (F.HasReturn())
		{
			L("\t\t\tF->AddProperty(MakeProperty<decltype(" + Parms + "::ReturnValue)>(\"ReturnValue\", " + ParamFlags(F.Return, true) + ", &Acc_" + F.Name + "_ReturnValue));");
		}
		L("\t\t}");
	}

	// Returns Value from a function whose return type may be a reference: a reference result
	// is kept in a static so that it outlives the parameter block.
	void WriteReturn(const FParamDecl& Return, const std::string& Value, const std::string& Indent)
	{
		// A result of type const FString& is copied into a static FString. Each generated function
		// has its own, and its next call assigns over it, so a caller that needs the value for
		// longer must copy it.
		if (Return.bReference)
		{
			L(Indent + "static " + Return.DecayedType + " Result{};");
			L(Indent + "Result = " + Value + ";");
			L(Indent + "return Result;");
		}
		else
		{
			L(Indent + "return " + Value + ";");
		}
	}

	void WriteReturnDefault(const FParamDecl& Return, const std::string& Indent)
	{
		// A reference cannot be returned to a temporary made from empty braces, so a static
		// default object stands behind it.
		if (Return.bReference)
		{
			L(Indent + "static " + Return.DecayedType + " Default{};");
			L(Indent + "return Default;");
		}
		else
		{
			L(Indent + "return {};");
		}
	}

	// The event's body in a class: runs the reflected function through the object.
	void WriteEventStub(const FClassDecl& C, const FFunctionDecl& F)
	{
		// The block type lives in the Statics struct, hence the long name. The generated body
		// copies the arguments in, runs the event, copies the out parameters back and returns the
		// result, in that order.
		const std::string Parms = "Z_Construct_UClass_" + C.Name + "_Statics::Parms_" + F.Name;
		L(F.Return.Type + " " + C.Name + "::" + F.Name + "(" + ParamList(F.Params, false) + ")" + (F.bConst ? " const" : ""));
		L("{");
		L("\tstatic const FName NAME_" + F.Name + "(" + Quote(F.Name) + ");");
		if (F.HasParms())
		{
			L("\t" + Parms + " Parms{};");
			for (const FParamDecl& P : F.Params)
			{
				L("\tParms." + P.Name + " = " + P.Name + ";");
			}
		}
		// The cast is written for each event but only matters in a const one, where this points to
		// a const object.
		L("\tconst_cast<" + C.Name + "*>(this)->ProcessEvent(FindFunctionChecked(NAME_" + F.Name + "), " + (F.HasParms() ? "&Parms" : "nullptr") + ");");
		for (const FParamDecl& P : F.Params)
		{
			// The event worked on the copy in the block, so without this step the caller's
			// variables would not change.
			if (P.bOut)
			{
				L("\t" + P.Name + " = Parms." + P.Name + ";");
			}
		}
		if (F.HasReturn())
		{
			WriteReturn(F.Return, "Parms.ReturnValue", "\t");
		}
		L("}");
		L();
	}

	// IFoo::Execute_Bar: runs the event on any object, through reflection when the object's
	// class has the function, else through its native interface part.
	void WriteExecute(const FClassDecl& C, const FFunctionDecl& F)
	{
		// A function found by name wins over the native one. The generated code tries the lookup
		// first and leaves the body from that branch, so the native fallback runs only when the
		// class has no such function.
		const std::string Parms = "Z_Construct_UClass_" + C.Name + "_Statics::Parms_" + F.Name;
		L(F.Return.Type + " " + C.NativeName + "::Execute_" + F.Name + "(" + ExecuteParams(F, false) + ")");
		L("{");
		L("\tcheck(O != nullptr);");
		L("\tstatic const FName NAME_" + F.Name + "(" + Quote(F.Name) + ");");
		// The event is run through a pointer that is not const, though a const event takes its
		// object as const.
		L("\tUObject* Obj = const_cast<UObject*>(O);");
		L("\tif (UFunction* Func = Obj->FindFunction(NAME_" + F.Name + "))");
		L("\t{");
		if (F.HasParms())
		{
			L("\t\t" + Parms + " Parms{};");
			for (const FParamDecl& P : F.Params)
			{
				L("\t\tParms." + P.Name + " = " + P.Name + ";");
			}
		}
		L("\t\tObj->ProcessEvent(Func, " + std::string(F.HasParms() ? "&Parms" : "nullptr") + ");");
		for (const FParamDecl& P : F.Params)
		{
			if (P.bOut)
			{
				L("\t\t" + P.Name + " = Parms." + P.Name + ";");
			}
		}
		if (F.HasReturn())
		{
			WriteReturn(F.Return, "Parms.ReturnValue", "\t\t");
		}
		else
		{
			// Needed for events without a result: without it, control would go on to the native
			// call and the event would run twice.
			L("\t\treturn;");
		}
		L("\t}");
		// An implementable event has no _Implementation to fall back on. If no function is found,
		// it does nothing or returns a default value.
		if (F.IsNativeEvent())
		{
			L("\tif (" + C.NativeName + "* Native = static_cast<" + C.NativeName + "*>(Obj->GetNativeInterfaceAddress(" + C.Name + "::StaticClass())))");
			L("\t{");
			L("\t\t" + std::string(F.HasReturn() ? "return " : "") + "Native->" + F.Name + "_Implementation(" + ArgList(F.Params, "") + ");");
			if (!F.HasReturn())
			{
				L("\t\treturn;");
			}
			L("\t}");
		}
		if (F.HasReturn())
		{
			// Reached when neither way could run the event, so that a function with a result still
			// returns something.
			WriteReturnDefault(F.Return, "\t");
		}
		L("}");
		L();
	}

	// Interface events run through Execute_: calling one on the native part directly is a bug.
	void WriteInterfaceEventStub(const FClassDecl& C, const FFunctionDecl& F)
	{
		// Only the types are listed: the body uses none of the parameters, and naming them would
		// bring warnings.
		std::string Types;
		for (const FParamDecl& P : F.Params)
		{
			Types += (Types.empty() ? "" : ", ") + P.Type;
		}
		L(F.Return.Type + " " + C.NativeName + "::" + F.Name + "(" + Types + ")" + (F.bConst ? " const" : ""));
		L("{");
		L("\tcheckNoEntry(); // call " + C.NativeName + "::Execute_" + F.Name + " instead");
		if (F.HasReturn())
		{
			// Keeps the function valid C++ for a compiler that cannot tell that checkNoEntry does
			// not return.
			WriteReturnDefault(F.Return, "\t");
		}
		L("}");
		L();
	}

	void WriteEnum(const FEnumDecl& E)
	{
		const std::string Construct = "Z_Construct_UEnum_" + E.Name;
		const char* Form = E.Form == EEnumForm::EnumClass ? "EEnumCppForm::EnumClass" : E.Form == EEnumForm::Namespaced ? "EEnumCppForm::Namespaced" : "EEnumCppForm::Regular";
		std::string Names;
		std::string Displays;
		// Both lists are filled in the same pass, so the display name at an index belongs to the
		// enumerator at that index. The cast to int64 is required because a scoped enum does not
		// convert to a number by itself.
		for (const FEnumeratorDecl& V : E.Enumerators)
		{
			Names += std::string(Names.empty() ? "" : ", ") + "{" + Quote(E.QualifiedName(V)) + ", static_cast<int64>(" + E.QualifiedName(V) + ")}";
			Displays += std::string(Displays.empty() ? "" : ", ") + Quote(V.DisplayName);
		}
		L("static UEnum* " + Construct + "()");
		L("{");
		L("\tstatic UEnum* Enum = nullptr;");
		L("\tif (Enum == nullptr)");
		L("\t{");
		// CppType supplies the template argument, while the plain name is what gets registered
		// along with the package and the form.
		L("\t\tEnum = NewNativeEnum<" + E.CppType() + ">(" + Quote(E.Name) + ", " + Quote(Settings.Package) + ", " + Form + ",");
		L("\t\t\t{ " + Names + " },");
		L("\t\t\t{ " + Displays + " });");
		L("\t}");
		L("\treturn Enum;");
		L("}");
		L("static FRegisterCompiledInType Z_Register_" + E.Name + "(&" + Construct + ");");
		L();
	}

	void WriteDelegate(const FDelegateDecl& D)
	{
		const std::string Construct = "Z_Construct_UDelegateFunction_" + D.Name;
		const std::string Statics = Construct + "_Statics";
		// A delegate without parameters or a result gets no Statics struct, so the branch at the
		// registration below must test the same condition.
		if (D.HasParms())
		{
			L("struct " + Statics);
			L("{");
			L("\tstruct Parms { " + ParmsMembers(D.Params, D.Return, D.HasReturn()) + "};");
			for (const FParamDecl& P : D.Params)
			{
				L("\tstatic void* Acc_" + P.Name + "(void* P) { return &static_cast<Parms*>(P)->" + P.Name + "; }");
			}
			if (D.HasReturn())
			{
				L("\tstatic void* Acc_ReturnValue(void* P) { return &static_cast<Parms*>(P)->ReturnValue; }");
			}
			L("\tstatic void Init(void* P) { new (P) Parms{}; }");
			L("\tstatic void Destroy(void* P) { static_cast<Parms*>(P)->~Parms(); }");
			L("};");
		}
		// FOnHit becomes OnHit__DelegateSignature. The length test keeps a name of just "F" from
		// being cut to nothing.
		const std::string Name = (D.Name.size() > 1 && D.Name[0] == 'F' ? D.Name.substr(1) : D.Name) + "__DelegateSignature";
		L("static UFunction* " + Construct + "()");
		L("{");
		L("\tstatic UFunction* F = nullptr;");
		L("\tif (F == nullptr)");
		L("\t{");
		const std::string Head = "\t\tF = NewDelegateSignature(" + Quote(Name) + ", " + Quote(Settings.Package) + ", " + (D.bMulticast ? "true" : "false") + ", ";
		if (D.HasParms())
		{
			L(Head + "sizeof(" + Statics + "::Parms), alignof(" + Statics + "::Parms), &" + Statics + "::Init, &" + Statics + "::Destroy);");
			for (const FParamDecl& P : D.Params)
			{
				L("\t\tF->AddProperty(MakeProperty<decltype(" + Statics + "::Parms::" + P.Name + ")>(" + Quote(P.Name) + ", " + ParamFlags(P, false) + ", &" + Statics + "::Acc_" + P.Name + "));");
			}
			if (D.HasReturn())
			{
				L("\t\tF->AddProperty(MakeProperty<decltype(" + Statics + "::Parms::ReturnValue)>(\"ReturnValue\", " + ParamFlags(D.Return, true) + ", &" + Statics + "::Acc_ReturnValue));");
			}
		}
		else
		{
			// The same empty block as for a function without parameters.
			L(Head + "0, 1, nullptr, nullptr);");
		}
		L("\t\tFinishDelegateSignature(F);");
		L("\t}");
		L("\treturn F;");
		L("}");
		L("static FRegisterCompiledInType Z_Register_" + D.Name + "(&" + Construct + ");");
		L();
	}
};

} // namespace

std::string MakeFileId(std::string_view Module, std::string_view BaseName)
{
	// Each character that cannot stand in a macro name becomes an underscore: module "Game" and
	// file "My-File" give FID_Game_My_File. The cast to unsigned char is needed as isalnum is
	// undefined for negative values.
	std::string Id = "FID_" + std::string(Module) + "_" + std::string(BaseName);
	for (char& C : Id)
	{
		if (!std::isalnum(static_cast<unsigned char>(C)) && C != '_')
		{
			C = '_';
		}
	}
	return Id;
}

std::string RegisteredName(std::string_view CppName)
{
	// Too short to hold a prefix and a name, and the next line reads the second character.
	if (CppName.size() < 2)
	{
		return std::string(CppName);
	}
	const unsigned char Next = static_cast<unsigned char>(CppName[1]);
	// A structure's F goes whatever follows it ("FwaveData" is "waveData"); a class's A or U only
	// before a capital, so that a class named without a prefix keeps its name.
	if ((CppName[0] == 'F' && std::isalpha(Next)) || ((CppName[0] == 'A' || CppName[0] == 'U') && std::isupper(Next)))
	{
		return std::string(CppName.substr(1));
	}
	// "AEnemy" has been cut to "Enemy" above, but "Actor" ends up here whole because its second
	// letter is small.
	return std::string(CppName);
}

FGeneratedCode WriteGeneratedCode(const FHeaderModel& Model, const FWriterSettings& Settings, std::string_view HeaderPath, std::string_view BaseName)
{
	// The writer lives for this one expression, so the references it holds stay valid while it
	// runs.
	return FWriter(Model, Settings, HeaderPath, BaseName).Run();
}

std::string WriteModuleInit(const FWriterSettings& Settings)
{
	// The module name becomes part of a variable name, so it is cleaned the way MakeFileId does
	// it: "My-Game" gives Z_Register_Package_My_Game. The package path is quoted as it is.
	std::string Id = Settings.Module;
	for (char& C : Id)
	{
		if (!std::isalnum(static_cast<unsigned char>(C)) && C != '_')
		{
			C = '_';
		}
	}
	return "#include \"UObject/GeneratedCppIncludes.h\"\n\n"
	       "// The module's package exists even when it declares no reflected types.\n"
	       "static FRegisterCompiledInPackage Z_Register_Package_" + Id + "(" + Quote(Settings.Package) + ");\n";
}

} // namespace HeaderTool
