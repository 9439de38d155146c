#include "Parser.h"

#include <algorithm>
#include <initializer_list>
#include <map>

namespace HeaderTool
{

namespace
{

bool StartsWith(std::string_view S, std::string_view Prefix) { return S.substr(0, Prefix.size()) == Prefix; }

bool IsOpener(const FToken& T) { return T.Kind == ETokenKind::Symbol && (T.Text == "(" || T.Text == "[" || T.Text == "{"); }
bool IsCloser(const FToken& T) { return T.Kind == ETokenKind::Symbol && (T.Text == ")" || T.Text == "]" || T.Text == "}"); }
char CloserOf(const FToken& T) { return T.Text == "(" ? ')' : T.Text == "[" ? ']' : '}'; }

bool IsOneOf(const FToken& T, std::initializer_list<std::string_view> List)
{
	return std::any_of(List.begin(), List.end(), [&](std::string_view S) { return T.Is(S); });
}

std::string Describe(const FToken& T) { return T.Kind == ETokenKind::End ? std::string("end of file") : "'" + T.Text + "'"; }

bool IsGeneratedBodyMacro(std::string_view S)
{
	return S == "GENERATED_BODY" || S == "GENERATED_UCLASS_BODY" || S == "GENERATED_USTRUCT_BODY" ||
	       S == "GENERATED_IINTERFACE_BODY" || S == "GENERATED_UINTERFACE_BODY";
}

bool IsReflectedTypeMarker(std::string_view S) { return S == "UCLASS" || S == "USTRUCT" || S == "UENUM" || S == "UINTERFACE"; }
bool IsDelegateMacro(std::string_view S) { return StartsWith(S, "DECLARE_DYNAMIC_"); }

// Words that can end a parameter's type but never be its name.
bool IsTypeKeyword(std::string_view S)
{
	static const std::string_view Words[] = {"void", "bool", "char", "short", "int", "long", "float", "double", "signed",
	                                         "unsigned", "auto", "const", "volatile", "class", "struct", "enum", "typename"};
	return std::find(std::begin(Words), std::end(Words), S) != std::end(Words);
}

std::string Unquote(const FToken& T)
{
	if (T.Kind != ETokenKind::String)
	{
		return T.Text;
	}
	const size_t Open = T.Text.find('"');
	std::string Out;
	for (size_t I = Open + 1; I + 1 < T.Text.size(); ++I)
	{
		char C = T.Text[I];
		if (C == '\\' && I + 2 < T.Text.size())
		{
			C = T.Text[++I];
			C = C == 'n' ? '\n' : C == 't' ? '\t' : C;
		}
		Out += C;
	}
	return Out;
}

// Specifier values: a lone string or TEXT("...") reads as its text, anything else as written.
std::string ValueText(const std::vector<FToken>& Toks)
{
	if (Toks.size() == 1 && Toks[0].Kind == ETokenKind::String)
	{
		return Unquote(Toks[0]);
	}
	if (Toks.size() == 4 && Toks[0].Is("TEXT") && Toks[1].Is("(") && Toks[2].Kind == ETokenKind::String && Toks[3].Is(")"))
	{
		return Unquote(Toks[2]);
	}
	return JoinTokens(Toks);
}

bool HasTopLevelPointer(const std::vector<FToken>& Toks)
{
	int Angle = 0;
	for (const FToken& T : Toks)
	{
		Angle += T.Is("<") ? 1 : T.Is(">") ? -1 : 0;
		if (Angle == 0 && T.Is("*"))
		{
			return true;
		}
	}
	return false;
}

// Fills the type fields of a parameter or return value from its type tokens.
void AnalyzeType(const std::vector<FToken>& TypeToks, FParamDecl& Out)
{
	Out.Type = JoinTokens(TypeToks);
	std::vector<FToken> Decayed = TypeToks;
	Out.bReference = !Decayed.empty() && Decayed.back().Is("&");
	while (!Decayed.empty() && Decayed.back().Is("&"))
	{
		Decayed.pop_back();
	}
	if (!Decayed.empty() && Decayed.back().Is("const"))
	{
		Out.bConst = true; // "FString const&", "AActor* const"
		Decayed.pop_back();
	}
	else if (!Decayed.empty() && Decayed.front().Is("const") && !HasTopLevelPointer(Decayed))
	{
		Out.bConst = true; // "const FString&", "const int32"; not "const AActor*"
		Decayed.erase(Decayed.begin());
	}
	Out.DecayedType = JoinTokens(Decayed);
	Out.bOut = (Out.bReference && !Out.bConst) || Out.bRefSpec;
}

// "Type Name" -> type tokens and name; false when the declaration has no name.
bool SplitDeclarator(const std::vector<FToken>& Decl, std::vector<FToken>& OutType, std::string& OutName)
{
	if (Decl.size() < 2 || !Decl.back().IsIdentifier() || IsTypeKeyword(Decl.back().Text) || Decl[Decl.size() - 2].Is("::"))
	{
		return false;
	}
	const bool bHasType = std::any_of(Decl.begin(), Decl.end() - 1, [](const FToken& T) {
		return T.IsIdentifier() ? !(T.Is("const") || T.Is("volatile") || T.Is("class") || T.Is("struct") || T.Is("enum") || T.Is("typename")) : T.Is(">");
	});
	if (!bHasType)
	{
		return false;
	}
	OutType.assign(Decl.begin(), Decl.end() - 1);
	OutName = Decl.back().Text;
	return true;
}

int ParamCountWord(std::string_view Word)
{
	static const std::string_view Words[] = {"Two", "Three", "Four", "Five", "Six", "Seven", "Eight", "Nine"};
	for (size_t I = 0; I < std::size(Words); ++I)
	{
		if (Word == Words[I])
		{
			return static_cast<int>(I) + 2;
		}
	}
	return -1;
}

// Works out an enumerator's value: literals, earlier enumerators and the usual integer operators.
class FEnumValueEvaluator
{
public:
	FEnumValueEvaluator(const std::vector<FToken>& InToks, const std::map<std::string, int64_t>& InKnown) : Toks(InToks), Known(InKnown) {}

