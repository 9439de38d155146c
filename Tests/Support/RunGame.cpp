#include "RunGame.h"

#include <array>
#include <cstdio>
#include <sys/wait.h>

FGameRun RunGame(const std::string& Arguments)
{
	FGameRun Run;
	const std::string Command = std::string(VARNOCK_EXE) + " " + Arguments + " < /dev/null 2>&1";
	FILE* Pipe = popen(Command.c_str(), "r");
	if (Pipe == nullptr)
	{
		return Run;
	}
	std::array<char, 256> Buffer{};
	while (fgets(Buffer.data(), int(Buffer.size()), Pipe) != nullptr)
	{
		Run.Output += Buffer.data();
	}
	const int Raw = pclose(Pipe);
	Run.Status = WIFEXITED(Raw) ? WEXITSTATUS(Raw) : -1;
	return Run;
}
