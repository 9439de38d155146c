#pragma once

// The header tool's command line:
//   HeaderTool --module NAME --package /Script/NAME --output DIR --headers LISTFILE
// LISTFILE holds one header path per line. For every header Foo.h it writes Foo.generated.h and
// Foo.gen.cpp into DIR, and once <NAME>.init.gen.cpp; files whose content is unchanged are left
// alone so that builds stay incremental.

#include <iosfwd>
#include <string>
#include <vector>

namespace HeaderTool
{

// Returns the process exit code; problems go to Errors as "file:line: error: message".
int RunHeaderTool(const std::vector<std::string>& Args, std::ostream& Errors);

// "Foo" for ".../Foo.h" (the name up to its first dot).
std::string HeaderBaseName(const std::string& Path);

} // namespace HeaderTool