	std::optional<int64_t> Evaluate()
	{
		std::optional<int64_t> V = Binary(0);
		return Pos == Toks.size() ? V : std::nullopt;
	}

private:
	const std::vector<FToken>& Toks;
	const std::map<std::string, int64_t>& Known;
	size_t Pos = 0;

	bool Is(std::string_view S, size_t Ahead = 0) const { return Pos + Ahead < Toks.size() && Toks[Pos + Ahead].Is(S); }

	// Precedence climbing; level 0 is '|'.
	std::optional<int64_t> Binary(int Level)
	{
		static const std::vector<std::vector<std::string_view>> Levels = {{"|"}, {"^"}, {"&"}, {"<<", ">>"}, {"+", "-"}, {"*", "/", "%"}};
		if (Level == static_cast<int>(Levels.size()))
		{
			return Unary();
		}
		std::optional<int64_t> L = Binary(Level + 1);
		for (;;)
		{
			std::string_view Op;
			for (std::string_view Candidate : Levels[Level])
			{
				// Shifts arrive as two one-character tokens.
				if (Candidate.size() == 2 ? (Is(Candidate.substr(0, 1)) && Is(Candidate.substr(1, 1), 1)) : Is(Candidate))
				{
					Op = Candidate;
				}
			}
			if (Op.empty() || !L)
			{
				return L;
			}
			Pos += Op.size();
			const std::optional<int64_t> R = Binary(Level + 1);
			if (!R)
			{
				return std::nullopt;
			}
			const uint64_t A = static_cast<uint64_t>(*L);
			const uint64_t B = static_cast<uint64_t>(*R);
			if ((Op == "/" || Op == "%") && *R == 0)
			{
				return std::nullopt;
			}
			if ((Op == "<<" || Op == ">>") && (*R < 0 || *R > 63))
			{
				return std::nullopt;
			}
			L = Op == "|" ? static_cast<int64_t>(A | B)
			  : Op == "^" ? static_cast<int64_t>(A ^ B)
			  : Op == "&" ? static_cast<int64_t>(A & B)
			  : Op == "<<" ? static_cast<int64_t>(A << B)
			  : Op == ">>" ? (*L >> *R)
			  : Op == "+" ? static_cast<int64_t>(A + B)
			  : Op == "-" ? static_cast<int64_t>(A - B)
			  : Op == "*" ? static_cast<int64_t>(A * B)
			  : Op == "/" ? *L / *R
			              : *L % *R;
		}
	}

	std::optional<int64_t> Unary()
	{
		if (Pos >= Toks.size())
		{
			return std::nullopt;
		}
		const FToken& T = Toks[Pos];
		if (T.Is("-") || T.Is("+") || T.Is("~") || T.Is("!"))
		{
			++Pos;
			const std::optional<int64_t> V = Unary();
			if (!V)
			{
				return V;
			}
			return T.Is("-") ? static_cast<int64_t>(0 - static_cast<uint64_t>(*V)) : T.Is("~") ? ~*V : T.Is("!") ? int64_t(*V == 0) : *V;
		}
		if (T.Is("("))
		{
			++Pos;
			const std::optional<int64_t> V = Binary(0);
			if (!Is(")"))
			{
				return std::nullopt;
			}
			++Pos;
			return V;
		}
		if (T.Kind == ETokenKind::Number)
		{
			++Pos;
			return ParseInteger(T.Text);
		}
		if (T.IsIdentifier())
		{
			// "Prev", "EName::Prev"
			std::string Name = T.Text;
			++Pos;
			while (Is("::") && Pos + 1 < Toks.size() && Toks[Pos + 1].IsIdentifier())
			{
				Name = Toks[Pos + 1].Text;
				Pos += 2;
			}
			const auto It = Known.find(Name);
			return It == Known.end() ? std::nullopt : std::optional<int64_t>(It->second);
		}
		return std::nullopt;
	}

	static std::optional<int64_t> ParseInteger(std::string Text)
	{
		Text.erase(std::remove(Text.begin(), Text.end(), '\''), Text.end());
		int Base = 10;
		size_t Start = 0;
		if (Text.size() > 1 && Text[0] == '0' && (Text[1] == 'x' || Text[1] == 'X'))
		{
			Base = 16;
			Start = 2;
		}
		else if (Text.size() > 1 && Text[0] == '0' && (Text[1] == 'b' || Text[1] == 'B'))
		{
			Base = 2;
			Start = 2;
		}
		else if (Text.size() > 1 && Text[0] == '0')
		{
			Base = 8;
			Start = 1;
		}
		size_t End = Text.size();
		while (End > Start && (Text[End - 1] == 'u' || Text[End - 1] == 'U' || Text[End - 1] == 'l' || Text[End - 1] == 'L'))
		{
			--End;
		}
		if (End == Start)
		{
			return std::nullopt;
		}
		uint64_t Value = 0;
		for (size_t I = Start; I < End; ++I)
		{
			const char C = Text[I];
			const int Digit = (C >= '0' && C <= '9') ? C - '0' : (C >= 'a' && C <= 'f') ? C - 'a' + 10 : (C >= 'A' && C <= 'F') ? C - 'A' + 10 : 99;
			if (Digit >= Base || Value > (UINT64_MAX - static_cast<uint64_t>(Digit)) / static_cast<uint64_t>(Base))
			{
				return std::nullopt;
			}
			Value = Value * static_cast<uint64_t>(Base) + static_cast<uint64_t>(Digit);
		}
		return static_cast<int64_t>(Value);
	}
};

class FParser
{
public:
	FParser(FLexResult&& Lexed, std::string_view InBaseName) : Toks(std::move(Lexed.Tokens)), Includes(std::move(Lexed.Includes)), BaseName(InBaseName) {}

