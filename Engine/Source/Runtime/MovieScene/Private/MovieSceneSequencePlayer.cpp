/*
 * Moves a playback position between 0 and the duration in either direction, with Update and Stop
 * both ending through StopAt, so each stop leaves a settled state before OnStop is raised.
 */
#include "MovieSceneSequencePlayer.h"

#include <cmath>

void UMovieSceneSequencePlayer::Initialize(UMovieSceneSequence* InSequence)
{
	// Stops first so that OnStop handlers still find the old sequence in GetSequence.
	Stop();
	Sequence = InSequence;
	PlaybackPosition = 0.0f;
}

float UMovieSceneSequencePlayer::GetDuration() const
{
	return Sequence ? FMath::Max(Sequence->Duration, 0.0f) : 0.0f;
}

void UMovieSceneSequencePlayer::Play()
{
	if (!Sequence || IsPlaying())
	{
		return;
	}
	const float Duration = GetDuration();
	if (PlayRate >= 0.0f && PlaybackPosition >= Duration)
	{
		PlaybackPosition = 0.0f;
	}
	else if (PlayRate < 0.0f && PlaybackPosition <= 0.0f)
	{
		PlaybackPosition = Duration;
	}
	Status = EMovieScenePlayerStatus::Playing;
	OnPlay.Broadcast();
}

void UMovieSceneSequencePlayer::Stop()
{
	if (IsPlaying())
	{
		StopAt(0.0f);
	}
}

void UMovieSceneSequencePlayer::SetPlayRate(float InPlayRate)
{
	// A rate that is not a number would leave the position undefined for good.
	PlayRate = std::isnan(InPlayRate) ? 0.0f : InPlayRate;
}

void UMovieSceneSequencePlayer::Update(float DeltaSeconds)
{
	if (!IsPlaying())
	{
		return;
	}
	const float Duration = GetDuration();
	PlaybackPosition += DeltaSeconds * PlayRate;
	// At a duration of 6 and a rate of 1, position 5.9 plus a 0.2 second frame gives 6.1, and the
	// player stops at exactly 6.
	if (PlayRate >= 0.0f && PlaybackPosition >= Duration)
	{
		StopAt(Duration);
	}
	else if (PlayRate < 0.0f && PlaybackPosition <= 0.0f)
	{
		StopAt(0.0f);
	}
}

void UMovieSceneSequencePlayer::StopAt(float Position)
{
	Status = EMovieScenePlayerStatus::Stopped;
	PlaybackPosition = Position;
	OnStop.Broadcast();
}
