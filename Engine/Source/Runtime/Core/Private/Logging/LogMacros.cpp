/*
 * Keeps the registries of log categories and sinks, and delivers each message first to the console
 * and then to the sinks. Categories register in their constructor and leave in their destructor,
 * so lookups by name see the ones that currently exist. LogLine does not compare a message with
 * its category's verbosity, so that choice belongs to its callers. FLogCapture is a sink that
 * records messages for as long as it lives and can mute the console through GLogSilent meanwhile.
 */
#include "Logging/LogMacros.h"

#include <cstdio>
#include <cstdlib>
#include <vector>

DEFINE_LOG_CATEGORY(LogTemp);

// Mutes console output except for Fatal messages; sinks receive messages either way.
bool GLogSilent = false;

namespace
{
	// Created on first use and never destroyed, so categories and sinks may register from
	// static constructors and unregister from static destructors in any order.
	std::vector<FLogCategoryBase*>& GetCategories()
	{
		static auto* Categories = new std::vector<FLogCategoryBase*>();
		return *Categories;
	}

	std::vector<FLogSink*>& GetSinks()
	{
		static auto* Sinks = new std::vector<FLogSink*>();
		return *Sinks;
	}

	// Indexed by the numeric verbosity value, so the order must match ELogVerbosity. Both ToString
	// and the parser rely on it.
	const TCHAR* const VerbosityNames[] = {"NoLogging", "Fatal", "Error", "Warning", "Display", "Log", "Verbose", "VeryVerbose"};
}

const TCHAR* ToString(ELogVerbosity::Type Verbosity)
{
	// The mask strips any bits outside the level before it is used as an index.
	const int32 Index = Verbosity & ELogVerbosity::VerbosityMask;
	return Index < static_cast<int32>(VN_ARRAY_COUNT(VerbosityNames)) ? VerbosityNames[Index] : "Unknown";
}

// OutVerbosity is written only on success, so a caller's earlier value survives unrecognised text.
bool ParseLogVerbosityFromString(const FString& Text, ELogVerbosity::Type& OutVerbosity)
{
	const FString Trimmed = Text.TrimStartAndEnd();
	for (int32 Index = 0; Index < static_cast<int32>(VN_ARRAY_COUNT(VerbosityNames)); ++Index)
	{
		if (Trimmed == VerbosityNames[Index])
		{
			OutVerbosity = static_cast<ELogVerbosity::Type>(Index);
			return true;
		}
	}
	if (Trimmed == TEXT("All"))
	{
		OutVerbosity = ELogVerbosity::All;
		return true;
	}
	return false;
}

FLogCategoryBase::FLogCategoryBase(const TCHAR* InName, ELogVerbosity::Type InDefaultVerbosity, ELogVerbosity::Type InCompileTimeVerbosity)
	: Name(InName), Verbosity(InDefaultVerbosity), DefaultVerbosity(InDefaultVerbosity), CompileTimeVerbosity(InCompileTimeVerbosity)
{
	// The registry holds the raw address, so a category must stay where it was constructed until
	// its destructor removes it.
	GetCategories().push_back(this);
}

FLogCategoryBase::~FLogCategoryBase()
{
	std::erase(GetCategories(), this);
}

void FLogCategoryBase::SetVerbosity(ELogVerbosity::Type NewVerbosity)
{
	// Levels above the compile-time limit could never print anything.
	const auto Masked = static_cast<ELogVerbosity::Type>(NewVerbosity & ELogVerbosity::VerbosityMask);
	// A request that is too high is lowered, not refused: VeryVerbose on a category limited to Log
	// sets Log.
	Verbosity = Masked > CompileTimeVerbosity ? CompileTimeVerbosity : Masked;
}

// Ignores case and returns the earliest registered match, or null when there is none.
FLogCategoryBase* FindLogCategory(const TCHAR* Name)
{
	for (FLogCategoryBase* Category : GetCategories())
	{
		if (FCString::Stricmp(Category->GetName(), Name) == 0)
		{
			return Category;
		}
	}
	return nullptr;
}