	FHeaderModel Run()
	{
		while (!AtEnd())
		{
			const FToken& T = Peek();
			if (T.Is("UCLASS"))
			{
				ParseReflectedType(EClassKind::Class);
			}
			else if (T.Is("UINTERFACE"))
			{
				ParseReflectedType(EClassKind::Interface);
			}
			else if (T.Is("USTRUCT"))
			{
				ParseReflectedType(EClassKind::Struct);
			}
			else if (T.Is("UENUM"))
			{
				ParseEnum();
			}
			else if (T.IsIdentifier() && IsDelegateMacro(T.Text))
			{
				ParseDelegate("");
			}
			else if (T.Is("class") && NativeInterfaceAhead() != nullptr)
			{
				ParseNativeInterface(*NativeInterfaceAhead());
			}
			else if (T.Is("UPROPERTY") || T.Is("UFUNCTION"))
			{
				throw FHeaderError(T.Line, T.Text + " outside the body of a UCLASS, UINTERFACE or USTRUCT");
			}
			else if (T.IsIdentifier() && IsGeneratedBodyMacro(T.Text))
			{
				throw FHeaderError(T.Line, T.Text + "() outside the body of a reflected type");
			}
			else
			{
				Next();
			}
		}
		for (size_t Index : PendingInterfaces)
		{
			const FClassDecl& D = Model.Classes[Index];
			throw FHeaderError(D.Line, "interface '" + D.Name + "' has no native class 'I" + D.Name.substr(1) + "' in this header");
		}
		CheckGeneratedInclude();
		return std::move(Model);
	}

private:
	std::vector<FToken> Toks;
	std::vector<FInclude> Includes;
	std::string BaseName;
	size_t Pos = 0;
	FHeaderModel Model;
	std::vector<size_t> PendingInterfaces; // UINTERFACE classes waiting for their I half

	const FToken& Peek(size_t Ahead = 0) const { return Toks[std::min(Pos + Ahead, Toks.size() - 1)]; }
	const FToken& Next()
	{
		const FToken& T = Toks[Pos];
		if (Pos + 1 < Toks.size())
		{
			++Pos;
		}
		return T;
	}
	bool AtEnd() const { return Peek().Kind == ETokenKind::End; }
	bool Accept(std::string_view S)
	{
		if (Peek().Is(S))
		{
			Next();
			return true;
		}
		return false;
	}
	void Expect(std::string_view S, const std::string& Where)
	{
		if (!Accept(S))
		{
			throw FHeaderError(Peek().Line, "expected '" + std::string(S) + "' " + Where + ", found " + Describe(Peek()));
		}
	}

	// Peek is an opening bracket: moves past its match.
	void SkipBalanced()
	{
		const FToken& Open = Next();
		std::vector<char> Stack{CloserOf(Open)};
		while (!Stack.empty())
		{
			const FToken& T = Peek();
			if (T.Kind == ETokenKind::End)
			{
				throw FHeaderError(Open.Line, "unterminated '" + Open.Text + "'");
			}
			Next();
			if (IsOpener(T))
			{
				Stack.push_back(CloserOf(T));
			}
			else if (IsCloser(T))
			{
				if (T.Text[0] != Stack.back())
				{
					throw FHeaderError(T.Line, "mismatched " + Describe(T));
				}
				Stack.pop_back();
			}
		}
	}

	// Tokens up to (not including) one of Stops at bracket depth 0, and at angle depth 0 when
	// bAngles is set.
	std::vector<FToken> CollectUntil(std::initializer_list<std::string_view> Stops, bool bAngles, int StartLine, const std::string& What)
	{
		std::vector<FToken> Out;
		std::vector<char> Stack;
		int Angle = 0;
		for (;;)
		{
			const FToken& T = Peek();
			if (T.Kind == ETokenKind::End)
			{
				throw FHeaderError(StartLine, "unterminated " + What);
			}
			if (Stack.empty() && Angle == 0 && IsOneOf(T, Stops))
			{
				return Out;
			}
			if (IsOpener(T))
			{
				Stack.push_back(CloserOf(T));
			}
			else if (IsCloser(T))
			{
				if (Stack.empty() || T.Text[0] != Stack.back())
				{
					throw FHeaderError(T.Line, "unexpected " + Describe(T) + " in " + What);
				}
				Stack.pop_back();
			}
			else if (bAngles && Stack.empty() && T.Is("<"))
			{
				++Angle;
			}
			else if (bAngles && Stack.empty() && T.Is(">") && Angle > 0)
			{
				--Angle;
			}
			Out.push_back(Next());
		}
	}

	FSpecifiers ParseSpecifiers(const std::string& Macro)
	{
		const int Line = Peek().Line;
		Expect("(", "after " + Macro);
		FSpecifiers Specs;
		ParseSpecifierList(Specs.Items, &Specs.Meta, Line, Macro);
		return Specs;
	}

