/*
 * Turns header text into a flat token list in one forward pass and can join tokens back into C++
 * text. Run skips whitespace, comments and directives and hands everything else to LexToken; the
 * helpers share Pos and Line, so whichever one steps over a newline must also count it, or later
 * error lines drift. Directives yield no tokens, but their #include paths are collected in the
 * result. Unterminated comments and literals throw FHeaderError with the line they started on.
 */
#include "Lexer.h"

#include <cctype>

namespace HeaderTool
{

namespace
{

// The cast matters because the <cctype> functions are undefined for negative values, which a plain
// char above 127 may have.
bool IsIdentStart(char C) { return std::isalpha(static_cast<unsigned char>(C)) || C == '_'; }
bool IsIdentChar(char C) { return std::isalnum(static_cast<unsigned char>(C)) || C == '_'; }
bool IsDigit(char C) { return std::isdigit(static_cast<unsigned char>(C)) != 0; }

class FLexer
{
public:
	explicit FLexer(std::string_view InSource) : Src(InSource) {}

	FLexResult Run()
	{
		bool bSpace = false;
		// Comments leave this flag alone, so a '#' that follows only a comment on its line still
		// starts a directive.
		bool bLineStart = true; // only whitespace so far on this line
		while (Pos < Src.size())
		{
			const char C = Src[Pos];
			if (C == '\n')
			{
				++Line;
				++Pos;
				bSpace = true;
				bLineStart = true;
				continue;
			}
			if (C == ' ' || C == '\t' || C == '\r' || C == '\f' || C == '\v')
			{
				++Pos;
				bSpace = true;
				continue;
			}
			if (C == '\\' && Pos + 1 < Src.size() && (Src[Pos + 1] == '\n' || Src[Pos + 1] == '\r'))
			{
				// A stray line continuation outside a directive joins lines: treat as space.
				++Pos;
				bSpace = true;
				continue;
			}
			if (StartsWith("//"))
			{
				SkipLineComment();
				bSpace = true;
				continue;
			}
			if (StartsWith("/*"))
			{
				SkipBlockComment();
				bSpace = true;
				continue;
			}
			if (C == '#' && bLineStart)
			{
				SkipDirective();
				bSpace = true;
				continue;
			}
			bLineStart = false;
			LexToken(bSpace);
			bSpace = false;
		}
		// The End token carries the last line reached, which gives errors at the end of the input
		// a line to report.
		FToken EndToken;
		EndToken.Kind = ETokenKind::End;
		EndToken.Line = Line;
		EndToken.bSpaceBefore = true;
		Result.Tokens.push_back(EndToken);
		// Result is a member, so it needs an explicit move to avoid a copy; this leaves the lexer
		// good for a single Run.
		return std::move(Result);
	}

private:
	std::string_view Src;
	size_t Pos = 0;
	int Line = 1;
	FLexResult Result;

	// Near the end of the source substr returns fewer characters, so the comparison simply fails.
	// Pos must not be past the end, or substr throws.
	bool StartsWith(std::string_view S) const { return Src.substr(Pos, S.size()) == S; }

	void SkipLineComment()
	{
		// A backslash at the end of a // comment line continues the comment.
		while (Pos < Src.size() && Src[Pos] != '\n')
		{
			if (Src[Pos] == '\\' && Pos + 1 < Src.size() && Src[Pos + 1] == '\n')
			{
				++Line;
				Pos += 2;
				continue;
			}
			++Pos;
		}
	}

	void SkipBlockComment()
	{
		const int StartLine = Line;
		Pos += 2;
		while (Pos < Src.size() && !StartsWith("*/"))
		{
			if (Src[Pos] == '\n')
			{
				++Line;
			}
			++Pos;
		}
		if (Pos >= Src.size())
		{
			throw FHeaderError(StartLine, "unterminated comment");
		}
		Pos += 2;
	}

	// A preprocessor line, with its continuations. #include lines are remembered.
	void SkipDirective()
	{
		// Continuations move Line forward, so the directive's first line is kept for the include
		// record and its errors.
		const int StartLine = Line;
		std::string Text;
		++Pos; // '#'
		while (Pos < Src.size() && Src[Pos] != '\n')
		{
			if (Src[Pos] == '\\' && Pos + 1 < Src.size() && (Src[Pos + 1] == '\n' || (Src[Pos + 1] == '\r' && Pos + 2 < Src.size() && Src[Pos + 2] == '\n')))
			{
				// Skips the backslash with "\r\n" (3 characters) or "\n" (2). The final newline of
				// the directive is left for Run, which counts it and resets bLineStart.
				Pos += Src[Pos + 1] == '\r' ? 3 : 2;
				++Line;
				Text += ' ';
				continue;
			}
			if (StartsWith("//"))
			{
				SkipLineComment();
				break;
			}
			if (StartsWith("/*"))
			{
				// A block comment may span lines without ending the directive, as in C++.
				SkipBlockComment();
				Text += ' ';
				continue;
			}
			if (Src[Pos] == '"' || Src[Pos] == '\'')
			{
				// Quoted text in a directive may hold comment markers.
				const size_t Start = Pos;
				SkipQuoted(Src[Pos]);
				Text += Src.substr(Start, Pos - Start);
				continue;
			}
			Text += Src[Pos++];
		}
		RecordInclude(Text, StartLine);
	}

