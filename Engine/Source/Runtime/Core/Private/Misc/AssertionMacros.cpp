#include "Misc/AssertionMacros.h"

#include <cstdio>
#include <cstdlib>
#include <set>
#include <string>
#include <utility>

#include "Logging/LogMacros.h"

DEFINE_LOG_CATEGORY_STATIC(LogAssert, Log, All);

void VarnockCheckFailed(const char* Expr, const char* File, int Line, const char* Message)
{
	std::fflush(stdout);
	std::fprintf(stderr, "Assertion failed: %s [%s:%d]%s%s\n", Expr ? Expr : "", File ? File : "?", Line,
		Message ? " " : "", Message ? Message : "");
	std::fflush(stderr);
	std::abort();
}

bool VarnockEnsureFailed(const char* Expr, const char* File, int Line)
{
	// Report each failing call site once; a failing ensure in a per-frame path would otherwise
	// flood the log.
	static std::set<std::pair<std::string, int>> Reported;
	if (Reported.emplace(File ? File : "?", Line).second)
	{
		VN_LOG(LogAssert, Error, "Ensure condition failed: %s [%s:%d]", Expr ? Expr : "", File ? File : "?", Line);
	}
	return false;
}
