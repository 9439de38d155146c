// The tool as the build runs it: a list of headers in, files on disk out, written only when
// their content changes, and "file:line: error:" with nothing written when a header is broken.

#include "Driver.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>

namespace fs = std::filesystem;

namespace
{

// Gives each test its own directory under the system's temporary path, with a random number in the
// name so that parallel runs do not collide. Out is just a path and is not created, so the tool
// has to make it and a failed run can be recognised by its absence.
class HeaderToolRun : public testing::Test
{
protected:
	void SetUp() override
	{
		Root = fs::temp_directory_path() / ("HeaderToolTests_" + std::to_string(std::random_device{}()));
		fs::create_directories(Root / "src");
		Out = Root / "out" / "Generated";
	}

	void TearDown() override
	{
		// The overload with an error code does not throw, so a file that cannot be removed does
		// not fail the test.
		std::error_code Ec;
		fs::remove_all(Root, Ec);
	}

	fs::path WriteHeader(const std::string& Name, const std::string& Text) const
	{
		const fs::path P = Root / "src" / Name;
		// The temporary stream closes at the end of the statement, so the file is complete before
		// the tool reads it. Binary mode keeps the newlines as written.
		std::ofstream(P, std::ios::binary) << Text;
		return P;
	}

	int Run(const std::vector<fs::path>& Headers)
	{
		std::ofstream List(Root / "headers.txt", std::ios::binary);
		for (const fs::path& H : Headers)
		{
			List << H.string() << "\n";
		}
		List << "\n"; // a trailing blank line is ignored
		// Flushes the list to disk before the tool opens it. Clearing Errors next means its text
		// comes from this run alone.
		List.close();
		Errors.str("");
		return HeaderTool::RunHeaderTool({"--module", "Varnock", "--package", "/Script/Varnock", "--output", Out.string(), "--headers", (Root / "headers.txt").string()}, Errors);
	}

	static std::string Read(const fs::path& P)
	{
		std::ifstream In(P, std::ios::binary);
		std::ostringstream S;
		// A file that cannot be opened reads as empty text, so a search in it finds nothing.
		S << In.rdbuf();
		return S.str();
	}

	fs::path Root;
	fs::path Out;
	std::ostringstream Errors;
};

const char* const ActorHeader =
	"#pragma once\n#include \"Tower.generated.h\"\nUCLASS()\nclass ATower : public AActor\n{\n\tGENERATED_BODY()\n\tUPROPERTY() int32 Level = 1;\n};\n";

TEST_F(HeaderToolRun, WritesEveryExpectedFileAndOnlyChangedOnesAgain)
{
	const fs::path Tower = WriteHeader("Tower.h", ActorHeader);
	const fs::path Plain = WriteHeader("Plain.h", "#pragma once\n// UCLASS() only in a comment\nenum class ENotReflected { A };\n");
	ASSERT_EQ(Run({Tower, Plain}), 0) << Errors.str();
	const std::vector<fs::path> Files = {Out / "Tower.generated.h", Out / "Tower.gen.cpp", Out / "Plain.generated.h", Out / "Plain.gen.cpp", Out / "Varnock.init.gen.cpp"};
	for (const fs::path& F : Files)
	{
		ASSERT_TRUE(fs::exists(F)) << F;
	}
	EXPECT_NE(Read(Out / "Tower.generated.h").find("#define FID_Varnock_Tower_6_GENERATED_BODY"), std::string::npos);
	EXPECT_NE(Read(Out / "Tower.gen.cpp").find("#include \"" + Tower.string() + "\"\n#include \"" + Plain.string() + "\"\n"), std::string::npos);

	// Age every output, then run again: unchanged content leaves the files alone.
	const fs::file_time_type Old = fs::last_write_time(Files[0]) - std::chrono::hours(1);
	// An hour is well beyond the resolution of file times, so a rewrite shows up even when the
	// runs follow each other at once.
	for (const fs::path& F : Files)
	{
		fs::last_write_time(F, Old);
	}
	ASSERT_EQ(Run({Tower, Plain}), 0) << Errors.str();
	for (const fs::path& F : Files)
	{
		EXPECT_EQ(fs::last_write_time(F), Old) << F;
	}

	// A changed header rewrites its own outputs only.
	WriteHeader("Tower.h", std::string(ActorHeader) + "UENUM()\nenum class ETowerKind : uint8 { Arrow };\n");
	ASSERT_EQ(Run({Tower, Plain}), 0) << Errors.str();
	EXPECT_NE(fs::last_write_time(Out / "Tower.gen.cpp"), Old);
	EXPECT_NE(Read(Out / "Tower.gen.cpp").find("Z_Construct_UEnum_ETowerKind"), std::string::npos);
	EXPECT_EQ(fs::last_write_time(Out / "Tower.generated.h"), Old); // same bodies as before
	EXPECT_EQ(fs::last_write_time(Out / "Plain.gen.cpp"), Old);
}

TEST_F(HeaderToolRun, BrokenHeaderIsReportedWithFileAndLineAndNothingIsWritten)
{
	const fs::path Good = WriteHeader("Tower.h", ActorHeader);
	const fs::path Bad = WriteHeader("Broken.h", "#pragma once\n#include \"Broken.generated.h\"\nUCLASS()\nclass ABroken : public AActor\n{\n\tGENERATED_BODY()\n\tUFUNCTION() void Hit(float);\n};\n");
	// The good header comes first in the list, yet the output directory must not exist afterwards,
	// so parsing has to succeed for the whole list before anything is written.
	EXPECT_EQ(Run({Good, Bad}), 1);
	EXPECT_EQ(Errors.str(), Bad.string() + ":7: error: parameter 1 of 'Hit' has no name\n");
	EXPECT_FALSE(fs::exists(Out));
}

TEST_F(HeaderToolRun, CommandLineProblems)
{
	EXPECT_EQ(HeaderTool::RunHeaderTool({"--module", "Varnock"}, Errors), 2);
	EXPECT_NE(Errors.str().find("usage:"), std::string::npos);
	EXPECT_EQ(HeaderTool::RunHeaderTool({"--bogus", "x"}, Errors), 2);
	EXPECT_EQ(HeaderTool::RunHeaderTool({"--module", "V", "--output", Out.string(), "--headers", (Root / "missing.txt").string()}, Errors), 1);
	EXPECT_EQ(Run({Root / "src" / "Missing.h"}), 1);
	EXPECT_NE(Errors.str().find("Missing.h:1: error: cannot read"), std::string::npos);
}

TEST(HeaderBaseName, NameUpToTheFirstDot)
{
	EXPECT_EQ(HeaderTool::HeaderBaseName("/a/b/WaveManager.h"), "WaveManager");
	EXPECT_EQ(HeaderTool::HeaderBaseName("Foo.inl.h"), "Foo");
}

} // namespace