	// Pos is just after '('; consumes the closing ')'.
	void ParseSpecifierList(std::vector<FSpecifier>& Out, std::vector<FSpecifier>* Meta, int Line, const std::string& Macro)
	{
		const std::string What = Macro + "(...)";
		while (!Accept(")"))
		{
			if (AtEnd())
			{
				throw FHeaderError(Line, "unterminated " + What);
			}
			if (Accept(","))
			{
				continue;
			}
			const FToken& KeyTok = Next();
			if (KeyTok.Kind != ETokenKind::Identifier && KeyTok.Kind != ETokenKind::String)
			{
				throw FHeaderError(KeyTok.Kind == ETokenKind::End ? Line : KeyTok.Line, "unexpected " + Describe(KeyTok) + " in " + What);
			}
			FSpecifier Spec{Unquote(KeyTok), ""};
			const bool bEquals = Accept("=");
			if (Meta != nullptr && EqualsNoCase(Spec.Key, "meta") && Peek().Is("("))
			{
				Next();
				ParseSpecifierList(*Meta, nullptr, Line, "meta");
				if (!Peek().Is(",") && !Peek().Is(")"))
				{
					throw FHeaderError(AtEnd() ? Line : Peek().Line, "expected ',' or ')' in " + What + ", found " + Describe(Peek()));
				}
				continue;
			}
			if (bEquals && Peek().Is("("))
			{
				// A list value: HideCategories=(Input, Rendering)
				Next();
				Spec.Value = JoinTokens(CollectUntil({")"}, false, Line, What));
				Next();
			}
			else if (bEquals)
			{
				Spec.Value = ValueText(CollectUntil({",", ")"}, false, Line, What));
			}
			Out.push_back(std::move(Spec));
			if (!Peek().Is(",") && !Peek().Is(")"))
			{
				throw FHeaderError(AtEnd() ? Line : Peek().Line, "expected ',' or ')' in " + What + ", found " + Describe(Peek()));
			}
		}
	}

	// Reads "[API] Name [final] [: public Base, ...]" after the class keyword.
	void ParseClassHead(std::string& OutName, int& OutLine, std::vector<std::string>& OutBases)
	{
		std::vector<const FToken*> Names;
		while (Peek().IsIdentifier())
		{
			if (Peek().Is("alignas") && Peek(1).Is("("))
			{
				Next();
				SkipBalanced();
				continue;
			}
			Names.push_back(&Next());
		}
		if (!Names.empty() && Names.back()->Is("final"))
		{
			Names.pop_back();
		}
		if (Names.empty())
		{
			throw FHeaderError(Peek().Line, "expected a class name, found " + Describe(Peek()));
		}
		OutName = Names.back()->Text;
		OutLine = Names.back()->Line;
		if (!Accept(":"))
		{
			return;
		}
		for (;;)
		{
			std::vector<FToken> Base = CollectUntil({",", "{", ";"}, true, OutLine, "base class list of '" + OutName + "'");
			while (!Base.empty() && IsOneOf(Base.front(), {"public", "protected", "private", "virtual"}))
			{
				Base.erase(Base.begin());
			}
			if (Base.empty())
			{
				throw FHeaderError(Peek().Line, "expected a base class of '" + OutName + "'");
			}
			OutBases.push_back(JoinTokens(Base));
			if (!Accept(","))
			{
				return;
			}
		}
	}

	void ParseReflectedType(EClassKind Kind)
	{
		const FToken& Marker = Next();
		FClassDecl D;
		D.Kind = Kind;
		D.Specs = ParseSpecifiers(Marker.Text);
		const bool bStructKeyword = Peek().Is("struct");
		if (!Peek().Is("class") && !bStructKeyword)
		{
			throw FHeaderError(Peek().Line, "expected " + std::string(Kind == EClassKind::Struct ? "'struct'" : "'class'") + " after " + Marker.Text + "(...), found " + Describe(Peek()));
		}
		Next();
		ParseClassHead(D.Name, D.Line, D.Bases);
		if (!Peek().Is("{"))
		{
			throw FHeaderError(Peek().Line, "expected '{' to open the body of '" + D.Name + "', found " + Describe(Peek()));
		}
		if (Kind == EClassKind::Interface && (D.Name.size() < 2 || D.Name[0] != 'U'))
		{
			throw FHeaderError(D.Line, "interface class '" + D.Name + "' must be named U<Name>");
		}
		if (Kind != EClassKind::Struct && D.Bases.empty())
		{
			throw FHeaderError(D.Line, "'" + D.Name + "' must derive from a reflected class");
		}
		if (Kind == EClassKind::Struct && D.Bases.size() > 1)
		{
			throw FHeaderError(D.Line, "struct '" + D.Name + "' may have one base at most");
		}
		if (Model.FindClass(D.Name) != nullptr)
		{
			throw FHeaderError(D.Line, "'" + D.Name + "' is declared twice");
		}
		Next(); // {
		ParseBody(D, false, bStructKeyword);
		if (Kind == EClassKind::Interface)
		{
			PendingInterfaces.push_back(Model.Classes.size());
		}
		Model.Classes.push_back(std::move(D));
	}

	// At "class": the U interface whose I half this declaration is, or null.
	FClassDecl* NativeInterfaceAhead()
	{
		size_t I = 1;
		while (Peek(I).IsIdentifier())
		{
			++I;
		}
		if (I < 2 || !(Peek(I).Is(":") || Peek(I).Is("{")))
		{
			return nullptr;
		}
		const FToken& Name = Peek(Peek(I - 1).Is("final") && I > 2 ? I - 2 : I - 1);
		for (size_t Index : PendingInterfaces)
		{
			FClassDecl& D = Model.Classes[Index];
			if (Name.Text.size() > 1 && Name.Text[0] == 'I' && Name.Text.substr(1) == D.Name.substr(1))
			{
				return &D;
			}
		}
		return nullptr;
	}

