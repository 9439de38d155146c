#include "Content/ContentLoader.h"
#include "Content/ContentJson.h"

#include <fstream>
#include <sstream>

namespace
{
	// Content nests a few levels deep; a file nested deeper than this is refused before it is
	// parsed, so that nothing that reads it (the parser, the loaders) recurses without bound.
	constexpr int32 MaxJsonDepth = 256;

	// The line where the text first nests deeper than MaxJsonDepth, or 0. Brackets inside
	// strings do not count.
	int32 LineOfExcessNesting(const std::string& Text)
	{
		int32 Depth = 0;
		int32 Line = 1;
		bool bInString = false;
		for (size_t I = 0; I < Text.size(); ++I)
		{
			const char C = Text[I];
			if (C == '\n')
			{
				++Line;
			}
			if (bInString)
			{
				if (C == '\\')
				{
					++I;
				}
				else if (C == '"')
				{
					bInString = false;
				}
				continue;
			}
			if (C == '"')
			{
				bInString = true;
			}
			else if (C == '[' || C == '{')
			{
				if (++Depth > MaxJsonDepth)
				{
					return Line;
				}
			}
			else if (C == ']' || C == '}')
			{
				--Depth;
			}
		}
		return 0;
	}
}

namespace Content
{
	bool ReadJsonFile(const FString& File, FJson& OutJson, FString& OutError)
	{
		std::ifstream In(File.ToStdString(), std::ios::binary);
		if (!In || !FileExists(File))
		{
			OutError = File + TEXT(": no such file");
			return false;
		}
		std::stringstream Text;
		Text << In.rdbuf();
		const std::string Contents = Text.str();
		if (const int32 Line = LineOfExcessNesting(Contents))
		{
			OutError = FString::Printf(TEXT("%s: line %d: nested deeper than %d levels"), *File, Line, MaxJsonDepth);
			return false;
		}
		try
		{
			OutJson = FJson::parse(Contents);
		}
		catch (const FJson::exception& E)
		{
			// "[json.exception.parse_error.101] parse error at line 2, column 5: ..." -> from "parse error".
			FString Message(E.what());
			const int32 Bracket = Message.Find(TEXT("] "));
			if (Message.StartsWith(TEXT("[")) && Bracket != INDEX_NONE)
			{
				Message = Message.Mid(Bracket + 2);
			}
			OutError = File + TEXT(": malformed JSON: ") + Message;
			return false;
		}
		return true;
	}
}
