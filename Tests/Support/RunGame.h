#pragma once

#include <string>

// Runs the varnock executable as a process with the given arguments (written as for the shell)
// and gives back its exit status and everything it printed. Standard input is /dev/null (it ends
// at once) unless PipedFrom names a shell command whose output is piped in or InputFile a file to
// read it from; standard error joins the output unless asked to be kept apart. Without a -Saved=
// argument the game keeps its saved settings in the test program's own saved folder.
struct FGameRunOptions
{
	std::string WorkingDirectory;
	std::string PipedFrom;
	std::string InputFile;
	bool bSeparateErrors = false;
};

struct FGameRun
{
	int Status = -1;
	std::string Output;
	// Standard error, when kept apart.
	std::string Errors;
};

FGameRun RunGame(const std::string& Arguments, const FGameRunOptions& Options = FGameRunOptions());
