#pragma once

// Fixed-size integer names, the character type and the small macros that every engine and
// game file uses. Text is UTF-8 throughout: TCHAR is char and TEXT() leaves a literal as it is.

#include <cstddef>
#include <cstdint>

using int8 = std::int8_t;
using int16 = std::int16_t;
using int32 = std::int32_t;
using int64 = std::int64_t;
using uint8 = std::uint8_t;
using uint16 = std::uint16_t;
using uint32 = std::uint32_t;
using uint64 = std::uint64_t;
using SIZE_T = std::size_t;
using TCHAR = char;
using ANSICHAR = char;
using UTF8CHAR = char;

#define TEXT(x) x

#ifndef INDEX_NONE
#define INDEX_NONE (-1)
#endif

#define FORCEINLINE inline
#define FORCENOINLINE

// Export macros of the modules expand to nothing: everything links statically.
#define CORE_API
#define COREUOBJECT_API
#define ENGINE_API
#define UMG_API
#define SLATECORE_API
#define INPUTCORE_API
#define ENHANCEDINPUT_API
#define NIAGARA_API
#define LEVELSEQUENCE_API
#define MOVIESCENE_API
#define PAPER2D_API
#define PHYSICSCORE_API
#define VARNOCK_API

// Assertions: check() stops the program in every build, since a broken invariant in the
// engine is never recoverable; ensure() reports once and lets the caller carry on.
[[noreturn]] void VarnockCheckFailed(const char* Expr, const char* File, int Line, const char* Message);
bool VarnockEnsureFailed(const char* Expr, const char* File, int Line);

#define check(expr) ((expr) ? (void)0 : VarnockCheckFailed(#expr, __FILE__, __LINE__, nullptr))
#define checkf(expr, msg, ...) ((expr) ? (void)0 : VarnockCheckFailed(#expr, __FILE__, __LINE__, msg))
#define checkNoEntry() VarnockCheckFailed("unreachable", __FILE__, __LINE__, nullptr)
#define ensure(expr) ((expr) ? true : VarnockEnsureFailed(#expr, __FILE__, __LINE__))
#define ensureMsgf(expr, msg, ...) ((expr) ? true : VarnockEnsureFailed(#expr, __FILE__, __LINE__))
#define verify(expr) check(expr)
