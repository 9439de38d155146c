// Level sequences: a sequence actor's player plays its sequence with the actor's tick, at its
// play rate, and raises its play and stop events as the cutscene code relies on.

#include <gtest/gtest.h>

#include "TestWorld.h"
#include "EventLog.h"
#include "LevelSequenceActor.h"

namespace
{
	// One sequence of 1 second on one actor, ticked in steps of 0.25 seconds, so at rate 1 it ends
	// on the fourth frame. The tests count frames on that basis; changing either number changes
	// their expectations.
	class LevelSequenceTest : public ::testing::Test
	{
	protected:
		void SetUp() override
		{
			World.DeltaSeconds = 0.25f; // exact in binary, so positions compare exactly
			Sequence = NewObject<ULevelSequence>(World.Get());
			Sequence->Duration = 1.0f;
			Actor = World.Place<ALevelSequenceActor>();
			// The asset is assigned before play starts, and the player is fetched only afterwards.
			Actor->LevelSequenceAsset = Sequence;
			World.StartPlay();
			Player = Actor->GetSequencePlayer();
			// A fatal failure in SetUp makes gtest skip the test body, so the tests can use Player
			// without checking it.
			ASSERT_NE(Player, nullptr);
			Log.Listen(Player->OnPlay, TEXT("OnPlay"));
			Log.Listen(Player->OnStop, TEXT("OnStop"));
		}

		FTestWorld World;
		FEventLog Log;
		ULevelSequence* Sequence = nullptr;
		ALevelSequenceActor* Actor = nullptr;
		ULevelSequencePlayer* Player = nullptr;
	};

	TEST_F(LevelSequenceTest, PlayRaisesOnPlayAtOnceAndTheEndRaisesOnStopInThatFrame)
	{
		EXPECT_EQ(Player->GetDuration(), 1.0f);
		Player->Play();
		EXPECT_TRUE(Player->IsPlaying());
		EXPECT_EQ(Log.All(), TArray<FString>({TEXT("OnPlay()")}));

		// Three frames of 0.25 reach 0.75, one short of the end.
		World.Tick(3);
		EXPECT_EQ(Player->GetPlaybackPosition(), 0.75f);
		EXPECT_TRUE(Player->IsPlaying());
		EXPECT_EQ(Log.Count(TEXT("OnStop")), 0);

		World.Tick();
		EXPECT_FALSE(Player->IsPlaying());
		EXPECT_EQ(Player->GetPlaybackPosition(), 1.0f);
		EXPECT_EQ(Log.All(), TArray<FString>({TEXT("OnPlay()"), TEXT("OnStop()")}));

		// Further frames after the end must not raise OnStop again.
		World.Tick(4);
		EXPECT_EQ(Log.Count(TEXT("OnStop")), 1);
	}

	TEST_F(LevelSequenceTest, ThePlayRateScalesTheFrameTime)
	{
		struct FCase
		{
			float Rate;
			int32 FramesToEnd;
		};
		// Frames to the end are 1 / (0.25 * rate): rate 2 moves 0.5 a frame and needs 2, rate 0.5
		// moves 0.125 and needs 8. Rate 1000 would move 250 in one frame and simply ends there.
		for (const FCase& Case : {FCase{1.0f, 4}, FCase{2.0f, 2}, FCase{0.5f, 8}, FCase{1000.0f, 1}})
		{
			Player->SetPlayRate(Case.Rate);
			Player->Play();
			// For the last case this is Tick(0), which must run no frame, or the sequence would
			// already be over.
			World.Tick(Case.FramesToEnd - 1);
			EXPECT_TRUE(Player->IsPlaying()) << "rate " << Case.Rate;
			World.Tick();
			EXPECT_FALSE(Player->IsPlaying()) << "rate " << Case.Rate;
		}
		// Each case plays to its end before the next begins, so every Play counts as a new start.
		EXPECT_EQ(Log.Count(TEXT("OnPlay")), 4);
		EXPECT_EQ(Log.Count(TEXT("OnStop")), 4);
	}

	TEST_F(LevelSequenceTest, ARateChangedDuringPlayHoldsFromTheNextFrame)
	{
		Player->Play();
		World.Tick();
		Player->SetPlayRate(2.0f);
		World.Tick();
		// The first frame adds 0.25 at rate 1 and the second adds 0.5 at rate 2. The time already
		// played is not rescaled.
		EXPECT_EQ(Player->GetPlaybackPosition(), 0.75f);
		EXPECT_EQ(Player->GetPlayRate(), 2.0f);
	}

	TEST_F(LevelSequenceTest, StopRaisesOnStopAndRewindsOnlyWhenPlaying)
	{
		Player->Stop();
		EXPECT_TRUE(Log.All().IsEmpty());

		Player->Play();
		World.Tick(2);
		Player->Stop();
		EXPECT_FALSE(Player->IsPlaying());
		// Stop goes back to 0, whereas running out leaves the position at the end, 1.0.
		EXPECT_EQ(Player->GetPlaybackPosition(), 0.0f);
		EXPECT_EQ(Log.All(), TArray<FString>({TEXT("OnPlay()"), TEXT("OnStop()")}));

		Player->Stop();
		EXPECT_EQ(Log.Count(TEXT("OnStop")), 1);
	}

	TEST_F(LevelSequenceTest, PlayWhilePlayingChangesNothingAndPlayAfterTheEndStartsOver)
	{
		Player->Play();
		World.Tick();
		Player->Play();
		EXPECT_EQ(Log.Count(TEXT("OnPlay")), 1);
		// The second Play neither rewinds nor raises an event.
		EXPECT_EQ(Player->GetPlaybackPosition(), 0.25f);

		World.Tick(3);
		ASSERT_FALSE(Player->IsPlaying());
		Player->Play();
		EXPECT_EQ(Player->GetPlaybackPosition(), 0.0f);
		// Three frames from 0 reach 0.75, so the player is still running; continuing from the old
		// end position would have stopped it.
		World.Tick(3);
		EXPECT_TRUE(Player->IsPlaying());
	}

	TEST_F(LevelSequenceTest, ANegativeRatePlaysBackToTheStart)
	{
		Player->SetPlayRate(-1.0f);
		Player->Play();
		// With a negative rate, Play from the start position jumps to the end, and four frames of
		// -0.25 bring it down to 0.
		EXPECT_EQ(Player->GetPlaybackPosition(), 1.0f);
		World.Tick(4);
		EXPECT_FALSE(Player->IsPlaying());
		EXPECT_EQ(Player->GetPlaybackPosition(), 0.0f);
		EXPECT_EQ(Log.Count(TEXT("OnStop")), 1);
	}

	TEST_F(LevelSequenceTest, AnActorWithoutASequenceDoesNotPlay)
	{
		Actor->SetSequence(nullptr);
		Player->Play();
		EXPECT_FALSE(Player->IsPlaying());
		EXPECT_TRUE(Log.All().IsEmpty());
	}

	TEST_F(LevelSequenceTest, AnotherSequenceStopsThePlayingOneAndPlaysFromItsStart)
	{
		Player->Play();
		World.Tick(2);
		ULevelSequence* Other = NewObject<ULevelSequence>(World.Get());
		Other->Duration = 3.0f;
		// The swap comes at 0.5 of the old sequence: it raises one OnStop, rewinds, and takes the
		// duration from the new asset.
		Actor->SetSequence(Other);
		EXPECT_EQ(Log.Count(TEXT("OnStop")), 1);
		EXPECT_EQ(Player->GetPlaybackPosition(), 0.0f);
		EXPECT_EQ(Player->GetDuration(), 3.0f);
	}
}