	void ParseNativeInterface(FClassDecl& D)
	{
		// D lives in Model.Classes, which does not grow while the I half is read (nested
		// reflected types are refused).
		const size_t Index = static_cast<size_t>(&D - Model.Classes.data());
		Next(); // class
		ParseClassHead(D.NativeName, D.NativeLine, D.NativeBases);
		Expect("{", "to open the body of '" + D.NativeName + "'");
		ParseBody(D, true, false);
		PendingInterfaces.erase(std::find(PendingInterfaces.begin(), PendingInterfaces.end(), Index));
	}

	void ParseBody(FClassDecl& D, bool bNative, bool bStructKeyword)
	{
		const std::string& Name = bNative ? D.NativeName : D.Name;
		const int Line = bNative ? D.NativeLine : D.Line;
		int& BodyLine = bNative ? D.NativeGeneratedBodyLine : D.GeneratedBodyLine;
		EAccess& BodyAccess = bNative ? D.NativeGeneratedBodyAccess : D.GeneratedBodyAccess;
		EAccess Access = bStructKeyword ? EAccess::Public : EAccess::Private;
		for (;;)
		{
			const FToken& T = Peek();
			if (T.Kind == ETokenKind::End)
			{
				throw FHeaderError(Line, "unterminated " + std::string(bStructKeyword ? "struct" : "class") + " '" + Name + "': missing '}'");
			}
			if (T.Is("}"))
			{
				Next();
				Accept(";");
				break;
			}
			if (IsOneOf(T, {"public", "protected", "private"}) && Peek(1).Is(":"))
			{
				Access = T.Is("public") ? EAccess::Public : T.Is("protected") ? EAccess::Protected : EAccess::Private;
				Next();
				Next();
			}
			else if (T.IsIdentifier() && IsGeneratedBodyMacro(T.Text) && Peek(1).Is("("))
			{
				if (BodyLine != 0)
				{
					throw FHeaderError(T.Line, "'" + Name + "' has a second " + T.Text + "()");
				}
				BodyLine = T.Line;
				BodyAccess = Access;
				Next();
				SkipBalanced();
				// These forms end in "public:".
				if (T.Is("GENERATED_UCLASS_BODY") || T.Is("GENERATED_IINTERFACE_BODY") || T.Is("GENERATED_UINTERFACE_BODY"))
				{
					Access = EAccess::Public;
				}
			}
			else if (T.Is("UPROPERTY"))
			{
				if (bNative || D.Kind == EClassKind::Interface)
				{
					throw FHeaderError(T.Line, "interface '" + Name + "' cannot have UPROPERTY members");
				}
				FPropertyDecl P = ParseProperty(Access);
				for (const FPropertyDecl& Other : D.Properties)
				{
					if (Other.Name == P.Name)
					{
						throw FHeaderError(P.Line, "property '" + P.Name + "' is declared twice in '" + Name + "'");
					}
				}
				D.Properties.push_back(std::move(P));
			}
			else if (T.Is("UFUNCTION"))
			{
				if (D.Kind == EClassKind::Struct)
				{
					throw FHeaderError(T.Line, "struct '" + Name + "' cannot have UFUNCTION members");
				}
				if (D.Kind == EClassKind::Interface && !bNative)
				{
					throw FHeaderError(T.Line, "declare the functions of interface '" + D.Name + "' in 'I" + D.Name.substr(1) + "'");
				}
				FFunctionDecl F = ParseFunction(Access, D.Kind == EClassKind::Interface);
				for (const FFunctionDecl& Other : D.Functions)
				{
					if (Other.Name == F.Name)
					{
						throw FHeaderError(F.Line, "function '" + F.Name + "' is declared twice in '" + Name + "' (reflected functions cannot be overloaded)");
					}
				}
				D.Functions.push_back(std::move(F));
			}
			else if (T.IsIdentifier() && IsDelegateMacro(T.Text))
			{
				ParseDelegate(Name);
			}
			else if (T.IsIdentifier() && IsReflectedTypeMarker(T.Text))
			{
				throw FHeaderError(T.Line, T.Text + " cannot be nested inside '" + Name + "'");
			}
			else if (IsOpener(T))
			{
				SkipBalanced();
			}
			else if (IsCloser(T))
			{
				throw FHeaderError(T.Line, "unexpected " + Describe(T) + " in the body of '" + Name + "'");
			}
			else
			{
				Next();
			}
		}
		if (BodyLine == 0)
		{
			throw FHeaderError(Line, "'" + Name + "' has no GENERATED_BODY()");
		}
	}

