/*
 * Drives log lines through VN_LOG and checks where they end up: a line first has to pass its
 * category's level, then goes to the console and to a live FLogCapture, whose stored lines the
 * tests read back. Category levels outlive a single test, so the tests that change one hold a
 * guard that resets it on exit. A capture built with true also silences the console, which is why
 * the test that expects text on stdout and stderr creates none. The ensure tests read their
 * reports through the same capture, while fatal lines and failed checks end the process and so run
 * as death tests.
 */
#include "Logging/LogMacros.h"
#include "Misc/AssertionMacros.h"

#include <gtest/gtest.h>

#include <string>

// The compile-time limit of All leaves the verbose levels in the build, so a test can switch them
// on at run time from the default of Log.
DEFINE_LOG_CATEGORY_STATIC(LogTestWaves, Log, All);
// Here the compile-time limit is Warning, which no run-time call can raise.
DEFINE_LOG_CATEGORY_STATIC(LogTestCapped, Log, Warning);

namespace
{
	// Restores a category's level after a test raised or lowered it.
	class FVerbosityGuard
	{
	public:
		explicit FVerbosityGuard(FLogCategoryBase& InCategory) : Category(InCategory) {}
		// Runs on an early return too, as when ASSERT_TRUE fails halfway, so a changed level can't
		// leak into later tests.
		~FVerbosityGuard() { Category.ResetVerbosity(); }

	private:
		FLogCategoryBase& Category;
	};

	// Gives repeated calls one shared ensure site, since reports are limited per place in the
	// source and not per condition.
	void FailEnsureAtOneSite()
	{
		ensure(false);
	}
}

TEST(LoggingTest, CaptureRecordsCategoryVerbosityAndFormattedText)
{
	FLogCapture Capture(true);
	const FString Name = "Grunt";
	VN_LOG(LogTestWaves, Warning, "Wave %d: %s missing", 3, *Name);
	VN_LOG(LogTestWaves, Display, "Spawned %s", Name); // an FString argument works for %s too
	VN_LOG(LogTemp, Log, "plain");

	// ASSERT leaves the test here if lines are missing, before the indexing below could read past
	// the end.
	ASSERT_EQ(Capture.Num(), 3);
	const FCapturedLogLine& First = Capture.GetLines()[0];
	EXPECT_STREQ(*First.Category, "LogTestWaves");
	EXPECT_EQ(First.Verbosity, ELogVerbosity::Warning);
	EXPECT_STREQ(*First.Message, "Wave 3: Grunt missing");
	EXPECT_STREQ(*Capture.GetLines()[1].Message, "Spawned Grunt");
	EXPECT_STREQ(*Capture.GetLines()[2].Category, "LogTemp");
	// The search ignores case: the stored text is "Wave 3: Grunt missing".
	EXPECT_TRUE(Capture.Contains("GRUNT MISSING"));
	EXPECT_EQ(Capture.Count(ELogVerbosity::Warning), 1);
}

TEST(LoggingTest, VerboseNeedsRaisedCategory)
{
	FVerbosityGuard Guard(LogTestWaves);
	FLogCapture Capture(true);
	VN_LOG(LogTestWaves, Verbose, "hidden");
	VN_LOG(LogTestWaves, VeryVerbose, "hidden");
	EXPECT_EQ(Capture.Num(), 0);

	// The lookup by name ignores case, and its result tells whether a category was found.
	ASSERT_TRUE(SetLogCategoryVerbosity("logtestwaves", ELogVerbosity::Verbose));
	VN_LOG(LogTestWaves, Verbose, "shown");
	VN_LOG(LogTestWaves, VeryVerbose, "still hidden");
	EXPECT_EQ(Capture.Num(), 1);

	LogTestWaves.SetVerbosity(ELogVerbosity::Error);
	VN_LOG(LogTestWaves, Warning, "below error");
	VN_LOG(LogTestWaves, Error, "error");
	// Only the Error line was added, taking the count from 1 to 2; the Warning is less severe than
	// the new level.
	EXPECT_EQ(Capture.Num(), 2);
	EXPECT_FALSE(SetLogCategoryVerbosity("NoSuchCategory", ELogVerbosity::Log));
}

