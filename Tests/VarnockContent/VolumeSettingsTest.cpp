// The player's saved volumes are what is heard: in the menu and in a play level, the level's
// game mode sets the sound classes from the settings before anything plays.

#include <gtest/gtest.h>

#include "TestWorld.h"
#include "Content/ContentLoader.h"
#include "Engine/Engine.h"
#include "Gameplay/VarnockGameMode.h"
#include "Sound/SoundClass.h"
#include "VolumeSettingsComponent.h"
#include "UI/BindingsGameUserSettings.h"
#include "ContentClass.h"

namespace
{
	class VolumeSettingsTest : public ::testing::Test
	{
	protected:
		void SetUp() override
		{
			Content::SetContentDir(FString(VARNOCK_PROJECT_DIR) / TEXT("Content"));
			GEngine->ResetGameUserSettings();
			Settings = UBindingsGameUserSettings::GetBindingsGameUserSettings();
			ASSERT_NE(Settings, nullptr);
		}

		void TearDown() override
		{
			// The classes outlive the test; the next one starts from the defaults.
			for (const TCHAR* Class : {TEXT("/Game/Audio/SCL_Master"), TEXT("/Game/Audio/SCL_Music"), TEXT("/Game/Audio/SCL_Sfx"), TEXT("/Game/Audio/SCL_Ui")})
			{
				if (USoundClass* Loaded = LoadObject<USoundClass>(nullptr, Class))
				{
					Loaded->Volume = 1.0f;
				}
			}
			GEngine->ResetGameUserSettings();
			Content::SetContentDir(FString(VARNOCK_TEST_CONTENT_DIR));
		}

		// The last sound played whose path holds Name.
		const FRecordedSound* Heard(const TCHAR* Name) const
		{
			const FRecordedSound* Found = nullptr;
			for (const FRecordedSound& Sound : World->GetRecordedSounds())
			{
				Found = Sound.SoundPath.Contains(Name) ? &Sound : Found;
			}
			return Found;
		}

		FTestWorld World;
		UBindingsGameUserSettings* Settings = nullptr;
	};
}

TEST_F(VolumeSettingsTest, TheMenuMusicIsHeardAtTheMusicAndMasterVolumesFromItsFirstNote)
{
	Settings->MasterVolume = 0.5f;
	Settings->MusicVolume = 0.6f;
	World.StartPlay(ClassAt(TEXT("/Game/UI/Menu/BP_MenuGameMode")));
	const FRecordedSound* Music = Heard(TEXT("SC_MenuMusic"));
	ASSERT_NE(Music, nullptr);
	EXPECT_FLOAT_EQ(Music->Volume, 0.5f * 0.6f);
}

TEST_F(VolumeSettingsTest, PlayLevelEffectsFollowTheEffectsVolumeAndOutOfRangeValuesAreClamped)
{
	Settings->MasterVolume = 1.7f;
	Settings->SfxVolume = 0.25f;
	Settings->MusicVolume = -1.0f;
	World.StartPlay(ClassAt(TEXT("/Game/Gameplay/BP_VarnockGameMode")), nullptr, false);
	AVarnockGameMode* GameMode = Cast<AVarnockGameMode>(World->GetAuthGameMode());
	ASSERT_NE(GameMode, nullptr);

	GameMode->PlayFootSound(EGroundType::DIRT, FVector::ZeroVector);
	const FRecordedSound* Step = Heard(TEXT("SC_FootstepsDirt"));
	ASSERT_NE(Step, nullptr);
	EXPECT_FLOAT_EQ(Step->Volume, 0.25f) << "master read as 1";
	USoundClass* Music = LoadObject<USoundClass>(nullptr, TEXT("/Game/Audio/SCL_Music"));
	ASSERT_NE(Music, nullptr);
	EXPECT_EQ(Music->GetVolume(), 0.0f) << "below 0 reads as silence";

	// A change made while the level runs is heard once applied.
	Settings->SfxVolume = 1.0f;
	GameMode->FindComponentByClass<UVolumeSettingsComponent>()->Apply();
	GameMode->PlayFootSound(EGroundType::DIRT, FVector::ZeroVector);
	EXPECT_FLOAT_EQ(Heard(TEXT("SC_FootstepsDirt"))->Volume, 1.0f);
}
