// Audio components: playing, stopping, fading in and out over world time, and the calls they
// record.

#include <gtest/gtest.h>

#include "TestWorld.h"
#include "Components/AudioComponent.h"
#include "Sound/SoundCue.h"
#include "TestObjects.h"

namespace
{
	class AudioComponentTest : public ::testing::Test
	{
	protected:
		// Play starts before the component is created, so Audio joins a world already running. It
		// begins with no sound and an empty call record, so a test that wants playback calls
		// SetSound first, and that call takes up an entry of its own.
		void SetUp() override
		{
			World.StartPlay(nullptr, nullptr, false);
			Owner = World.Spawn<AActor>();
			Audio = NewObject<UAudioComponent>(Owner);
			Sound = NewObject<USoundCue>(Owner);
		}

		FTestWorld World;
		AActor* Owner = nullptr;
		UAudioComponent* Audio = nullptr;
		USoundCue* Sound = nullptr;
	};

	TEST_F(AudioComponentTest, NothingPlaysWithoutASound)
	{
		Audio->Play();
		EXPECT_FALSE(Audio->IsPlaying());
		Audio->FadeIn(1.0f);
		EXPECT_FALSE(Audio->IsPlaying());
		// An assertion rather than an expectation, because the lines below index entries 0 and 1
		// and must not run on a shorter array.
		ASSERT_EQ(Audio->GetRecordedCalls().Num(), 2) << "the calls are kept all the same";
		EXPECT_EQ(Audio->GetRecordedCalls()[0].Call, TEXT("Play"));
		EXPECT_EQ(Audio->GetRecordedCalls()[1].Call, TEXT("FadeIn"));
	}

	TEST_F(AudioComponentTest, PlayAndStop)
	{
		Audio->SetSound(Sound);
		EXPECT_FALSE(Audio->IsPlaying());
		Audio->Play(0.5f);
		EXPECT_TRUE(Audio->IsPlaying());
		EXPECT_FLOAT_EQ(Audio->GetFadeVolume(), 1.0f);
		Audio->Stop();
		EXPECT_FALSE(Audio->IsPlaying());

		const TArray<FRecordedAudioCall>& Calls = Audio->GetRecordedCalls();
		// Three calls give three entries: the IsPlaying and GetFadeVolume queries made in between
		// leave no trace.
		ASSERT_EQ(Calls.Num(), 3);
		EXPECT_EQ(Calls[0].Call, TEXT("SetSound"));
		EXPECT_EQ(Calls[0].Sound.Get(), Sound);
		EXPECT_EQ(Calls[1].Call, TEXT("Play"));
		EXPECT_FLOAT_EQ(Calls[1].StartTime, 0.5f);
		EXPECT_EQ(Calls[2].Call, TEXT("Stop"));
	}

	TEST_F(AudioComponentTest, FadeInRisesOverWorldTime)
	{
		Audio->SetSound(Sound);
		Audio->FadeIn(1.0f, 0.8f, 2.0f, EAudioFaderCurve::Linear);
		EXPECT_TRUE(Audio->IsPlaying());
		EXPECT_FLOAT_EQ(Audio->GetFadeVolume(), 0.0f);
		World.AdvanceSeconds(0.5);
		// Half of the 1 s fade toward 0.8 on a linear curve gives 0.8 * 0.5 = 0.4.
		EXPECT_NEAR(Audio->GetFadeVolume(), 0.4f, 1e-4);
		World.AdvanceSeconds(1.0);
		// By now 1.5 s have passed, so the volume must hold at the target instead of running on to
		// 1.2.
		EXPECT_NEAR(Audio->GetFadeVolume(), 0.8f, 1e-6);

		const FRecordedAudioCall& Call = Audio->GetRecordedCalls().Last();
		EXPECT_EQ(Call.Call, TEXT("FadeIn"));
		EXPECT_FLOAT_EQ(Call.Duration, 1.0f);
		EXPECT_FLOAT_EQ(Call.VolumeLevel, 0.8f);
		EXPECT_FLOAT_EQ(Call.StartTime, 2.0f);
	}