	FPropertyDecl ParseProperty(EAccess Access)
	{
		const FToken& Marker = Next();
		FPropertyDecl P;
		P.Access = Access;
		P.Specs = ParseSpecifiers("UPROPERTY");
		std::vector<FToken> Decl = CollectUntil({";", "}"}, false, Marker.Line, "UPROPERTY declaration");
		Expect(";", "after the UPROPERTY declaration");

		// Where the declarator ends: an initialiser, a bitfield width or an array size.
		size_t Split = Decl.size();
		int Angle = 0;
		for (size_t I = 0; I < Decl.size(); ++I)
		{
			const FToken& T = Decl[I];
			if (T.Is("<"))
			{
				++Angle;
			}
			else if (T.Is(">") && Angle > 0)
			{
				--Angle;
			}
			else if (Angle == 0 && IsOneOf(T, {"=", "{", ":", "["}))
			{
				Split = I;
				break;
			}
			else if (Angle == 0 && T.Is("("))
			{
				throw FHeaderError(T.Line, "UPROPERTY must be followed by a member variable, not a function");
			}
			else if (Angle == 0 && T.Is(","))
			{
				throw FHeaderError(T.Line, "declare one member per UPROPERTY");
			}
		}
		std::vector<FToken> Type;
		const std::vector<FToken> Declarator(Decl.begin(), Decl.begin() + static_cast<std::ptrdiff_t>(Split));
		if (!SplitDeclarator(Declarator, Type, P.Name))
		{
			throw FHeaderError(Decl.empty() ? Marker.Line : Decl.front().Line, "expected a type and a name after UPROPERTY(...)");
		}
		P.Line = Declarator.back().Line;
		if (!Type.empty() && Type.front().Is("static"))
		{
			throw FHeaderError(P.Line, "static member '" + P.Name + "' cannot be a UPROPERTY");
		}
		if (!Type.empty() && Type.front().Is("mutable"))
		{
			Type.erase(Type.begin());
		}
		P.Type = JoinTokens(Type);

		size_t I = Split;
		auto Rest = [&](size_t From) { return std::vector<FToken>(Decl.begin() + static_cast<std::ptrdiff_t>(From), Decl.end()); };
		if (I < Decl.size() && Decl[I].Is("["))
		{
			const size_t Open = I;
			int Depth = 0;
			for (; I < Decl.size(); ++I)
			{
				Depth += Decl[I].Is("[") ? 1 : Decl[I].Is("]") ? -1 : 0;
				if (Depth == 0)
				{
					break;
				}
			}
			P.ArrayDim = JoinTokens(Decl.data() + Open + 1, Decl.data() + I);
			++I;
		}
		else if (I < Decl.size() && Decl[I].Is(":"))
		{
			P.bBitfield = true;
			++I;
			while (I < Decl.size() && !Decl[I].Is("=") && !Decl[I].Is("{"))
			{
				++I;
			}
		}
		if (I < Decl.size() && Decl[I].Is("="))
		{
			P.Default = JoinTokens(Rest(I + 1));
			if (P.Default.empty())
			{
				throw FHeaderError(Decl[I].Line, "expected an initialiser for '" + P.Name + "'");
			}
		}
		else if (I < Decl.size() && Decl[I].Is("{"))
		{
			P.Default = JoinTokens(Rest(I));
		}
		else if (I < Decl.size())
		{
			throw FHeaderError(Decl[I].Line, "unexpected " + Describe(Decl[I]) + " in the declaration of '" + P.Name + "'");
		}
		return P;
	}

	FFunctionDecl ParseFunction(EAccess Access, bool bInterface)
	{
		const FToken& Marker = Next();
		FFunctionDecl F;
		F.Access = Access;
		F.Specs = ParseSpecifiers("UFUNCTION");
		for (;;)
		{
			if (Accept("virtual"))
			{
				F.bVirtual = true;
			}
			else if (Accept("static"))
			{
				F.bStatic = true;
			}
			else if (Peek().Is("[") && Peek(1).Is("["))
			{
				SkipBalanced(); // [[nodiscard]]
			}
			else if (!(Accept("FORCEINLINE") || Accept("FORCENOINLINE") || Accept("inline") || Accept("constexpr") || Accept("explicit")))
			{
				break;
			}
		}
		std::vector<FToken> Head = CollectUntil({"(", ";", "{", "}"}, true, Marker.Line, "UFUNCTION declaration");
		while (!Head.empty() && Head.front().IsIdentifier() && Head.front().Text.size() > 4 && Head.front().Text.ends_with("_API"))
		{
			Head.erase(Head.begin());
		}
		if (!Peek().Is("(") || Head.size() < 2 || !Head.back().IsIdentifier())
		{
			throw FHeaderError(Head.empty() ? Peek().Line : Head.front().Line, "expected a function declaration (return type, name, parameters) after UFUNCTION(...)");
		}
		F.Name = Head.back().Text;
		F.Line = Head.back().Line;
		Head.pop_back();
		F.Return.Name = "ReturnValue";
		AnalyzeType(Head, F.Return);
		F.Params = ParseParamList(F.Name);
		for (;;)
		{
			if (Accept("const"))
			{
				F.bConst = true;
			}
			else if (Accept("noexcept"))
			{
				if (Peek().Is("("))
				{
					SkipBalanced();
				}
			}
			else if (!(Accept("override") || Accept("final") || Accept("&")))
			{
				break;
			}
		}
		if (Peek().Is("{"))
		{
			SkipBalanced();
			F.bHasBody = true;
		}
		else if (Accept("="))
		{
			CollectUntil({";"}, false, F.Line, "declaration of '" + F.Name + "'"); // = 0, = delete
			Next();
		}
		else if (Peek().Is("PURE_VIRTUAL") && Peek(1).Is("("))
		{
			Next();
			SkipBalanced();
			Accept(";");
			F.bHasBody = true;
		}
		else if (!Accept(";"))
		{
			throw FHeaderError(Peek().Line, "expected ';' or a body after the declaration of '" + F.Name + "', found " + Describe(Peek()));
		}
		ValidateFunction(F, bInterface);
		return F;
	}

