#pragma once

#include "CoreMinimal.h"
#include "UObject/Object.h"
#include "Delegates/Delegate.h"
#include "AnimInstance.generated.h"

class UAnimMontage;
class UAnimSequenceBase;
class UAnimNotifyState;
class USkeletalMeshComponent;
class AActor;
class APawn;

UENUM()
enum class EMontagePlayReturnType : uint8
{
	// The montage's length.
	MontageLength,
	// The length divided by the play rate.
	Duration,
};

// (Montage, bInterrupted): the montage stopped before its end (true) or reached it (false).
DECLARE_DELEGATE_TwoParams(FOnMontageBlendingOutStarted, UAnimMontage*, bool);
DECLARE_DELEGATE_TwoParams(FOnMontageEnded, UAnimMontage*, bool);

// What a skeletal mesh plays. Its mesh advances it every tick: the montages playing move on by
// the frame time times their rate; then, for their notify windows, NotifyEnd for each window
// left, NotifyBegin for each window entered, and NotifyTick (with the frame time) for every
// window open during the update. A window counts as open in an update whose play range reaches
// its start and has not passed its end. Then the named notifies the update passed, in time
// order, each raising the instance's event "AnimNotify_<Name>" when its class has one: a notify
// is passed when the play range goes beyond its time and reaches it, or starts at it just after
// the montage began or jumped there. A montage that reaches its end stops in that update: its
// open windows end, then its blending-out and end delegates run (not interrupted). A montage
// stopped early (Montage_Stop, or a new montage played over it) stops at once the same way,
// interrupted, and raises none of its notifies after that.
UCLASS()
class UAnimInstance : public UObject
{
	GENERATED_BODY()

public:
	// Plays the montage from StartTime (seconds). 0 for a null montage, a montage of no length
	// or a rate of 0 or less; otherwise its length (or duration, per ReturnValueType).
	float Montage_Play(UAnimMontage* MontageToPlay, float InPlayRate = 1.0f, EMontagePlayReturnType ReturnValueType = EMontagePlayReturnType::MontageLength,
		float InTimeToStartMontageAt = 0.0f, bool bStopAllMontages = true);
	// Moves the playing montage (the active one when null) to the start of its section of that
	// name; a montage not playing or a section it does not have changes nothing.
	void Montage_JumpToSection(FName SectionName, const UAnimMontage* Montage = nullptr);
	// Stops the montage (every montage when null), interrupted.
	void Montage_Stop(float InBlendOutTime, const UAnimMontage* Montage = nullptr);
	void StopAllMontages(float BlendOut);
	// Whether the montage (any montage when null) is playing.
	bool Montage_IsPlaying(const UAnimMontage* Montage) const;
	bool IsAnyMontagePlaying() const { return Montage_IsPlaying(nullptr); }
	// The montage playing, or null.
	UAnimMontage* GetCurrentActiveMontage() const;
	// Seconds into the montage; 0 when it is not playing.
	float Montage_GetPosition(const UAnimMontage* Montage) const;
	// The delegate called when the montage (the active montage when null) stops; replaces the
	// one set before for that montage.
	void Montage_SetBlendingOutDelegate(FOnMontageBlendingOutStarted& InOnMontageBlendingOut, UAnimMontage* Montage = nullptr);
	void Montage_SetEndDelegate(FOnMontageEnded& InOnMontageEnded, UAnimMontage* Montage = nullptr);

	USkeletalMeshComponent* GetSkelMeshComponent() const;
	USkeletalMeshComponent* GetOwningComponent() const { return GetSkelMeshComponent(); }
	AActor* GetOwningActor() const;
	APawn* TryGetPawnOwner() const;

	// Called by the mesh: when the instance is made, every tick, when the mesh ends play.
	void InitializeAnimation();
	void UpdateAnimation(float DeltaSeconds);
	void UninitializeAnimation();

	virtual void NativeInitializeAnimation() {}
	virtual void NativeUpdateAnimation(float DeltaSeconds) {}
	virtual void NativeUninitializeAnimation() {}

	UFUNCTION(BlueprintImplementableEvent)
	void BlueprintInitializeAnimation();
	UFUNCTION(BlueprintImplementableEvent)
	void BlueprintUpdateAnimation(float DeltaTimeX);

private:
	struct FMontageInstance
	{
		int32 Id = 0;
		TWeakObjectPtr<UAnimMontage> Montage;
		float Position = 0.0f;
		float PlayRate = 1.0f;
		// The position was set by the play or a jump: a named notify right there is still due.
		bool bAtFreshPosition = true;
		FOnMontageBlendingOutStarted OnBlendingOut;
		FOnMontageEnded OnEnded;
	};
	// A notify window open on this instance's mesh.
	struct FOpenNotify
	{
		int32 MontageId = 0;
		int32 NotifyIndex = 0;
		TWeakObjectPtr<UAnimSequenceBase> Animation;
		TWeakObjectPtr<UAnimNotifyState> State;
	};

	FMontageInstance* FindInstance(const UAnimMontage* Montage);
	// Takes the instance out, ends its open windows, then runs its delegates.
	void StopInstance(int32 Id, bool bInterrupted);
	void EndOpenNotify(const FOpenNotify& Open);
	// Raises the event "AnimNotify_<NotifyName>" when the class has one without parameters.
	void RaiseNamedNotify(FName NotifyName);

	TArray<FMontageInstance> MontageInstances;
	TArray<FOpenNotify> OpenNotifies;
	int32 NextMontageId = 1;
};
