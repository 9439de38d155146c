#pragma once

// Categorised logging. A category is declared once in a header and defined once in a source:
//
//   DECLARE_LOG_CATEGORY_EXTERN(LogWaves, Log, All);   // header
//   DEFINE_LOG_CATEGORY(LogWaves);                      // source
//   VN_LOG(LogWaves, Warning, TEXT("Wave %d has no spawns"), Index);
//
// Lines read "LogWaves: Warning: text" for warnings and errors and "LogWaves: text" otherwise.
// Log, Display and Warning go to stdout, Error and Fatal to stderr; Fatal then aborts.
// Verbose and VeryVerbose are printed only after the category's level has been raised.

#include <type_traits>

#include "CoreTypes.h"
#include "Containers/Array.h"
#include "Containers/StringType.h"
#include "Logging/LogVerbosity.h"
#include "UObject/NameTypes.h"

class CORE_API FLogCategoryBase
{
public:
	FLogCategoryBase(const TCHAR* InName, ELogVerbosity::Type InDefaultVerbosity, ELogVerbosity::Type InCompileTimeVerbosity);
	~FLogCategoryBase();
	FLogCategoryBase(const FLogCategoryBase&) = delete;
	FLogCategoryBase& operator=(const FLogCategoryBase&) = delete;

	const TCHAR* GetName() const { return Name ? Name : ""; }
	FName GetCategoryName() const { return FName(GetName()); }
	ELogVerbosity::Type GetVerbosity() const { return Verbosity; }
	ELogVerbosity::Type GetDefaultVerbosity() const { return DefaultVerbosity; }
	void SetVerbosity(ELogVerbosity::Type NewVerbosity);
	void ResetVerbosity() { Verbosity = DefaultVerbosity; }

	// Fatal messages are never suppressed.
	bool IsSuppressed(ELogVerbosity::Type MessageVerbosity) const
	{
		return MessageVerbosity != ELogVerbosity::Fatal && MessageVerbosity > Verbosity;
	}

private:
	const TCHAR* Name;
	ELogVerbosity::Type Verbosity;
	ELogVerbosity::Type DefaultVerbosity;
	ELogVerbosity::Type CompileTimeVerbosity;
};

template<ELogVerbosity::Type InDefaultVerbosity, ELogVerbosity::Type InCompileTimeVerbosity>
class FLogCategory : public FLogCategoryBase
{
public:
	static constexpr ELogVerbosity::Type CompileTimeVerbosity = InCompileTimeVerbosity;

	explicit FLogCategory(const TCHAR* InName) : FLogCategoryBase(InName, InDefaultVerbosity, InCompileTimeVerbosity) {}
};

// Every category created so far (several static categories may share a name).
CORE_API FLogCategoryBase* FindLogCategory(const TCHAR* Name);
// Sets the level of every category with this name (case-insensitive); false if there is none.
CORE_API bool SetLogCategoryVerbosity(const TCHAR* Name, ELogVerbosity::Type Verbosity);

// Receives every line that passes its category's level, after the console has printed it.
class CORE_API FLogSink
{
public:
	virtual ~FLogSink() = default;
	virtual void Receive(const TCHAR* Category, ELogVerbosity::Type Verbosity, const FString& Message) = 0;
};

CORE_API void AddLogSink(FLogSink* Sink);
CORE_API void RemoveLogSink(FLogSink* Sink);

// When true, nothing but Fatal messages is printed to stdout/stderr; sinks still receive all.
extern CORE_API bool GLogSilent;

struct FCapturedLogLine
{
	FString Category;
	ELogVerbosity::Type Verbosity;
	FString Message; // the formatted text, without the "Category: " prefix
};

// Records log lines while it exists, for tests:
//   FLogCapture Capture(true /*silence the console*/);
//   ... ; EXPECT_TRUE(Capture.Contains(TEXT("no spawns")));
class CORE_API FLogCapture : public FLogSink
{
public:
	explicit FLogCapture(bool bSilenceConsole = false);
	~FLogCapture() override;
	FLogCapture(const FLogCapture&) = delete;
	FLogCapture& operator=(const FLogCapture&) = delete;

