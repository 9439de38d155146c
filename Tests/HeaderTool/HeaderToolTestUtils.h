/*
 * Wraps class members in a minimal header and parses it under the base name "Test", which must
 * match the generated include in that text. A test gets either the model or, for broken input, the
 * thrown FHeaderError as a plain value to compare.
 */
#pragma once

#include "Parser.h"

#include <gtest/gtest.h>

#include <string>

namespace HeaderToolTest
{

// A header "Test.h" holding one actor class whose body is Members; Members starts on line 8.
inline std::string ClassHeader(const std::string& Members)
{
	return "#pragma once\n"
	       "#include \"GameFramework/Actor.h\"\n"
	       "#include \"Test.generated.h\"\n"
	       "UCLASS()\n"
	       "class ATest : public AActor\n"
	       "{\n"
	       "\tGENERATED_BODY()\n" +
	       Members + "\n};\n";
}

inline constexpr int FirstMemberLine = 8;

inline HeaderTool::FHeaderModel Parse(const std::string& Source)
{
	return HeaderTool::ParseHeader(Source, "Test");
}

struct FParseFailure
{
	bool bFailed = false;
	int Line = 0;
	std::string Message;
};

inline FParseFailure ParseFailure(const std::string& Source)
{
	try
	{
		HeaderTool::ParseHeader(Source, "Test");
	}
	catch (const HeaderTool::FHeaderError& E)
	{
		return {true, E.Line, E.what()};
	}
	// Reached when the source parsed, so bFailed is false.
	return {};
}

} // namespace HeaderToolTest