// Goes on after the first match, because several category objects may share a name and all of them
// should change.
bool SetLogCategoryVerbosity(const TCHAR* Name, ELogVerbosity::Type Verbosity)
{
	bool bFound = false;
	for (FLogCategoryBase* Category : GetCategories())
	{
		if (FCString::Stricmp(Category->GetName(), Name) == 0)
		{
			Category->SetVerbosity(Verbosity);
			bFound = true;
		}
	}
	return bFound;
}

// The sink is not owned and must be removed before it dies. Adding it twice makes it receive
// messages twice; RemoveLogSink erases every entry for it.
void AddLogSink(FLogSink* Sink)
{
	if (Sink)
	{
		GetSinks().push_back(Sink);
	}
}

void RemoveLogSink(FLogSink* Sink)
{
	std::erase(GetSinks(), Sink);
}

namespace VarnockLogPrivate
{
	void LogLine(const FLogCategoryBase& Category, ELogVerbosity::Type Verbosity, const FString& Message)
	{
		const bool bToStderr = Verbosity == ELogVerbosity::Fatal || Verbosity == ELogVerbosity::Error;
		// A Fatal message prints even when silenced, since the process ends below.
		if (!GLogSilent || Verbosity == ELogVerbosity::Fatal)
		{
			// Only these two levels are named in the line, as in "LogTemp: Warning: text".
			const bool bLabelled = Verbosity == ELogVerbosity::Warning || Verbosity == ELogVerbosity::Error;
			FString Line = FString(Category.GetName()) + TEXT(": ");
			if (bLabelled)
			{
				Line += ToString(Verbosity);
				Line += TEXT(": ");
			}
			Line += Message;
			Line += '\n';
			if (bToStderr)
			{
				std::fflush(stdout); // keep the two streams in order when they share a terminal
				std::fputs(*Line, stderr);
				std::fflush(stderr);
			}
			else
			{
				std::fputs(*Line, stdout);
			}
		}

		// Copy: a sink may remove itself (or another) while receiving.
		const std::vector<FLogSink*> Sinks = GetSinks();
		for (FLogSink* Sink : Sinks)
		{
			Sink->Receive(Category.GetName(), Verbosity, Message);
		}

		// Comes last so that the sinks have received the message before the process ends.
		if (Verbosity == ELogVerbosity::Fatal)
		{
			FatalAbort();
		}
	}

	void FatalAbort()
	{
		// abort is not required to flush stdio buffers, so pending output is written out first.
		std::fflush(stdout);
		std::fflush(stderr);
		std::abort();
	}
}

// Remembers the flag before changing it. Nested silencing captures must end in reverse order for
// the first value to come back.
FLogCapture::FLogCapture(bool bSilenceConsole) : bRestoreSilent(bSilenceConsole), bPreviousSilent(GLogSilent)
{
	if (bSilenceConsole)
	{
		GLogSilent = true;
	}
	AddLogSink(this);
}

FLogCapture::~FLogCapture()
{
	// Unregisters before the members are destroyed, so no later message reaches a dead object.
	RemoveLogSink(this);
	if (bRestoreSilent)
	{
		GLogSilent = bPreviousSilent;
	}
}

void FLogCapture::Receive(const TCHAR* Category, ELogVerbosity::Type Verbosity, const FString& Message)
{
	Lines.Add(FCapturedLogLine{FString(Category), Verbosity, Message});
}

bool FLogCapture::Contains(const FString& Text) const
{
	return Lines.ContainsByPredicate([&Text](const FCapturedLogLine& Line) { return Line.Message.Contains(Text); });
}

int32 FLogCapture::Count(ELogVerbosity::Type Verbosity) const
{
	// Counts exact matches of the level, not that level and more severe ones.
	int32 Result = 0;
	for (const FCapturedLogLine& Line : Lines)
	{
		Result += Line.Verbosity == Verbosity ? 1 : 0;
	}
	return Result;
}