	static void ValidateFunction(const FFunctionDecl& F, bool bInterface)
	{
		if (!F.IsEvent())
		{
			return;
		}
		if (F.bStatic)
		{
			throw FHeaderError(F.Line, "event '" + F.Name + "' cannot be static");
		}
		if (F.bHasBody)
		{
			throw FHeaderError(F.Line, "event '" + F.Name + "' must not have a body: its body is generated" +
			                               std::string(F.IsNativeEvent() ? " (define " + F.Name + "_Implementation instead)" : ""));
		}
		// Names used by the generated event code.
		static const std::string_view ClassReserved[] = {"Parms"};
		static const std::string_view InterfaceReserved[] = {"Parms", "O", "Obj", "Func", "Native"};
		for (const FParamDecl& P : F.Params)
		{
			const bool bClash = bInterface ? std::find(std::begin(InterfaceReserved), std::end(InterfaceReserved), P.Name) != std::end(InterfaceReserved)
			                               : std::find(std::begin(ClassReserved), std::end(ClassReserved), P.Name) != std::end(ClassReserved);
			if (bClash)
			{
				throw FHeaderError(F.Line, "parameter name '" + P.Name + "' of event '" + F.Name + "' is reserved for the generated code");
			}
		}
	}

	std::vector<FParamDecl> ParseParamList(const std::string& FuncName)
	{
		const int Line = Peek().Line;
		Expect("(", "after '" + FuncName + "'");
		std::vector<FParamDecl> Params;
		if (Accept(")"))
		{
			return Params;
		}
		if (Peek().Is("void") && Peek(1).Is(")"))
		{
			Next();
			Next();
			return Params;
		}
		const std::string What = "parameter list of '" + FuncName + "'";
		for (;;)
		{
			FParamDecl P;
			const int ParamLine = Peek().Line;
			if (Peek().Is("UPARAM"))
			{
				Next();
				P.Specs = ParseSpecifiers("UPARAM");
				P.bRefSpec = P.Specs.Has("ref");
			}
			const std::vector<FToken> Decl = CollectUntil({",", ")", "="}, true, Line, What);
			if (Accept("="))
			{
				const std::vector<FToken> Default = CollectUntil({",", ")"}, false, Line, What);
				if (Default.empty())
				{
					throw FHeaderError(Peek().Line, "expected a default value in the " + What);
				}
				P.Default = JoinTokens(Default);
			}
			std::vector<FToken> Type;
			if (!SplitDeclarator(Decl, Type, P.Name))
			{
				throw FHeaderError(Decl.empty() ? ParamLine : Decl.front().Line,
				                   "parameter " + std::to_string(Params.size() + 1) + " of '" + FuncName + "' has no name");
			}
			AnalyzeType(Type, P);
			Params.push_back(std::move(P));
			if (!Accept(","))
			{
				Expect(")", "to close the " + What);
				return Params;
			}
		}
	}

	void ParseEnum()
	{
		const FToken& Marker = Next();
		FEnumDecl E;
		E.Specs = ParseSpecifiers("UENUM");
		if (Accept("namespace"))
		{
			E.Form = EEnumForm::Namespaced;
			E.Name = ExpectName("namespace");
			E.Line = Toks[Pos - 1].Line;
			Expect("{", "after 'namespace " + E.Name + "'");
			Expect("enum", "inside 'namespace " + E.Name + "'");
			E.InnerName = ExpectName("enum");
		}
		else if (Accept("enum"))
		{
			if (Accept("class") || Accept("struct"))
			{
				E.Form = EEnumForm::EnumClass;
			}
			E.Name = ExpectName("enum");
			E.Line = Toks[Pos - 1].Line;
		}
		else
		{
			throw FHeaderError(Peek().Line, "expected 'enum' or 'namespace' after UENUM(...), found " + Describe(Peek()));
		}
		if (Accept(":"))
		{
			E.UnderlyingType = JoinTokens(CollectUntil({"{", ";"}, false, Marker.Line, "enum '" + E.Name + "'"));
		}
		Expect("{", "to open enum '" + E.Name + "'");
		ParseEnumerators(E);
		Accept(";");
		if (E.Form == EEnumForm::Namespaced)
		{
			// The rest of the namespace.
			while (!Accept("}"))
			{
				if (AtEnd())
				{
					throw FHeaderError(E.Line, "unterminated namespace '" + E.Name + "'");
				}
				if (IsOpener(Peek()))
				{
					SkipBalanced();
				}
				else
				{
					Next();
				}
			}
		}
		if (Model.FindEnum(E.Name) != nullptr)
		{
			throw FHeaderError(E.Line, "enum '" + E.Name + "' is declared twice");
		}
		Model.Enums.push_back(std::move(E));
	}

	std::string ExpectName(const std::string& After)
	{
		if (!Peek().IsIdentifier())
		{
			throw FHeaderError(Peek().Line, "expected a name after '" + After + "', found " + Describe(Peek()));
		}
		return Next().Text;
	}

	void ParseEnumerators(FEnumDecl& E)
	{
		std::map<std::string, int64_t> Known;
		std::optional<int64_t> Previous;
		const std::string What = "enum '" + E.Name + "'";
		while (!Accept("}"))
		{
			if (!Peek().IsIdentifier())
			{
				throw FHeaderError(AtEnd() ? E.Line : Peek().Line, AtEnd() ? "unterminated " + What : "expected an enumerator in " + What + ", found " + Describe(Peek()));
			}
			FEnumeratorDecl V;
			V.Line = Peek().Line;
			V.Name = Next().Text;
			if (Accept("="))
			{
				const std::vector<FToken> Expr = CollectUntil({",", "}", "UMETA"}, false, E.Line, What);
				if (Expr.empty())
				{
					throw FHeaderError(V.Line, "expected a value for '" + V.Name + "'");
				}
				V.ValueText = JoinTokens(Expr);
				V.Value = FEnumValueEvaluator(Expr, Known).Evaluate();
			}
			else
			{
				V.Value = Previous ? std::optional<int64_t>(*Previous + 1) : (E.Enumerators.empty() ? std::optional<int64_t>(0) : std::nullopt);
			}
			if (Peek().Is("UMETA"))
			{
				Next();
				V.Specs = ParseSpecifiers("UMETA");
				if (const std::string* Display = V.Specs.Find("DisplayName"))
				{
					V.DisplayName = *Display;
				}
			}
			if (V.Value)
			{
				Known[V.Name] = *V.Value;
			}
			Previous = V.Value;
			E.Enumerators.push_back(std::move(V));
			if (!Accept(","))
			{
				Expect("}", "after the last enumerator of " + What);
				return;
			}
		}
	}

