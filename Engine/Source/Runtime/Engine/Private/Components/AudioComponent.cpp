/*
 * Works out playback from a few flags and the world clock, with nothing ticking. Play, FadeIn and
 * StartFade set a start level, a target and a duration, and GetFadeVolume interpolates linearly
 * between them whenever it is asked. A fade to silence ends by itself because IsPlaying compares
 * the clock with the end of the fade. Sound changes, plays, stops and fades are also appended to
 * RecordedCalls with their arguments and the world time.
 */
#include "Components/AudioComponent.h"
#include "Engine/World.h"

UAudioComponent::UAudioComponent()
{
	bAutoActivate = true;
}

double UAudioComponent::Now() const
{
	UWorld* World = GetWorld();
	return World ? World->GetTimeSeconds() : 0.0;
}

void UAudioComponent::Record(const TCHAR* Call, float Duration, float VolumeLevel, float StartTime, EAudioFaderCurve Curve)
{
	FRecordedAudioCall Entry;
	Entry.Call = Call;
	Entry.Sound = Sound.Get();
	Entry.Duration = Duration;
	Entry.VolumeLevel = VolumeLevel;
	Entry.StartTime = StartTime;
	Entry.Curve = Curve;
	Entry.WorldTime = Now();
	RecordedCalls.Add(Entry);
}

void UAudioComponent::StartFade(float Duration, float ToLevel)
{
	// The current level must be read before the fields below change, since GetFadeVolume is
	// computed from them. A FadeOut one second into a two second FadeIn to 1.0 therefore starts at
	// 0.5.
	FadeFrom = GetFadeVolume();
	FadeTo = ToLevel;
	FadeStart = Now();
	FadeDuration = FMath::Max(Duration, 0.0f);
}

float UAudioComponent::GetVolume() const
{
	return Sound ? GetFadeVolume() * VolumeMultiplier * Sound->GetVolume() : 0.0f;
}

float UAudioComponent::GetFadeVolume() const
{
	if (!IsPlaying())
	{
		return 0.0f;
	}
	// A fade without length is at its target at once; this also keeps the division below away from
	// zero.
	if (FadeDuration <= 0.0f)
	{
		return FadeTo;
	}
	const float Alpha = FMath::Clamp(float((Now() - FadeStart) / FadeDuration), 0.0f, 1.0f);
	return FadeFrom + (FadeTo - FadeFrom) * Alpha;
}

bool UAudioComponent::IsPlaying() const
{
	if (!bIsPlaying)
	{
		return false;
	}
	// The flag can stay set after a fade to silence; the clock decides. A fade begun at 10 with
	// duration 2 counts as stopped from 12 on.
	return !(bStopWhenFadedOut && Now() >= FadeStart + FadeDuration);
}

void UAudioComponent::SetSound(USoundBase* NewSound)
{
	const bool bWasPlaying = IsPlaying();
	Sound = NewSound;
	Record(TEXT("SetSound"), 0.0f, 1.0f, 0.0f, EAudioFaderCurve::Linear);
	if (bWasPlaying)
	{
		bIsPlaying = Sound != nullptr;
		// Drops a pending stop, so the new sound still counts as playing when the old fade-out
		// would have ended.
		bStopWhenFadedOut = false;
	}
}

void UAudioComponent::Play(float StartTime)
{
	Record(TEXT("Play"), 0.0f, 1.0f, StartTime, EAudioFaderCurve::Linear);
	bIsPlaying = Sound != nullptr;
	bStopWhenFadedOut = false;
	FadeFrom = FadeTo = 1.0f;
	FadeDuration = 0.0f;
	bIsActive = bIsPlaying;
}

void UAudioComponent::Stop()
{
	Record(TEXT("Stop"), 0.0f, 0.0f, 0.0f, EAudioFaderCurve::Linear);
	bIsPlaying = false;
	bStopWhenFadedOut = false;
	bIsActive = false;
}

void UAudioComponent::FadeIn(float FadeInDuration, float FadeVolumeLevel, float StartTime, EAudioFaderCurve FadeCurve)
{
	Record(TEXT("FadeIn"), FadeInDuration, FadeVolumeLevel, StartTime, FadeCurve);
	bIsPlaying = Sound != nullptr;
	bStopWhenFadedOut = false;
	bIsActive = bIsPlaying;
	FadeFrom = 0.0f;
	FadeTo = FadeVolumeLevel;
	FadeStart = Now();
	FadeDuration = FMath::Max(FadeInDuration, 0.0f);
}

void UAudioComponent::FadeOut(float FadeOutDuration, float FadeVolumeLevel, EAudioFaderCurve FadeCurve)
{
	Record(TEXT("FadeOut"), FadeOutDuration, FadeVolumeLevel, 0.0f, FadeCurve);
	if (!IsPlaying())
	{
		bIsPlaying = false;
		return;
	}
	StartFade(FadeOutDuration, FadeVolumeLevel);
	// Only a fade to zero or below ends playback; one to 0.3 goes on playing at that level.
	bStopWhenFadedOut = FadeVolumeLevel <= 0.0f;
}

void UAudioComponent::Activate(bool bReset)
{
	if (bReset || !IsActive())
	{
		// Without a sound the component stays active though nothing plays; with one, Play sets the
		// flag again from bIsPlaying.
		bIsActive = true;
		if (Sound)
		{
			Play();
		}
	}
}

void UAudioComponent::Deactivate()
{
	if (IsPlaying())
	{
		Stop();
	}
	bIsActive = false;
}