	TEST_F(AudioComponentTest, FadeOutToSilenceStopsWhenItEnds)
	{
		Audio->SetSound(Sound);
		Audio->Play();
		Audio->FadeOut(0.5f, 0.0f, EAudioFaderCurve::Linear);
		EXPECT_TRUE(Audio->IsPlaying());
		World.AdvanceSeconds(0.25);
		// Play left the volume at 1, so half of the 0.5 s fade brings it to 0.5, and the sound
		// still counts as playing.
		EXPECT_NEAR(Audio->GetFadeVolume(), 0.5f, 1e-4);
		// 0.25 + 0.3 = 0.55 s, just past the end of the fade. Passing time alone stops the sound
		// here, with no call to Stop.
		World.AdvanceSeconds(0.3);
		EXPECT_FALSE(Audio->IsPlaying());

		// A fade to a quieter level keeps playing; a zero duration takes effect at once.
		Audio->Play();
		Audio->FadeOut(0.0f, 0.3f);
		EXPECT_TRUE(Audio->IsPlaying());
		EXPECT_FLOAT_EQ(Audio->GetFadeVolume(), 0.3f);
		Audio->FadeOut(0.0f, 0.0f);
		EXPECT_FALSE(Audio->IsPlaying());

		// Fading out what does not play is recorded and changes nothing.
		Audio->FadeOut(1.0f, 0.0f);
		EXPECT_FALSE(Audio->IsPlaying());
		EXPECT_EQ(Audio->GetRecordedCalls().Last().Call, TEXT("FadeOut"));
	}

	TEST_F(AudioComponentTest, AutoActivatingComponentWithASoundPlaysWhenItBeginsPlay)
	{
		AActor* Other = World.Spawn<AActor>();
		UAudioComponent* Silent = NewObject<UAudioComponent>(Other);
		EXPECT_FALSE(Silent->IsPlaying());
		EXPECT_TRUE(Silent->GetRecordedCalls().IsEmpty()) << "no sound: nothing is played";

		Audio->SetSound(Sound);
		// Makes the component inactive first, so the playing seen below is the work of Activate
		// and not left over from SetSound.
		Audio->Deactivate();
		EXPECT_FALSE(Audio->IsActive());
		Audio->Activate();
		EXPECT_TRUE(Audio->IsPlaying());
		Audio->Deactivate();
		EXPECT_FALSE(Audio->IsPlaying());
	}

	// Level start: a level's sounds start before any actor begins play, so an actor's BeginPlay
	// may fade out or stop a sound for good, its own or another actor's.
	TEST(AudioComponentLevelStart, BeginPlayFindsTheLevelsSoundsPlayingAndMayStopThem)
	{
		// Unlike the fixture's world, this one has not started: actors are placed and sounds set
		// first, so that StartPlay meets them as a level's own content.
		FTestWorld Level;
		ATestActor* Director = Level.Place<ATestActor>();
		AActor* Speaker = Level.Place<AActor>();
		UAudioComponent* Music = NewObject<UAudioComponent>(Speaker);
		Music->SetSound(NewObject<USoundCue>(Speaker));
		UAudioComponent* Own = NewObject<UAudioComponent>(Director);
		Own->SetSound(NewObject<USoundCue>(Director));

		TArray<FString> Seen;
		// The hook is shared by the whole class and captures locals by reference. It notes both
		// states before stopping anything, since the other order would record silence of its own
		// making.
		ATestActor::BeginPlayHook() = [&](ATestActor*) {
			Seen.Add(Music->IsPlaying() ? TEXT("music playing") : TEXT("music silent"));
			Seen.Add(Own->IsPlaying() ? TEXT("own playing") : TEXT("own silent"));
			Music->Stop();
			Own->FadeOut(0.0f, 0.0f);
		};
		Level.StartPlay(nullptr, nullptr, false);
		// Cleared before the captured locals go out of scope; otherwise the next ATestActor to
		// begin play would call into dead references.
		ATestActor::BeginPlayHook() = nullptr;

		// Exactly two entries, because the hook runs once: Speaker is a plain AActor and does not
		// call it.
		EXPECT_EQ(Seen, TArray<FString>({ TEXT("music playing"), TEXT("own playing") }));
		EXPECT_FALSE(Music->IsPlaying()) << "the speaker's start of play does not start it again";
		EXPECT_FALSE(Own->IsPlaying());
		EXPECT_FALSE(Music->IsActive());
	}
}
