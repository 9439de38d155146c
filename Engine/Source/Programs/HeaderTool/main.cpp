/*
 * Runs the header tool on the arguments after the program name.
 */
#include "Driver.h"

#include <iostream>

int main(int Argc, char** Argv)
{
	return HeaderTool::RunHeaderTool(std::vector<std::string>(Argv + 1, Argv + Argc), std::cerr);
}