	// Text is the directive without its '#', with comments and continuations already reduced to
	// spaces. Other directives, and an include whose path is not written in quotes or angle
	// brackets, are ignored.
	void RecordInclude(const std::string& Text, int AtLine)
	{
		size_t I = 0;
		auto SkipSpace = [&] {
			while (I < Text.size() && (Text[I] == ' ' || Text[I] == '\t' || Text[I] == '\r'))
			{
				++I;
			}
		};
		SkipSpace();
		if (Text.compare(I, 7, "include") != 0)
		{
			return;
		}
		I += 7;
		SkipSpace();
		if (I >= Text.size() || (Text[I] != '"' && Text[I] != '<'))
		{
			return;
		}
		const char Close = Text[I] == '"' ? '"' : '>';
		const size_t Start = I + 1;
		const size_t Stop = Text.find(Close, Start);
		if (Stop == std::string::npos)
		{
			throw FHeaderError(AtLine, "malformed #include");
		}
		Result.Includes.push_back({Text.substr(Start, Stop - Start), AtLine});
	}

	// Pos at the opening quote; leaves Pos after the closing one.
	void SkipQuoted(char Quote)
	{
		const int StartLine = Line;
		++Pos;
		while (Pos < Src.size() && Src[Pos] != Quote)
		{
			// An unescaped newline ends the scan, so a missing quote is reported on its own line
			// instead of swallowing the code below.
			if (Src[Pos] == '\n')
			{
				break;
			}
			if (Src[Pos] == '\\' && Pos + 1 < Src.size())
			{
				if (Src[Pos + 1] == '\n')
				{
					++Line;
				}
				Pos += 2;
				continue;
			}
			++Pos;
		}
		if (Pos >= Src.size() || Src[Pos] != Quote)
		{
			throw FHeaderError(StartLine, Quote == '"' ? "unterminated string literal" : "unterminated character literal");
		}
		++Pos;
	}

	// R"delim( ... )delim", Pos at the opening quote.
	void SkipRawString()
	{
		const int StartLine = Line;
		const size_t Open = Src.find('(', Pos + 1);
		if (Open == std::string_view::npos)
		{
			throw FHeaderError(StartLine, "malformed raw string literal");
		}
		// The closing delimiter: ')' + the opening's d-char sequence + '"'. Built by appending:
		// GCC's -O3 flags operator+ on temporaries here with a false -Wrestrict.
		std::string Close;
		// Open - Pos - 1 delimiter characters plus ')' and '"'. For R"ab( with Pos at 0, Open is 3
		// and Close is the 4 characters )ab".
		Close.reserve(Open - Pos + 1);
		Close += ')';
		Close.append(Src.substr(Pos + 1, Open - Pos - 1));
		Close += '"';
		const size_t Stop = Src.find(Close, Open + 1);
		if (Stop == std::string_view::npos)
		{
			throw FHeaderError(StartLine, "unterminated raw string literal");
		}
		// The search jumped over the body, so its newlines are counted here.
		for (size_t I = Pos; I < Stop; ++I)
		{
			if (Src[I] == '\n')
			{
				++Line;
			}
		}
		Pos = Stop + Close.size();
	}

	// The text runs from Start to the current Pos, so callers must move Pos past the token first.
	// AtLine is taken before scanning, since a literal can span lines.
	void Push(ETokenKind Kind, size_t Start, int AtLine, bool bSpace)
	{
		FToken T;
		T.Kind = Kind;
		T.Text = std::string(Src.substr(Start, Pos - Start));
		T.Line = AtLine;
		T.bSpaceBefore = bSpace;
		Result.Tokens.push_back(std::move(T));
	}

