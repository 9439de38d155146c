// Collision presets: the engine's own, and the project's from the "CollisionProfiles" of its
// settings file, which components take by name.

#include "Content/ContentLoader.h"
#include "Components/BoxComponent.h"
#include "Engine/CollisionProfile.h"
#include "TestWorld.h"

#include <filesystem>
#include <fstream>
#include <vector>
#include <gtest/gtest.h>

namespace
{
	namespace fs = std::filesystem;

	// A content folder of its own per test (the settings are read once per folder) holding only
	// Config.json.
	class CollisionProfileTest : public ::testing::Test
	{
	protected:
		// Writes Json to Config.json in a fresh folder and makes that the content folder. The
		// folder must be new on each call, because settings already read for an earlier folder
		// would otherwise be answered again.
		void UseConfig(const char* Json)
		{
			const ::testing::TestInfo* Info = ::testing::UnitTest::GetInstance()->current_test_info();
			// The suffix is the number of folders made so far, read before the new one is added:
			// the first call in a test ends in -0, the second in -1.
			const fs::path Dir = fs::temp_directory_path() / (std::string("varnock-profiles-") + Info->name() + "-" + std::to_string(Dirs.size()));
			Dirs.push_back(Dir);
			fs::create_directories(Dir);
			// The stream is a temporary, so the file is flushed and closed at the end of this
			// statement, before the content folder is switched to it.
			std::ofstream(Dir / "Config.json") << Json;
			Content::SetContentDir(FString(Dir.string().c_str()));
		}

		void TearDown() override
		{
			// The shared test content comes back first, so the content folder no longer points at
			// a directory about to be deleted.
			Content::SetContentDir(FString(VARNOCK_TEST_CONTENT_DIR));
			for (const fs::path& Dir : Dirs)
			{
				// With an error code remove_all reports failure instead of throwing; a folder that
				// cannot be deleted does not fail the test.
				std::error_code Ignored;
				fs::remove_all(Dir, Ignored);
			}
		}

		FTestWorld World;
		std::vector<fs::path> Dirs;
	};
}

TEST_F(CollisionProfileTest, ComponentsTakeTheProjectsPresetsByName)
{
	UseConfig(R"({"CollisionProfiles": [
		{"Name": "SnappingObject", "CollisionEnabled": "QueryOnly", "ObjectType": "ECC_WorldDynamic", "DefaultResponse": "ECR_Ignore",
		 "Responses": [{"Channel": "ECC_GameTraceChannel4", "Response": "ECR_Block"}, {"Channel": "ECC_Pawn", "Response": "ECR_Overlap"}]}]})");
	ASSERT_TRUE(Content::GetProjectConfig().bLoaded) << *Content::GetProjectConfig().Error;

	AActor* Owner = World.Spawn<AActor>();
	UBoxComponent* Box = NewObject<UBoxComponent>(Owner);
	Box->SetCollisionProfileName(FName(TEXT("SnappingObject")));
	EXPECT_EQ(Box->GetCollisionProfileName(), FName(TEXT("SnappingObject")));
	EXPECT_EQ(Box->GetCollisionEnabled(), ECollisionEnabled::QueryOnly);
	EXPECT_EQ(Box->GetCollisionObjectType(), ECC_WorldDynamic);
	EXPECT_EQ(Box->GetCollisionResponseToChannel(ECC_GameTraceChannel4), ECR_Block);
	EXPECT_EQ(Box->GetCollisionResponseToChannel(ECC_Pawn), ECR_Overlap);
	// ECC_Visibility is not in the Responses list, so it gets the preset's DefaultResponse.
	EXPECT_EQ(Box->GetCollisionResponseToChannel(ECC_Visibility), ECR_Ignore);

	// The engine's presets stay beside them.
	Box->SetCollisionProfileName(FName(TEXT("NoCollision")));
	EXPECT_EQ(Box->GetCollisionEnabled(), ECollisionEnabled::NoCollision);
	EXPECT_EQ(FCollisionProfile::Find(FName(TEXT("DetectionZone"))), nullptr);
}

TEST_F(CollisionProfileTest, ABrokenPresetIsAnErrorOfTheSettingsFile)
{
	struct FCase
	{
		const char* Json;
		const TCHAR* Place;
	};
	const FCase Cases[] = {
		{R"({"CollisionProfiles": {"Name": "A"}})", TEXT("CollisionProfiles: expected an array")},
		{R"({"CollisionProfiles": [{"Name": "A"}, {"ObjectType": "ECC_Pawn"}]})", TEXT("CollisionProfiles[1]: a collision profile needs a Name")},
		{R"({"CollisionProfiles": [{"Name": "A", "Responses": [{"Channel": "ECC_Nowhere"}]}]})", TEXT("CollisionProfiles[0].Responses[0].Channel")},
	};
	for (const FCase& Case : Cases)
	{
		UseConfig(Case.Json);
		const Content::FProjectConfig& Config = Content::GetProjectConfig();
		EXPECT_FALSE(Config.bLoaded) << Case.Json;
		EXPECT_TRUE(Config.Error.Contains(Case.Place)) << *Config.Error;
		// One bad entry discards the whole list: in the second case the entry "A" is well formed,
		// yet neither the config nor Find has it.
		EXPECT_EQ(Config.CollisionProfiles.Num(), 0) << Case.Json;
		EXPECT_EQ(FCollisionProfile::Find(FName(TEXT("A"))), nullptr) << Case.Json;
	}
}
