#pragma once

#include "CoreMinimal.h"
#include "UObject/Object.h"
#include "UObject/ScriptDelegates.h"
#include "MovieSceneSequence.h"
#include "MovieSceneSequencePlayer.generated.h"

UENUM()
namespace EMovieScenePlayerStatus
{
	enum Type
	{
		Stopped,
		Playing,
	};
}

DECLARE_DYNAMIC_MULTICAST_DELEGATE(FOnMovieSceneSequencePlayerEvent);

// Plays one sequence. The owner advances it (Update) once per frame: the playback position
// moves by the frame's time times the play rate, forward for a positive rate and backward for
// a negative one. Play raises OnPlay before it returns; reaching the end of the range (the start
// when playing backward) stops the player and raises OnStop within that update, as does Stop.
// The state changes before each event, so a handler may play the sequence again.
UCLASS()
class UMovieSceneSequencePlayer : public UObject
{
	GENERATED_BODY()

public:
	UPROPERTY(BlueprintAssignable)
	FOnMovieSceneSequencePlayerEvent OnPlay;

	UPROPERTY(BlueprintAssignable)
	FOnMovieSceneSequencePlayerEvent OnStop;

	// The sequence to play, from its start; a playing player stops first (raising OnStop).
	void Initialize(UMovieSceneSequence* InSequence);
	UMovieSceneSequence* GetSequence() const { return Sequence; }

	// Starts playback from where it stands; a player at the end of its range (the start, for a
	// negative rate) starts over. Nothing happens without a sequence or while playing.
	UFUNCTION(BlueprintCallable)
	void Play();
	// Stops a playing sequence and rewinds it to its start. Nothing happens when stopped.
	UFUNCTION(BlueprintCallable)
	void Stop();
	UFUNCTION(BlueprintCallable)
	bool IsPlaying() const { return Status == EMovieScenePlayerStatus::Playing; }

	// Takes effect from the next update; 1 is normal speed.
	UFUNCTION(BlueprintCallable)
	void SetPlayRate(float PlayRate);
	UFUNCTION(BlueprintCallable)
	float GetPlayRate() const { return PlayRate; }

	// Seconds from the start of the range, and the range's length (0 without a sequence).
	float GetPlaybackPosition() const { return PlaybackPosition; }
	float GetDuration() const;

	// Advances a playing sequence by DeltaSeconds of the owner's time.
	void Update(float DeltaSeconds);

private:
	void StopAt(float Position);

	UPROPERTY(VisibleAnywhere)
	TObjectPtr<UMovieSceneSequence> Sequence;

	UPROPERTY(VisibleAnywhere)
	TEnumAsByte<EMovieScenePlayerStatus::Type> Status = EMovieScenePlayerStatus::Stopped;

	UPROPERTY(VisibleAnywhere)
	float PlayRate = 1.0f;

	UPROPERTY(VisibleAnywhere)
	float PlaybackPosition = 0.0f;
};