	void LexToken(bool bSpace)
	{
		const size_t Start = Pos;
		const int AtLine = Line;
		const char C = Src[Pos];
		if (IsIdentStart(C))
		{
			while (Pos < Src.size() && IsIdentChar(Src[Pos]))
			{
				++Pos;
			}
			// Encoding prefixes and raw strings: u8"", L'', R"()".
			if (Pos < Src.size() && (Src[Pos] == '"' || Src[Pos] == '\''))
			{
				const std::string_view Prefix = Src.substr(Start, Pos - Start);
				const bool bRaw = !Prefix.empty() && Prefix.back() == 'R';
				const std::string_view Enc = bRaw ? Prefix.substr(0, Prefix.size() - 1) : Prefix;
				// Only real encoding prefixes join the literal: u8"x" becomes one String token.
				// After any other word the identifier is pushed alone and the quote starts the
				// next token.
				if (Enc.empty() || Enc == "u8" || Enc == "u" || Enc == "U" || Enc == "L")
				{
					if (bRaw && Src[Pos] == '"')
					{
						SkipRawString();
						Push(ETokenKind::String, Start, AtLine, bSpace);
						return;
					}
					if (!bRaw)
					{
						const char Quote = Src[Pos];
						SkipQuoted(Quote);
						Push(Quote == '"' ? ETokenKind::String : ETokenKind::Char, Start, AtLine, bSpace);
						return;
					}
				}
			}
			Push(ETokenKind::Identifier, Start, AtLine, bSpace);
			return;
		}
		if (IsDigit(C) || (C == '.' && Pos + 1 < Src.size() && IsDigit(Src[Pos + 1])))
		{
			// A preprocessing number: digits, letters, dots, digit separators and exponent signs.
			++Pos;
			while (Pos < Src.size())
			{
				const char D = Src[Pos];
				// A sign belongs to the number only right after an exponent letter: "1.0e-5f" is
				// one token, while "1-5" is three.
				if ((D == '+' || D == '-') && (Src[Pos - 1] == 'e' || Src[Pos - 1] == 'E' || Src[Pos - 1] == 'p' || Src[Pos - 1] == 'P'))
				{
					++Pos;
				}
				else if (D == '\'' && Pos + 1 < Src.size() && IsIdentChar(Src[Pos + 1]))
				{
					++Pos;
				}
				else if (IsIdentChar(D) || D == '.')
				{
					++Pos;
				}
				else
				{
					break;
				}
			}
			Push(ETokenKind::Number, Start, AtLine, bSpace);
			return;
		}
		if (C == '"' || C == '\'')
		{
			SkipQuoted(C);
			Push(C == '"' ? ETokenKind::String : ETokenKind::Char, Start, AtLine, bSpace);
			return;
		}
		// Apart from "::", operators are split into single characters, so the ">>" closing nested
		// templates arrives as two '>' tokens.
		Pos += StartsWith("::") ? 2 : 1;
		Push(ETokenKind::Symbol, Start, AtLine, bSpace);
	}
};

bool IsWord(const FToken& T)
{
	return T.Kind == ETokenKind::Identifier || T.Kind == ETokenKind::Number || T.Kind == ETokenKind::String || T.Kind == ETokenKind::Char;
}

// Two operator characters that would read as another operator when written together.
bool WouldMerge(const FToken& A, const FToken& B)
{
	// "::" is two characters long, so the size checks exclude it.
	static const std::string_view Ops = "+-*/%<>=!&|^:.";
	return A.Kind == ETokenKind::Symbol && B.Kind == ETokenKind::Symbol && A.Text.size() == 1 && B.Text.size() == 1 &&
	       Ops.find(A.Text[0]) != std::string_view::npos && Ops.find(B.Text[0]) != std::string_view::npos;
}

} // namespace

FLexResult Tokenize(std::string_view Source)
{
	return FLexer(Source).Run();
}

std::string JoinTokens(const FToken* Begin, const FToken* End)
{
	std::string Out;
	for (const FToken* T = Begin; T != End; ++T)
	{
		if (T != Begin)
		{
			const FToken& Prev = *(T - 1);
			// Spacing is mostly rebuilt by rule, not copied: "const TArray<AActor*>& Name" gets
			// spaces only after const and '&'. The source's own space counts just between
			// mergeable operators, so "> >" stays apart and ">>" stays together.
			const bool bSpace = (IsWord(Prev) && IsWord(*T)) || Prev.Is(",") ||
			                    (IsWord(*T) && (Prev.Is("*") || Prev.Is("&") || Prev.Is(">"))) ||
			                    (T->bSpaceBefore && WouldMerge(Prev, *T));
			if (bSpace)
			{
				Out += ' ';
			}
		}
		Out += T->Text;
	}
	return Out;
}

std::string JoinTokens(const std::vector<FToken>& Tokens)
{
	return Tokens.empty() ? std::string() : JoinTokens(Tokens.data(), Tokens.data() + Tokens.size());
}

} // namespace HeaderTool