	void Receive(const TCHAR* Category, ELogVerbosity::Type Verbosity, const FString& Message) override;

	const TArray<FCapturedLogLine>& GetLines() const { return Lines; }
	int32 Num() const { return Lines.Num(); }
	// True if any captured message contains Text (ignoring case).
	bool Contains(const FString& Text) const;
	int32 Count(ELogVerbosity::Type Verbosity) const;
	void Clear() { Lines.Reset(); }

private:
	TArray<FCapturedLogLine> Lines;
	bool bRestoreSilent;
	bool bPreviousSilent;
};

namespace VarnockLogPrivate
{
	// Sends one finished message: console (per level), then sinks; aborts after a Fatal one.
	CORE_API void LogLine(const FLogCategoryBase& Category, ELogVerbosity::Type Verbosity, const FString& Message);
	[[noreturn]] CORE_API void FatalAbort();

	template<typename... ArgTypes>
	void Logf(const FLogCategoryBase& Category, ELogVerbosity::Type Verbosity, const TCHAR* Format, const ArgTypes&... Args)
	{
		LogLine(Category, Verbosity, FString::PrintfImpl(Format, VarnockPrivate::ToPrintfArg(Args)...));
	}
}

#define DECLARE_LOG_CATEGORY_EXTERN(CategoryName, DefaultVerbosity, CompileTimeVerbosity) \
	extern struct FLogCategory##CategoryName \
		: public FLogCategory<ELogVerbosity::DefaultVerbosity, ELogVerbosity::CompileTimeVerbosity> \
	{ \
		FLogCategory##CategoryName() : FLogCategory(TEXT(#CategoryName)) {} \
	} CategoryName

#define DEFINE_LOG_CATEGORY(CategoryName) FLogCategory##CategoryName CategoryName

#define DEFINE_LOG_CATEGORY_STATIC(CategoryName, DefaultVerbosity, CompileTimeVerbosity) \
	static struct FLogCategory##CategoryName \
		: public FLogCategory<ELogVerbosity::DefaultVerbosity, ELogVerbosity::CompileTimeVerbosity> \
	{ \
		FLogCategory##CategoryName() : FLogCategory(TEXT(#CategoryName)) {} \
	} CategoryName

// Messages above the category's compile-time level are compiled out.
#define VN_LOG(CategoryName, Verbosity, Format, ...) \
	do \
	{ \
		if constexpr (ELogVerbosity::Verbosity <= std::remove_reference_t<decltype(CategoryName)>::CompileTimeVerbosity || \
					  ELogVerbosity::Verbosity == ELogVerbosity::Fatal) \
		{ \
			if (!(CategoryName).IsSuppressed(ELogVerbosity::Verbosity)) \
			{ \
				::VarnockLogPrivate::Logf(CategoryName, ELogVerbosity::Verbosity, Format __VA_OPT__(, ) __VA_ARGS__); \
			} \
			if constexpr (ELogVerbosity::Verbosity == ELogVerbosity::Fatal) \
			{ \
				::VarnockLogPrivate::FatalAbort(); \
			} \
		} \
	} while (0)

#define VN_CLOG(Condition, CategoryName, Verbosity, Format, ...) \
	do \
	{ \
		if (Condition) \
		{ \
			VN_LOG(CategoryName, Verbosity, Format __VA_OPT__(, ) __VA_ARGS__); \
		} \
	} while (0)

#define VN_LOG_ACTIVE(CategoryName, Verbosity) (!(CategoryName).IsSuppressed(ELogVerbosity::Verbosity))
#define VN_SET_LOG_VERBOSITY(CategoryName, Verbosity) (CategoryName).SetVerbosity(ELogVerbosity::Verbosity)

// The general-purpose category.
DECLARE_LOG_CATEGORY_EXTERN(LogTemp, Log, All);