	void ParseDelegate(const std::string& Owner)
	{
		const FToken& Macro = Next();
		FDelegateDecl D;
		D.Line = Macro.Line;
		D.OwnerClass = Owner;
		std::string_view Rest = Macro.Text;
		if (StartsWith(Rest, "DECLARE_DYNAMIC_MULTICAST_DELEGATE"))
		{
			D.bMulticast = true;
			Rest.remove_prefix(std::string_view("DECLARE_DYNAMIC_MULTICAST_DELEGATE").size());
		}
		else if (StartsWith(Rest, "DECLARE_DYNAMIC_DELEGATE"))
		{
			Rest.remove_prefix(std::string_view("DECLARE_DYNAMIC_DELEGATE").size());
		}
		else
		{
			throw FHeaderError(Macro.Line, "unknown delegate macro '" + Macro.Text + "'");
		}
		const bool bRetVal = StartsWith(Rest, "_RetVal");
		if (bRetVal)
		{
			Rest.remove_prefix(7);
		}
		int NumParams = -1;
		if (Rest.empty())
		{
			NumParams = 0;
		}
		else if (Rest == "_OneParam")
		{
			NumParams = 1;
		}
		else if (StartsWith(Rest, "_") && Rest.ends_with("Params"))
		{
			NumParams = ParamCountWord(Rest.substr(1, Rest.size() - 7));
		}
		if (NumParams < 0)
		{
			throw FHeaderError(Macro.Line, "unknown delegate macro '" + Macro.Text + "'");
		}
		if (bRetVal && D.bMulticast)
		{
			throw FHeaderError(Macro.Line, "a multicast delegate cannot return a value");
		}

		// Arguments split the way the preprocessor splits them: at commas outside parentheses.
		Expect("(", "after " + Macro.Text);
		std::vector<std::vector<FToken>> Args;
		if (!Peek().Is(")"))
		{
			for (;;)
			{
				Args.push_back(CollectUntil({",", ")"}, false, Macro.Line, Macro.Text + "(...)"));
				if (!Accept(","))
				{
					break;
				}
			}
		}
		Expect(")", "to close " + Macro.Text + "(...)");
		Accept(";");
		const size_t Expected = (bRetVal ? 1u : 0u) + 1u + 2u * static_cast<size_t>(NumParams);
		if (Args.size() != Expected)
		{
			throw FHeaderError(Macro.Line, Macro.Text + " takes " + std::to_string(Expected) + " arguments, found " + std::to_string(Args.size()));
		}
		size_t Arg = 0;
		D.Return.Type = "void";
		D.Return.DecayedType = "void";
		D.Return.Name = "ReturnValue";
		if (bRetVal)
		{
			if (Args[0].empty())
			{
				throw FHeaderError(Macro.Line, "expected a return type in " + Macro.Text);
			}
			AnalyzeType(Args[Arg++], D.Return);
		}
		if (Args[Arg].size() != 1 || !Args[Arg][0].IsIdentifier())
		{
			throw FHeaderError(Macro.Line, "expected the delegate's type name in " + Macro.Text);
		}
		D.Name = Args[Arg++][0].Text;
		for (int I = 0; I < NumParams; ++I)
		{
			const std::vector<FToken>& Type = Args[Arg++];
			const std::vector<FToken>& Name = Args[Arg++];
			if (Type.empty() || Name.size() != 1 || !Name[0].IsIdentifier() || IsTypeKeyword(Name[0].Text))
			{
				throw FHeaderError(Macro.Line, "parameter " + std::to_string(I + 1) + " of '" + D.Name + "' needs a type and a name");
			}
			FParamDecl P;
			P.Name = Name[0].Text;
			AnalyzeType(Type, P);
			D.Params.push_back(std::move(P));
		}
		if (Model.FindDelegate(D.Name) != nullptr)
		{
			throw FHeaderError(D.Line, "delegate '" + D.Name + "' is declared twice");
		}
		Model.Delegates.push_back(std::move(D));
	}

	void CheckGeneratedInclude() const
	{
		if (Model.Classes.empty())
		{
			return;
		}
		const std::string Expected = BaseName + ".generated.h";
		for (size_t I = 0; I < Includes.size(); ++I)
		{
			const std::string& Path = Includes[I].Path;
			const size_t Slash = Path.find_last_of("/\\");
			if ((Slash == std::string::npos ? Path : Path.substr(Slash + 1)) != Expected)
			{
				continue;
			}
			if (I + 1 != Includes.size())
			{
				throw FHeaderError(Includes[I + 1].Line, "#include \"" + Expected + "\" must be the last include of the header");
			}
			return;
		}
		throw FHeaderError(Model.Classes.front().Line, "missing #include \"" + Expected + "\" (the last include of a header with reflected classes or structs)");
	}
};

} // namespace

FHeaderModel ParseHeader(std::string_view Source, std::string_view BaseName)
{
	return FParser(Tokenize(Source), BaseName).Run();
}

} // namespace HeaderTool