TEST(LoggingTest, CompileTimeLevelCapsTheCategory)
{
	FVerbosityGuard Guard(LogTestCapped);
	FLogCapture Capture(true);
	LogTestCapped.SetVerbosity(ELogVerbosity::VeryVerbose);
	// The request for VeryVerbose was cut back to the compile-time limit.
	EXPECT_EQ(LogTestCapped.GetVerbosity(), ELogVerbosity::Warning);
	VN_LOG(LogTestCapped, Log, "compiled out");
	VN_LOG(LogTestCapped, Warning, "kept");
	EXPECT_EQ(Capture.Num(), 1);
}

TEST(LoggingTest, LinesGoToStdoutOrStderrByLevel)
{
	::testing::internal::CaptureStdout();
	::testing::internal::CaptureStderr();
	VN_LOG(LogTestWaves, Log, "log line");
	VN_LOG(LogTestWaves, Display, "display line");
	VN_LOG(LogTestWaves, Warning, "warning line");
	VN_LOG(LogTestWaves, Error, "error line %d", 7);
	const std::string Out = ::testing::internal::GetCapturedStdout();
	const std::string Err = ::testing::internal::GetCapturedStderr();

	// Log and Display lines carry no level name, Warning and Error lines do. Of these four levels
	// only Error goes to stderr.
	EXPECT_EQ(Out, "LogTestWaves: log line\nLogTestWaves: display line\nLogTestWaves: Warning: warning line\n");
	EXPECT_EQ(Err, "LogTestWaves: Error: error line 7\n");
}

TEST(LoggingTest, SilentStopsConsoleButNotSinks)
{
	FLogCapture Capture(true);
	::testing::internal::CaptureStdout();
	::testing::internal::CaptureStderr();
	VN_LOG(LogTestWaves, Log, "quiet");
	VN_LOG(LogTestWaves, Error, "quiet error");
	EXPECT_EQ(::testing::internal::GetCapturedStdout(), "");
	EXPECT_EQ(::testing::internal::GetCapturedStderr(), "");
	EXPECT_EQ(Capture.Num(), 2);
}

TEST(LoggingTest, CaptureStopsWhenDestroyed)
{
	{
		FLogCapture Inner(true);
		VN_LOG(LogTemp, Log, "inside");
		EXPECT_EQ(Inner.Num(), 1);
	}
	// The capture's destructor has to undo the silence it asked for, or later tests would lose
	// their console output.
	EXPECT_FALSE(GLogSilent);
	FLogCapture Later(true);
	VN_LOG(LogTemp, Log, "after");
	// A capture holds only lines logged during its own life, so "inside" is absent and "after"
	// sits at index 0.
	ASSERT_EQ(Later.Num(), 1);
	EXPECT_STREQ(*Later.GetLines()[0].Message, "after");
}

TEST(LoggingTest, VerbosityNames)
{
	EXPECT_STREQ(ToString(ELogVerbosity::Warning), "Warning");
	EXPECT_STREQ(ToString(ELogVerbosity::VeryVerbose), "VeryVerbose");
	ELogVerbosity::Type Parsed = ELogVerbosity::Log;
	EXPECT_TRUE(ParseLogVerbosityFromString("verbose", Parsed));
	EXPECT_EQ(Parsed, ELogVerbosity::Verbose);
	EXPECT_FALSE(ParseLogVerbosityFromString("loud", Parsed));
	// A failed parse leaves the output as it was, here still Verbose from the call before.
	EXPECT_EQ(Parsed, ELogVerbosity::Verbose);
}

TEST(LoggingTest, EnsureReportsOncePerCallSite)
{
	FLogCapture Capture(true);
	for (int32 Attempt = 0; Attempt < 3; ++Attempt)
	{
		FailEnsureAtOneSite();
	}
	EXPECT_EQ(Capture.Count(ELogVerbosity::Error), 1);
	EXPECT_TRUE(Capture.Contains("Ensure condition failed: false"));

	// ensure hands back the value of its condition, so it can stand inside an if.
	EXPECT_FALSE(ensure(1 + 1 == 3)); // a different site reports on its own
	EXPECT_EQ(Capture.Count(ELogVerbosity::Error), 2);
	EXPECT_TRUE(ensure(true));
}

TEST(LoggingDeathTest, FatalAndCheckAbort)
{
	// EXPECT_DEATH runs the statement in a child process and searches its stderr for the pattern,
	// so the abort doesn't end the test run.
	EXPECT_DEATH(VN_LOG(LogTestWaves, Fatal, "reactor %s", "breach"), "LogTestWaves: reactor breach");
	EXPECT_DEATH(check(1 == 2), "Assertion failed: 1 == 2");
	EXPECT_DEATH(checkf(false, "with a message"), "with a message");
}
