#pragma once

// Writes the reflection code of one header: Foo.generated.h (the GENERATED_BODY() macros) and
// Foo.gen.cpp (the registration of its classes, interfaces, structs, enums and delegate
// signatures), plus the module's <Module>.init.gen.cpp.

#include "Model.h"

#include <string>
#include <string_view>
#include <vector>

namespace HeaderTool
{

struct FWriterSettings
{
	std::string Module;  // "Varnock"
	std::string Package; // "/Script/Varnock"
	// Every reflected header of the module, as listed. Each Foo.gen.cpp includes the others
	// after Foo.h: a header may only forward-declare the classes and structs that its properties
	// and parameters name, and building their reflection needs those types complete.
	std::vector<std::string> ModuleHeaders;
};

struct FGeneratedCode
{
	std::string Header; // Foo.generated.h
	std::string Source; // Foo.gen.cpp
};

// "FID_Varnock_Foo": what CURRENT_FILE_ID is while Foo.h is read.
std::string MakeFileId(std::string_view Module, std::string_view BaseName);

// The name a class or struct is registered under: the C++ name without its A/U/F prefix
// ("WaveManager" for AWaveManager, "ANS_HitDetection" for UANS_HitDetection).
std::string RegisteredName(std::string_view CppName);

// HeaderPath is written into Foo.gen.cpp's #include as it is.
FGeneratedCode WriteGeneratedCode(const FHeaderModel& Model, const FWriterSettings& Settings, std::string_view HeaderPath, std::string_view BaseName);

std::string WriteModuleInit(const FWriterSettings& Settings);

} // namespace HeaderTool
