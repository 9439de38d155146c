// The varnock executable, run as a process with its standard output and error in files.

#include "RunGame.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace
{
	namespace fs = std::filesystem;

	// The outcome of one run, with the two output streams kept apart so that tests can tell which
	// one a message went to.
	struct FRunResult
	{
		// Neither 0 nor 1, the two codes the tests expect, so a result that was never filled in
		// cannot pass.
		int ExitCode = -1;
		std::string Out;
		std::string Err;
	};

	// Gives a file path and not a /Game path. It goes to the shell without quotes, so the content
	// folder's path must hold no spaces or other characters special to the shell.
	std::string TestMap(const char* Name) { return std::string(VARNOCK_TEST_CONTENT_DIR) + "/Maps/" + Name + ".json"; }

	// Text around a path in single quotes, for the shell. Built by appending: GCC 12 at -O3
	// warns (wrongly) about "'" + path + "'".
	std::string Quoted(const std::string& Before, const fs::path& Path, const std::string& After = "'")
	{
		// Only the opening quote is added here. After has to supply the closing one, so a caller
		// that passes its own text must begin it with a quote: Before "-Content=" and After "'
		// -Fps=30" give -Content='path' -Fps=30. A path that itself holds a single quote would end
		// the quoting early.
		std::string Text = Before;
		Text += '\'';
		Text += Path.string();
		Text += After;
		return Text;
	}

	// Each test gets its own scratch folder, removed afterwards.
	class LaunchTest : public ::testing::Test
	{
	protected:
		void SetUp() override
		{
			// The test name keeps tests apart, and the process id keeps apart test processes that
			// run at the same time.
			Scratch = fs::temp_directory_path() /
				("varnock_launch_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) + "_" + std::to_string(getpid()));
			fs::create_directories(Scratch);
		}

		void TearDown() override
		{
			// The overload with an error code does not throw, so a folder that cannot be removed
			// does not fail the test.
			std::error_code Ignored;
			fs::remove_all(Scratch, Ignored);
		}

		// Args are written as for the shell. Standard input is /dev/null (neither a terminal nor a
		// pipe) unless Input names a program whose output is piped in.
		FRunResult Run(const std::string& Args, const std::string& PipedFrom = "")
		{
			FGameRunOptions Options;
			// Relative names on the command line, and the search for a Content folder, start from
			// here, so a run does not depend on where the tests were launched.
			Options.WorkingDirectory = Scratch.string();
			Options.PipedFrom = PipedFrom;
			Options.bSeparateErrors = true;
			const FGameRun Game = RunGame(Args, Options);
			FRunResult Result;
			Result.ExitCode = Game.Status;
			Result.Out = Game.Output;
			Result.Err = Game.Errors;
			return Result;
		}

		fs::path WriteScratchFile(const char* Name, const std::string& Text)
		{
			const fs::path Path = Scratch / Name;
			// The stream is a temporary that closes at the end of this statement, so the text is
			// on disk before a run reads it.
			std::ofstream(Path) << Text;
			return Path;
		}

		fs::path Scratch;
	};

	TEST_F(LaunchTest, VersionAndHelpPrintAndExit)
	{
		const FRunResult Version = Run("-version");
		EXPECT_EQ(Version.ExitCode, 0);
		// Compares the whole output, so an extra line such as a log message would fail as well.
		EXPECT_EQ(Version.Out, "Varnock " VARNOCK_TEST_VERSION "\n");
		EXPECT_EQ(Version.Err, "");
		for (const char* Flag : {"--help", "-h", "-help"})
		{
			const FRunResult Help = Run(Flag);
			EXPECT_EQ(Help.ExitCode, 0) << Flag;
			// Searching backwards from position 0 can only match at the very start, which makes
			// this a "begins with" test.
			EXPECT_EQ(Help.Out.rfind("Usage: varnock [MAP] [options]", 0), 0u) << Flag << " said: " << Help.Out;
			EXPECT_NE(Help.Out.find("-Content=DIR"), std::string::npos);
			EXPECT_EQ(Help.Err, "") << Flag;
		}
	}

	TEST_F(LaunchTest, StartUpErrorsExitNonZeroWithAMessageOnStandardError)
	{
		struct FCase
		{
			std::string Args;
			std::string Message;
		};
		// Each message is a part of the expected text, matched anywhere in the errors. The number
		// cases cover different ways to go wrong: 0 and 1e-300 lie below the range and 1e300 above
		// it, while nan compares false with both limits and so slips through a plain "too small or
		// too large" check. 1e308 seconds is a finite number, yet too long to run.
		const FCase Cases[] = {
			{ "/Game/Maps/NoSuchMapAnywhere", "Error: " },
			{ Quoted("", Scratch / "missing.json"), "Error: " },
			{ TestMap("LaunchBasic") + " -Script=no_such_script.txt", "Error: cannot read the script file 'no_such_script.txt'" },
			{ TestMap("LaunchBasic") + " -Fps=0", "Error: -Fps" },
			{ TestMap("LaunchBasic") + " -Fps=1e-300", "Error: -Fps takes a number of frames per second from 0.1 to 10000" },
			{ TestMap("LaunchBasic") + " -Fps=1e300", "Error: -Fps" },
			{ TestMap("LaunchBasic") + " -Fps=nan", "Error: -Fps" },
			{ TestMap("LaunchBasic") + " -Seconds=-1", "Error: -Seconds" },
			{ TestMap("LaunchBasic") + " -Seconds=1e308", "Error: -Seconds: 1e+308 seconds is too long to run" },
			{ TestMap("LaunchBasic") + " --frobnicate", "Error: unknown option '--frobnicate'" },
			{ TestMap("LaunchBasic") + Quoted(" -Content=", Scratch / "nowhere"), "Error: -Content: there is no folder" },
		};
		for (const FCase& Case : Cases)
		{
			// The command acts as a probe: it prints "Broadcast tracing" as soon as it runs. Its
			// absence shows that every error, even an unreadable script that would come after it,
			// is found before the first command.
			const FRunResult Result = Run(Case.Args + " -ExecCmds=\"trace on\"");
			EXPECT_EQ(Result.ExitCode, 1) << Case.Args;
			EXPECT_NE(Result.Err.find(Case.Message), std::string::npos) << Case.Args << " said: " << Result.Err;
			// Nothing ran.
			EXPECT_EQ(Result.Out.find("Broadcast tracing"), std::string::npos) << Case.Args;
		}
	}

	// Every frame rate the command line takes is one the game can run; just outside is refused
	// before anything runs.
	TEST_F(LaunchTest, FpsAtItsLimitsRunsAWaitAndJustOutsideIsRefused)
	{
		struct FCase
		{
			const char* Fps;
			bool bAccepted;
			const char* LifeSpanLeft; // of a 100 s life span after `wait 1`
		};
		// A wait lasts whole frames. At 10000 frames per second, one second is 10000 short frames
		// and 99 s of the span remain. At 0.1 the shortest possible wait is a single frame of 10
		// s, which leaves 90.
		const FCase Cases[] = {
			{ "10000", true, "99.0" },
			{ "9999", true, "99.0" },
			{ "0.1", true, "90.0" }, // one frame of 10 s
			{ "10001", false, "" },
			{ "0.0999", false, "" },
		};
		for (const FCase& Case : Cases)
		{
			// Setting and reading the life span in the same run, with only the wait between them,
			// makes the span a clock for the game time that passed.
			const FRunResult Result = Run(TestMap("LaunchBasic") + " -Fps=" + Case.Fps +
				" -ExecCmds=\"ke LaunchStart SetLifeSpan 100;wait 1;ke LaunchStart GetLifeSpan;quit\"");
			if (Case.bAccepted)
			{
				EXPECT_EQ(Result.ExitCode, 0) << Case.Fps << " said: " << Result.Err;
				EXPECT_EQ(Result.Err, "") << Case.Fps;
				EXPECT_NE(Result.Out.find(std::string("LaunchStart.GetLifeSpan = ") + Case.LifeSpanLeft), std::string::npos) << Case.Fps << " printed: " << Result.Out;
			}
			else
			{
				EXPECT_EQ(Result.ExitCode, 1) << Case.Fps;
				// The refused value is repeated as it was typed, and the exact match also rules
				// out any second message.
				EXPECT_EQ(Result.Err, std::string("Error: -Fps takes a number of frames per second from 0.1 to 10000, not '") + Case.Fps + "'\n") << Case.Fps;
				EXPECT_EQ(Result.Out.find("GetLifeSpan"), std::string::npos) << Case.Fps << ": nothing ran";
			}
		}
	}

	TEST_F(LaunchTest, ExecCmdsRunInOrderAndStopAtQuit)
	{
		// The blanks around "wait 1" must be trimmed. The unknown command does not stop the list,
		// since quit is still obeyed: the "trace off" behind it never prints.
		const FRunResult Result = Run(TestMap("LaunchBasic") + " -ExecCmds=\"trace on; wait 1 ;frobnicate 3;quit;trace off\"");
		// Leaving by quit does not hide the earlier failure.
		EXPECT_EQ(Result.ExitCode, 1) << "a command failed";
		EXPECT_NE(Result.Out.find("Broadcast tracing is on."), std::string::npos) << Result.Out;
		EXPECT_EQ(Result.Out.find("Broadcast tracing is off."), std::string::npos) << Result.Out;
		EXPECT_NE(Result.Err.find("Command not recognized: frobnicate 3"), std::string::npos) << Result.Err;
	}

	TEST_F(LaunchTest, ScriptRunsAfterExecCmdsSkippingBlankAndCommentLines)
	{
		// The "trace off" line has blanks on both sides and a Windows line ending, so it is
		// recognized only if all of these are stripped.
		const fs::path Script = WriteScratchFile("play.txt",
			"# a comment\n"
			"\n"
			"// another comment\n"
			"   trace off  \r\n"
			"getall PlayerStart PlayerStartTag\n"
			"wait 0.5\n"
			"ListTypes /Script/Varnock\n"
			"ListTypes /Script/Engine\n");
		// The last argument closes the quote round the script path and then adds two more options.
		const FRunResult Result = Run(TestMap("LaunchBasic") + Quoted(" -ExecCmds=\"trace on\" -Script=", Script, "' -Seconds=1 -Fps=30"));
		EXPECT_EQ(Result.ExitCode, 0) << Result.Err;
		const size_t On = Result.Out.find("Broadcast tracing is on.");
		const size_t Off = Result.Out.find("Broadcast tracing is off.");
		ASSERT_NE(On, std::string::npos) << Result.Out;
		ASSERT_NE(Off, std::string::npos) << Result.Out;
		// The option turns tracing on and the script turns it off, so the positions of the two
		// messages give the order in which they ran.
		EXPECT_LT(On, Off);
		EXPECT_NE(Result.Out.find("LaunchStart.PlayerStartTag = North\n"), std::string::npos) << Result.Out;
		// The line breaks on both sides make this match a whole line. The list has to show the
		// name without its C++ prefix, and AActor must not turn up as a line of its own.
		EXPECT_NE(Result.Out.find("\nActor\n"), std::string::npos);
		EXPECT_EQ(Result.Out.find("\nAActor\n"), std::string::npos);
		// A comment line taken for a command would be quoted back in the error, and both comment
		// lines contain this word.
		EXPECT_EQ(Result.Err.find("comment"), std::string::npos) << Result.Err;
	}

	TEST_F(LaunchTest, PipedStandardInputIsReadUntilQuit)
	{
		// The doubled backslashes leave \n in the shell command, which printf then turns into line
		// breaks.
		const FRunResult Result = Run(TestMap("LaunchBasic"), "printf 'trace on\\nquit\\ntrace off\\n'");
		EXPECT_EQ(Result.ExitCode, 0) << Result.Err;
		EXPECT_NE(Result.Out.find("Broadcast tracing is on."), std::string::npos) << Result.Out;
		EXPECT_EQ(Result.Out.find("Broadcast tracing is off."), std::string::npos) << Result.Out;
		EXPECT_EQ(Result.Out.find("> "), std::string::npos) << "a prompt is for terminals only";
	}

	// A command that fails makes the run fail, wherever it came from but a terminal; the rest
	// still runs. Each error is said once.
	TEST_F(LaunchTest, AFailedCommandFailsTheRunAndIsReportedOnce)
	{
		// The failing command comes first in both files, so the output of the second shows that
		// the rest was still carried out.
		const fs::path Script = WriteScratchFile("play.txt", "wait 1e308\ntrace on\n");
		const fs::path Input = WriteScratchFile("input.txt", "open /Game/Maps/NoSuchMap\ntrace off\n");
		struct FCase
		{
			std::string Args;
			std::string Input;
			std::string Message;
			std::string LaterOutput;
		};
		// One case for each source: the option, the script and piped input. The failures differ
		// too: an unknown command, a wait that is too long and a map that does not exist.
		const FCase Cases[] = {
			{ "-ExecCmds=\"frobnicate;trace on\"", "", "Command not recognized: frobnicate", "Broadcast tracing is on." },
			{ Quoted("-Script=", Script), "", "Error: wait: 1e+308 seconds is too long", "Broadcast tracing is on." },
			{ "", Quoted("cat ", Input), "Error: no map '/Game/Maps/NoSuchMap'", "Broadcast tracing is off." },
		};
		for (const FCase& Case : Cases)
		{
			const FRunResult Result = Run(TestMap("LaunchBasic") + " " + Case.Args, Case.Input);
			EXPECT_EQ(Result.ExitCode, 1) << Case.Args << Case.Input;
			EXPECT_NE(Result.Err.find(Case.Message), std::string::npos) << Case.Args << " said: " << Result.Err;
			// One line break means one line of errors, so a message said twice, or a closing
			// summary, would fail here.
			EXPECT_EQ(std::count(Result.Err.begin(), Result.Err.end(), '\n'), 1) << Case.Args << " said: " << Result.Err;
			EXPECT_NE(Result.Out.find(Case.LaterOutput), std::string::npos) << Case.Args << " printed: " << Result.Out;
		}
	}

	TEST_F(LaunchTest, StandardInputRedirectedFromAFileIsRead)
	{
		const fs::path Input = WriteScratchFile("input.txt", "trace on\n");
		// Calls RunGame directly because Run can only pipe from a program and has no way to pass
		// an input file.
		FGameRunOptions Options;
		Options.WorkingDirectory = Scratch.string();
		Options.bSeparateErrors = true;
		Options.InputFile = Input.string();
		const FGameRun Game = RunGame(TestMap("LaunchBasic"), Options);
		// The file holds no quit, so reaching its end has to finish the run, and as a success.
		EXPECT_EQ(Game.Status, 0) << Game.Errors;
		EXPECT_NE(Game.Output.find("Broadcast tracing is on."), std::string::npos) << Game.Output;
	}

	TEST_F(LaunchTest, ContentFolderComesFromTheOptionOrTheWorkingFolder)
	{
		// A content folder of its own with one level in it, chosen by the option...
		const fs::path Content = Scratch / "Mine";
		fs::create_directories(Content / "Maps");
		// Neither run below names a map, so the level has to come from this setting.
		std::ofstream(Content / "Config.json") << "{ \"DefaultMap\": \"/Game/Maps/Tiny\" }";
		// The name TinyStart exists only in this level, so seeing it in the output proves which
		// content folder was read.
		std::ofstream(Content / "Maps" / "Tiny.json") << "{ \"Class\": \"World\", \"GameMode\": \"GameModeBase\", \"Actors\": [ { \"Class\": \"PlayerStart\", \"Name\": \"TinyStart\" } ] }";
		const FRunResult Chosen = Run(Quoted("-Content=", Content, "' -ExecCmds=\"getall PlayerStart PlayerStartTag\""));
		EXPECT_EQ(Chosen.ExitCode, 0) << Chosen.Err;
		EXPECT_NE(Chosen.Out.find("TinyStart.PlayerStartTag"), std::string::npos) << Chosen.Out;

		// ...or found as Content/ in the working folder.
		fs::rename(Content, Scratch / "Content");
		const FRunResult Found = Run("-ExecCmds=\"getall PlayerStart PlayerStartTag\"");
		EXPECT_EQ(Found.ExitCode, 0) << Found.Err;
		EXPECT_NE(Found.Out.find("TinyStart.PlayerStartTag"), std::string::npos) << Found.Out;
	}
}
