#pragma once

// Splits a reflected header into tokens for the parser. Comments and preprocessor lines are
// dropped (the #include lines are kept aside: the generated include must be the last one).

#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace HeaderTool
{

// A problem in a header, reported as "file:line: error: message".
struct FHeaderError : std::runtime_error
{
	FHeaderError(int InLine, const std::string& Message) : std::runtime_error(Message), Line(InLine) {}
	int Line;
};

enum class ETokenKind
{
	Identifier,
	Number,
	String, // text with its quotes, as written
	Char,
	Symbol, // one character, except "::"
	End,
};

struct FToken
{
	ETokenKind Kind = ETokenKind::End;
	std::string Text;
	int Line = 0;
	bool bSpaceBefore = false; // whitespace or a comment separated it from the previous token

	bool Is(std::string_view S) const { return Kind != ETokenKind::String && Kind != ETokenKind::Char && Text == S; }
	bool IsIdentifier() const { return Kind == ETokenKind::Identifier; }
};

struct FInclude
{
	std::string Path; // between the quotes or angle brackets
	int Line = 0;
};

struct FLexResult
{
	std::vector<FToken> Tokens; // always ends with an End token
	std::vector<FInclude> Includes;
};

FLexResult Tokenize(std::string_view Source);

// Joins tokens back into C++ text: "const TArray<AActor*>&", "TMap<FString, int32>",
// "FVector(0.f, 1.f, 0.f)".
std::string JoinTokens(const FToken* Begin, const FToken* End);
std::string JoinTokens(const std::vector<FToken>& Tokens);

} // namespace HeaderTool
