#pragma once

#include "Lexer.h"
#include "Model.h"

#include <string_view>

namespace HeaderTool
{

// Reads one reflected header. BaseName is the header's file name without extension ("Foo" for
// Foo.h): a header with classes or structs must end its includes with "Foo.generated.h".
// Throws FHeaderError on the first problem.
FHeaderModel ParseHeader(std::string_view Source, std::string_view BaseName);

} // namespace HeaderTool
