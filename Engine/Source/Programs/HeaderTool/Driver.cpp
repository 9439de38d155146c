/*
 * Turns a command line into one generation run: it parses the options, reads the header list,
 * parses each header and builds its output in memory, then writes the results.
 * Settings.ModuleHeaders is filled completely before the first header is processed, because every
 * WriteGeneratedCode call receives the whole list. A header that cannot be read or parsed is
 * reported and the loop goes on, so one run can show problems in several headers, yet any such
 * failure ends the run before the output folder is created.
 */
#include "Driver.h"

#include "CodeWriter.h"
#include "Parser.h"

#include <filesystem>
#include <fstream>
#include <ostream>
#include <sstream>

namespace HeaderTool
{

namespace
{

namespace fs = std::filesystem;

bool ReadFile(const fs::path& Path, std::string& Out)
{
	// Binary mode keeps line endings as they are, so WriteIfChanged compares exact bytes. An empty
	// file succeeds and gives "".
	std::ifstream In(Path, std::ios::binary);
	if (!In)
	{
		return false;
	}
	std::ostringstream Buffer;
	Buffer << In.rdbuf();
	Out = Buffer.str();
	return true;
}

// Leaves the file untouched when it already holds Content.
bool WriteIfChanged(const fs::path& Path, const std::string& Content, std::ostream& Errors)
{
	std::string Existing;
	// A missing or unreadable file counts as changed and goes on to the write.
	if (ReadFile(Path, Existing) && Existing == Content)
	{
		return true;
	}
	std::ofstream Out(Path, std::ios::binary | std::ios::trunc);
	Out << Content;
	// Closing before the test flushes the buffered text, so a write error that only shows up then
	// is still caught.
	Out.close();
	if (!Out)
	{
		Errors << Path.string() << ": error: cannot write the file\n";
		return false;
	}
	return true;
}

// Exit code 2 is for a bad command line; failures after the options are accepted return 1.
int Usage(std::ostream& Errors, const std::string& Problem)
{
	Errors << "HeaderTool: error: " << Problem << "\n"
	       << "usage: HeaderTool --module NAME --package /Script/NAME --output DIR --headers LISTFILE\n";
	return 2;
}

} // namespace

std::string HeaderBaseName(const std::string& Path)
{
	const std::string File = fs::path(Path).filename().string();
	return File.substr(0, File.find('.'));
}

int RunHeaderTool(const std::vector<std::string>& Args, std::ostream& Errors)
{
	FWriterSettings Settings;
	std::string OutputDir;
	std::string ListFile;
	for (size_t I = 0; I < Args.size(); ++I)
	{
		const std::string& A = Args[I];
		std::string* Target = A == "--module" ? &Settings.Module : A == "--package" ? &Settings.Package : A == "--output" ? &OutputDir : A == "--headers" ? &ListFile : nullptr;
		if (Target == nullptr)
		{
			return Usage(Errors, "unknown argument '" + A + "'");
		}
		if (I + 1 >= Args.size())
		{
			return Usage(Errors, A + " needs a value");
		}
		*Target = Args[++I];
	}
	if (Settings.Module.empty() || OutputDir.empty() || ListFile.empty())
	{
		return Usage(Errors, "--module, --output and --headers are required");
	}
	if (Settings.Package.empty())
	{
		Settings.Package = "/Script/" + Settings.Module;
	}

	std::string List;
	if (!ReadFile(ListFile, List))
	{
		Errors << ListFile << ": error: cannot read the header list\n";
		return 1;
	}

	// Read every header first: nothing is written when any of them is broken.
	struct FOutput
	{
		std::string BaseName;
		FGeneratedCode Code;
	};
	std::istringstream Lines(List);
	for (std::string Path; std::getline(Lines, Path);)
	{
		// getline removes only the '\n', so a list with CRLF line endings would otherwise leave
		// '\r' at the end of each path.
		while (!Path.empty() && (Path.back() == '\r' || Path.back() == ' ' || Path.back() == '\t'))
		{
			Path.pop_back();
		}
		if (!Path.empty())
		{
			Settings.ModuleHeaders.push_back(Path);
		}
	}
	std::vector<FOutput> Outputs;
	bool bFailed = false;
	for (const std::string& Path : Settings.ModuleHeaders)
	{
		std::string Source;
		if (!ReadFile(Path, Source))
		{
			Errors << Path << ":1: error: cannot read the header\n";
			bFailed = true;
			continue;
		}
		const std::string BaseName = HeaderBaseName(Path);
		try
		{
			const FHeaderModel Model = ParseHeader(Source, BaseName);
			Outputs.push_back({BaseName, WriteGeneratedCode(Model, Settings, Path, BaseName)});
		}
		catch (const FHeaderError& E)
		{
			Errors << Path << ":" << E.Line << ": error: " << E.what() << "\n";
			bFailed = true;
		}
	}
	if (bFailed)
	{
		return 1;
	}

	std::error_code Ec;
	fs::create_directories(OutputDir, Ec);
	// Ec is tested instead of the return value, which is also false when the folder already
	// exists.
	if (Ec)
	{
		Errors << OutputDir << ": error: cannot create the output folder: " << Ec.message() << "\n";
		return 1;
	}
	const fs::path Dir(OutputDir);
	bool bOk = true;
	for (const FOutput& O : Outputs)
	{
		// &= does not short-circuit, so the remaining files are still written after one fails.
		bOk &= WriteIfChanged(Dir / (O.BaseName + ".generated.h"), O.Code.Header, Errors);
		bOk &= WriteIfChanged(Dir / (O.BaseName + ".gen.cpp"), O.Code.Source, Errors);
	}
	bOk &= WriteIfChanged(Dir / (Settings.Module + ".init.gen.cpp"), WriteModuleInit(Settings), Errors);
	return bOk ? 0 : 1;
}

} // namespace HeaderTool
