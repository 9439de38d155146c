#include "Content/ContentLoader.h"
#include "Content/ContentJson.h"

#include <fstream>
#include <sstream>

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
		try
		{
			OutJson = FJson::parse(Text.str());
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
