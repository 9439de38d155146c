// Sound classes: what a player hears of a sound follows its class and every class above it, for
// sounds played once and for audio components, at the moment it is heard.

#include <gtest/gtest.h>

#include "TestWorld.h"
#include "Components/AudioComponent.h"
#include "Kismet/GameplayStatics.h"
#include "Sound/SoundClass.h"
#include "Sound/SoundCue.h"

namespace
{
	// Each test starts with a cue in class Music, whose parent is Master, so one sound hangs under
	// a chain of two classes. The tests change volumes on these objects, and SetUp makes them anew
	// each time.
	class SoundClassTest : public ::testing::Test
	{
	protected:
		void SetUp() override
		{
			World.StartPlay(nullptr, nullptr, false);
			Owner = World.Spawn<AActor>();
			Master = NewObject<USoundClass>(Owner);
			Music = NewObject<USoundClass>(Owner);
			Music->ParentClass = Master;
			Cue = NewObject<USoundCue>(Owner);
			Cue->SoundClassObject = Music;
		}

		FTestWorld World;
		AActor* Owner = nullptr;
		USoundClass* Master = nullptr;
		USoundClass* Music = nullptr;
		USoundCue* Cue = nullptr;
	};
}

TEST_F(SoundClassTest, SoundsPlayedOnceAreHeardAtTheirClassesVolumesWhenPlayed)
{
	Master->Volume = 0.5f;
	Music->Volume = 0.8f;
	Cue->VolumeMultiplier = 0.5f;
	UGameplayStatics::PlaySound2D(Owner, Cue, 2.0f);
	// Muting the master between two calls shows that a volume is fixed at the moment of playing:
	// the sound already recorded keeps its 0.4 (2.0 * 0.5 * 0.8 * 0.5), while the next one gets
	// zero.
	Master->Volume = 0.0f;
	UGameplayStatics::PlaySoundAtLocation(Owner, Cue, FVector::ZeroVector, FRotator::ZeroRotator, 2.0f);
	USoundCue* Classless = NewObject<USoundCue>(Owner);
	UGameplayStatics::PlaySound2D(Owner, Classless, 0.25f);

	const TArray<FRecordedSound>& Sounds = World->GetRecordedSounds();
	ASSERT_EQ(Sounds.Num(), 3);
	EXPECT_FLOAT_EQ(Sounds[0].Volume, 2.0f * 0.5f * 0.8f * 0.5f);
	EXPECT_EQ(Sounds[0].VolumeMultiplier, 2.0f) << "the call's own factor is kept apart";
	EXPECT_EQ(Sounds[1].Volume, 0.0f) << "the master class silences everything under it";
	EXPECT_FLOAT_EQ(Sounds[2].Volume, 0.25f);
}

TEST_F(SoundClassTest, AudioComponentsFollowTheirClassesWhilePlaying)
{
	UAudioComponent* Audio = NewObject<UAudioComponent>(Owner);
	Audio->SetSound(Cue);
	EXPECT_EQ(Audio->GetVolume(), 0.0f) << "silent until it plays";
	Audio->FadeIn(1.0f, 1.0f);
	World.AdvanceSeconds(0.5);
	Music->Volume = 0.5f;
	// Halfway through a one-second fade from silence the fade gives 0.5, and Music's new volume
	// halves that to 0.25.
	EXPECT_NEAR(Audio->GetVolume(), 0.5f * 0.5f, 0.02f);
	World.AdvanceSeconds(1.0);
	// At 1.5 seconds the fade is over, so the expected product needs no tolerance: 0.5 * 0.5 * 0.4
	// = 0.1.
	Audio->SetVolumeMultiplier(0.5f);
	Master->Volume = 0.4f;
	EXPECT_FLOAT_EQ(Audio->GetVolume(), 0.5f * 0.5f * 0.4f) << "a change of class volume is heard at once";
}

TEST_F(SoundClassTest, AClassLoopCountsEachClassOnce)
{
	Master->Volume = 0.5f;
	Music->Volume = 0.5f;
	// Music and Master are now each other's parent. The walk upward has to stop at a class already
	// counted; a second round would give 0.0625.
	Master->ParentClass = Music;
	EXPECT_FLOAT_EQ(Music->GetVolume(), 0.25f);
	EXPECT_FLOAT_EQ(Cue->GetVolume(), 0.25f);
}
