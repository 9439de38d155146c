#pragma once

#include <string>

// Runs the varnock executable as a process with the given arguments (written as for the shell)
// and gives back its exit status and everything it printed. Standard input is closed (neither a
// terminal nor a pipe) unless PipedFrom names a shell command whose output is piped in; standard
// error joins the output unless asked to be kept apart. Without a -Saved= argument the game
// keeps its saved settings in the test program's own saved folder.
struct FGameRunOptions
{
	std::string WorkingDirectory;
	std::string PipedFrom;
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
