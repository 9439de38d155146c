#pragma once

#include <string>

// Runs the varnock executable as a process with the given arguments (standard input closed,
// standard error joined to the output) and gives back its exit status and everything it printed.
struct FGameRun
{
	int Status = -1;
	std::string Output;
};

FGameRun RunGame(const std::string& Arguments);
