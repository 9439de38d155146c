#pragma once

#include "CoreMinimal.h"
#include "Components/SceneComponent.h"
#include "Sound/SoundBase.h"
#include "AudioComponent.generated.h"

UENUM()
enum class EAudioFaderCurve : uint8
{
	Linear,
	Logarithmic,
	SCurve,
	Sin,
	Count,
};

// One call an audio component received, as a test reads it.
struct FRecordedAudioCall
{
	FString Call;              // "SetSound", "Play", "Stop", "FadeIn", "FadeOut"
	TWeakObjectPtr<USoundBase> Sound;
	float Duration = 0.0f;     // fades
	float VolumeLevel = 1.0f;  // fades: the level faded to
	float StartTime = 0.0f;    // Play, FadeIn
	EAudioFaderCurve Curve = EAudioFaderCurve::Linear;
	double WorldTime = 0.0;
};

// A sound that an actor plays and controls. Nothing is heard: the component keeps whether it
// plays, the fade it is in, and every call it received. Fades move the volume over world time
// (linearly, whatever the curve); a fade-out to silence stops the sound when it ends. An active
// auto-activating component with a sound plays it when it begins play.
UCLASS()
class UAudioComponent : public USceneComponent
{
	GENERATED_BODY()

public:
	UAudioComponent();

	UPROPERTY(EditAnywhere, BlueprintReadOnly)
	TObjectPtr<USoundBase> Sound;
	UPROPERTY(EditAnywhere, BlueprintReadWrite)
	float VolumeMultiplier = 1.0f;
	UPROPERTY(EditAnywhere, BlueprintReadWrite)
	float PitchMultiplier = 1.0f;

	// Changes the sound; a playing component plays the new one from the start.
	UFUNCTION(BlueprintCallable)
	void SetSound(USoundBase* NewSound);
	USoundBase* GetSound() const { return Sound; }

	// Plays from StartTime at full fade volume; nothing plays without a sound.
	UFUNCTION(BlueprintCallable)
	virtual void Play(float StartTime = 0.0f);
	UFUNCTION(BlueprintCallable)
	virtual void Stop();
	// Plays from StartTime, the volume rising from silence to FadeVolumeLevel over the duration.
	UFUNCTION(BlueprintCallable)
	virtual void FadeIn(float FadeInDuration, float FadeVolumeLevel = 1.0f, float StartTime = 0.0f, EAudioFaderCurve FadeCurve = EAudioFaderCurve::Linear);
	// Moves the volume of a playing sound to FadeVolumeLevel over the duration; at silence it
	// stops once the fade ends (at once for a duration of 0 or less).
	UFUNCTION(BlueprintCallable)
	virtual void FadeOut(float FadeOutDuration, float FadeVolumeLevel, EAudioFaderCurve FadeCurve = EAudioFaderCurve::Linear);
	UFUNCTION(BlueprintCallable)
	bool IsPlaying() const;
	UFUNCTION(BlueprintCallable)
	void SetVolumeMultiplier(float NewVolumeMultiplier) { VolumeMultiplier = NewVolumeMultiplier; }
	UFUNCTION(BlueprintCallable)
	void SetPitchMultiplier(float NewPitchMultiplier) { PitchMultiplier = NewPitchMultiplier; }

	// The fade's volume now (0 when not playing).
	float GetFadeVolume() const;
	// How loud the component is heard now: the fade's volume times the component's multiplier
	// times the sound's volume (its class's included).
	float GetVolume() const;
	const TArray<FRecordedAudioCall>& GetRecordedCalls() const { return RecordedCalls; }
	void ClearRecordedCalls() { RecordedCalls.Reset(); }

	void Activate(bool bReset = false) override;
	void Deactivate() override;

private:
	double Now() const;
	void Record(const TCHAR* Call, float Duration, float VolumeLevel, float StartTime, EAudioFaderCurve Curve);
	void StartFade(float Duration, float ToLevel);

	bool bIsPlaying = false;
	float FadeFrom = 1.0f;
	float FadeTo = 1.0f;
	double FadeStart = 0.0;
	float FadeDuration = 0.0f;
	bool bStopWhenFadedOut = false;
	TArray<FRecordedAudioCall> RecordedCalls;
};
