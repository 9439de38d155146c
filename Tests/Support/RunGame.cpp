/*
 * Builds one shell command from the options, runs it through popen and reads its output until the
 * pipe closes. The order of the pieces matters: change of folder, command piped in, executable
 * with its arguments, then the redirections, which so apply to the executable.
 */
#include "RunGame.h"
#include "CoreMinimal.h"
#include "Misc/Paths.h"

#include <array>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <sys/wait.h>
#include <unistd.h>

FGameRun RunGame(const std::string& Arguments, const FGameRunOptions& Options)
{
	FGameRun Run;
	std::string ErrorFile;
	std::string Command;
	if (!Options.WorkingDirectory.empty())
	{
		Command += "cd '" + Options.WorkingDirectory + "' && ";
	}
	if (!Options.PipedFrom.empty())
	{
		Command += Options.PipedFrom + " | ";
	}
	Command += "'" + std::string(VARNOCK_EXE) + "' " + Arguments;
	if (Arguments.find("-Saved=") == std::string::npos)
	{
		Command += " -Saved='" + FPaths::ProjectSavedDir().ToStdString() + "game'";
	}
	if (!Options.InputFile.empty())
	{
		Command += " < '" + Options.InputFile + "'";
	}
	else if (Options.PipedFrom.empty())
	{
		Command += " < /dev/null";
	}
	if (Options.bSeparateErrors)
	{
		char Template[] = "/tmp/varnock_run_err_XXXXXX";
		const int Fd = mkstemp(Template);
		if (Fd < 0)
		{
			return Run;
		}
		// mkstemp has already made the file; the shell opens it again by name, so the descriptor
		// is not needed.
		close(Fd);
		ErrorFile = Template;
		Command += " 2> '" + ErrorFile + "'";
	}
	else
	{
		Command += " 2>&1";
	}
	FILE* Pipe = popen(Command.c_str(), "r");
	if (Pipe != nullptr)
	{
		std::array<char, 256> Buffer{};
		size_t Read = 0;
		while ((Read = fread(Buffer.data(), 1, Buffer.size(), Pipe)) > 0)
		{
			Run.Output.append(Buffer.data(), Read);
		}
		const int Raw = pclose(Pipe);
		// An end other than a normal exit gives -1, the value a run that never started keeps.
		Run.Status = WIFEXITED(Raw) ? WEXITSTATUS(Raw) : -1;
	}
	if (!ErrorFile.empty())
	{
		std::ifstream Stream(ErrorFile);
		std::stringstream Text;
		Text << Stream.rdbuf();
		Run.Errors = Text.str();
		std::remove(ErrorFile.c_str());
	}
	return Run;
}
