/*
 * Plays montages on a skeletal mesh and turns their notifies into callbacks. Montage_Play adds an
 * entry to MontageInstances, UpdateAnimation moves the entries on and raises what each step
 * reached, and StopInstance takes an entry out again, closing its open windows and firing its
 * delegates. Windows, named notifies and finished montages are tied to their entry by Id, because
 * callbacks may play or stop montages while an update is running. The section and notify helpers
 * fill the animation data that this playback reads.
 */
#include "Animation/AnimInstance.h"
#include "Animation/AnimMontage.h"
#include "Animation/AnimSequenceBase.h"
#include "Animation/AnimNotifies/AnimNotifyState.h"
#include "Components/SkeletalMeshComponent.h"
#include "GameFramework/Pawn.h"

// Returns the index of the new entry. Open windows are identified by that index, so the order of
// Notifies has to hold while a window is open. A null state is still added, but gets no name.
int32 UAnimSequenceBase::AddNotifyState(UAnimNotifyState* NotifyState, float TriggerTime, float Duration)
{
	FAnimNotifyEvent Event;
	Event.NotifyStateClass = NotifyState;
	Event.TriggerTime = TriggerTime;
	Event.Duration = Duration;
	if (NotifyState)
	{
		Event.NotifyName = FName(*NotifyState->GetNotifyName());
	}
	return Notifies.Add(Event);
}

int32 UAnimSequenceBase::AddNamedNotify(FName Name, float TriggerTime)
{
	FAnimNotifyEvent Event;
	Event.NotifyName = Name;
	Event.TriggerTime = TriggerTime;
	return Notifies.Add(Event);
}

// Takes the first match, so of two sections with one name the later cannot be reached by name.
// Montage_JumpToSection relies on INDEX_NONE to leave the position alone.
int32 UAnimMontage::GetSectionIndex(FName InSectionName) const
{
	if (InSectionName.IsNone())
	{
		return INDEX_NONE;
	}
	return CompositeSections.IndexOfByPredicate([InSectionName](const FCompositeSection& Section) { return Section.SectionName == InSectionName; });
}

int32 UAnimMontage::AddSection(FName InSectionName, float InStartTime)
{
	FCompositeSection Section;
	Section.SectionName = InSectionName;
	// A start outside the montage is pulled to its nearest end: 5.0 in a montage 3.0 long becomes
	// 3.0.
	Section.StartTime = FMath::Clamp(InStartTime, 0.0f, GetPlayLength());
	return CompositeSections.Add(Section);
}

USkeletalMeshComponent* UAnimInstance::GetSkelMeshComponent() const
{
	return Cast<USkeletalMeshComponent>(GetOuter());
}

AActor* UAnimInstance::GetOwningActor() const
{
	USkeletalMeshComponent* Mesh = GetSkelMeshComponent();
	return Mesh ? Mesh->GetOwner() : nullptr;
}

APawn* UAnimInstance::TryGetPawnOwner() const
{
	return Cast<APawn>(GetOwningActor());
}

void UAnimInstance::InitializeAnimation()
{
	NativeInitializeAnimation();
	BlueprintInitializeAnimation();
}

void UAnimInstance::UninitializeAnimation()
{
	// The ids are collected first because StopInstance removes entries and runs callbacks, either
	// of which would upset a loop over MontageInstances.
	TArray<int32> Ids;
	for (const FMontageInstance& I : MontageInstances)
	{
		Ids.Add(I.Id);
	}
	for (int32 Id : Ids)
	{
		StopInstance(Id, true);
	}
	NativeUninitializeAnimation();
}

// A null Montage matches the first entry whose montage is still alive. The pointer goes into
// MontageInstances and holds only until that array changes.
UAnimInstance::FMontageInstance* UAnimInstance::FindInstance(const UAnimMontage* Montage)
{
	for (FMontageInstance& I : MontageInstances)
	{
		if (I.Montage.IsValid() && (Montage == nullptr || I.Montage.Get() == Montage))
		{
			return &I;
		}
	}
	return nullptr;
}

float UAnimInstance::Montage_Play(UAnimMontage* MontageToPlay, float InPlayRate, EMontagePlayReturnType ReturnValueType, float InTimeToStartMontageAt, bool bStopAllMontages)
{
	// With a dead or empty montage, or a rate not above zero, nothing starts and running montages
	// are left alone; the 0 tells the caller so.
	if (!IsValid(MontageToPlay) || MontageToPlay->GetPlayLength() <= 0.0f || InPlayRate <= 0.0f)
	{
		return 0.0f;
	}
	if (bStopAllMontages)
	{
		StopAllMontages(0.0f);
	}
	else if (FindInstance(MontageToPlay))
	{
		// The same montage starts over.
		Montage_Stop(0.0f, MontageToPlay);
	}
	FMontageInstance Instance;
	// A fresh id for each play keeps windows and notifies of an earlier run of the same montage
	// from being taken for this one's.
	Instance.Id = NextMontageId++;
	Instance.Montage = MontageToPlay;
	Instance.Position = FMath::Clamp(InTimeToStartMontageAt, 0.0f, MontageToPlay->GetPlayLength());
	Instance.PlayRate = InPlayRate;
	MontageInstances.Add(MoveTemp(Instance));
	const float Length = MontageToPlay->GetPlayLength();
	const float Rate = InPlayRate * (MontageToPlay->RateScale > 0.0f ? MontageToPlay->RateScale : 1.0f);
	// With a length of 3.0, a play rate of 2.0 and a RateScale of 1.0, Duration gives 1.5 seconds;
	// otherwise the plain 3.0 is returned.
	return ReturnValueType == EMontagePlayReturnType::Duration ? Length / Rate : Length;
}

void UAnimInstance::Montage_JumpToSection(FName SectionName, const UAnimMontage* Montage)
{
	FMontageInstance* Instance = FindInstance(Montage);
	UAnimMontage* Playing = Instance ? Instance->Montage.Get() : nullptr;
	const int32 Section = Playing ? Playing->GetSectionIndex(SectionName) : INDEX_NONE;
	if (Section != INDEX_NONE)
	{
		// The windows the jump leaves end at the next update, those it lands in begin there.
		Instance->Position = FMath::Clamp(Playing->CompositeSections[Section].GetTime(), 0.0f, Playing->GetPlayLength());
		// Lets a named notify placed exactly at the section start be raised; UpdateAnimation
		// otherwise asks for a time later than From.
		Instance->bAtFreshPosition = true;
	}
}

void UAnimInstance::Montage_Stop(float InBlendOutTime, const UAnimMontage* Montage)
{
	TArray<int32> Ids;
	for (const FMontageInstance& I : MontageInstances)
	{
		// A null Montage also takes in entries whose montage is gone, which FindInstance passes
		// over.
		if (Montage == nullptr || I.Montage.Get() == Montage)
		{
			Ids.Add(I.Id);
		}
	}
	for (int32 Id : Ids)
	{
		StopInstance(Id, true);
	}
}

void UAnimInstance::StopAllMontages(float BlendOut)
{
	Montage_Stop(BlendOut, nullptr);
}

bool UAnimInstance::Montage_IsPlaying(const UAnimMontage* Montage) const
{
	return const_cast<UAnimInstance*>(this)->FindInstance(Montage) != nullptr;
}

UAnimMontage* UAnimInstance::GetCurrentActiveMontage() const
{
	const FMontageInstance* I = const_cast<UAnimInstance*>(this)->FindInstance(nullptr);
	return I ? I->Montage.Get() : nullptr;
}

float UAnimInstance::Montage_GetPosition(const UAnimMontage* Montage) const
{
	const FMontageInstance* I = const_cast<UAnimInstance*>(this)->FindInstance(Montage);
	return I ? I->Position : 0.0f;
}

void UAnimInstance::Montage_SetBlendingOutDelegate(FOnMontageBlendingOutStarted& InOnMontageBlendingOut, UAnimMontage* Montage)
{
	// The delegate is kept on the playing entry, so it can be set only after Montage_Play and goes
	// when that entry does.
	if (FMontageInstance* I = FindInstance(Montage))
	{
		I->OnBlendingOut = InOnMontageBlendingOut;
	}
}

void UAnimInstance::Montage_SetEndDelegate(FOnMontageEnded& InOnMontageEnded, UAnimMontage* Montage)
{
	if (FMontageInstance* I = FindInstance(Montage))
	{
		I->OnEnded = InOnMontageEnded;
	}
}

void UAnimInstance::EndOpenNotify(const FOpenNotify& Open)
{
	UAnimSequenceBase* Animation = Open.Animation.Get();
	UAnimNotifyState* State = Open.State.Get();
	// The animation, the state or the notify entry may be gone since the window opened; then there
	// is nothing to call.
	if (State && Animation && Animation->Notifies.IsValidIndex(Open.NotifyIndex))
	{
		State->NotifyEnd(GetSkelMeshComponent(), Animation, FAnimNotifyEventReference(&Animation->Notifies[Open.NotifyIndex], Animation));
	}
}

void UAnimInstance::RaiseNamedNotify(FName NotifyName)
{
	// A notify named Step calls the function AnimNotify_Step if there is one. Functions with
	// parameters are passed over, since ProcessEvent is given no parameter memory.
	UFunction* Event = FindFunction(FName(*(FString(TEXT("AnimNotify_")) + NotifyName.ToString())));
	if (Event != nullptr && Event->ParmsSize() == 0)
	{
		ProcessEvent(Event, nullptr);
	}
}

void UAnimInstance::StopInstance(int32 Id, bool bInterrupted)
{
	const int32 Index = MontageInstances.IndexOfByPredicate([Id](const FMontageInstance& I) { return I.Id == Id; });
	if (Index == INDEX_NONE)
	{
		return;
	}
	// The entry is taken out before any callback runs, so a callback that stops the same id again
	// finds nothing and returns.
	FMontageInstance Stopped = MoveTemp(MontageInstances[Index]);
	MontageInstances.RemoveAt(Index);

	TArray<FOpenNotify> Ending;
	// Walking from the back keeps RemoveAt from shifting entries not yet read; inserting at the
	// front restores the order in which they were listed.
	for (int32 I = OpenNotifies.Num() - 1; I >= 0; --I)
	{
		if (OpenNotifies[I].MontageId == Id)
		{
			Ending.Insert(OpenNotifies[I], 0);
			OpenNotifies.RemoveAt(I);
		}
	}
	for (const FOpenNotify& Open : Ending)
	{
		EndOpenNotify(Open);
	}
	UAnimMontage* Montage = Stopped.Montage.Get();
	Stopped.OnBlendingOut.ExecuteIfBound(Montage, bInterrupted);
	Stopped.OnEnded.ExecuteIfBound(Montage, bInterrupted);
}

void UAnimInstance::UpdateAnimation(float DeltaSeconds)
{
	NativeUpdateAnimation(DeltaSeconds);
	BlueprintUpdateAnimation(DeltaSeconds);

	// Move every montage on and find the windows open during this update.
	TArray<FOpenNotify> NowOpen;
	TArray<int32> Finished;
	struct FPassedNotify
	{
		int32 MontageId = 0;
		float Time = 0.0f;
		FName Name;
	};
	TArray<FPassedNotify> Passed;
	for (FMontageInstance& I : MontageInstances)
	{
		UAnimMontage* Montage = I.Montage.Get();
		if (Montage == nullptr)
		{
			Finished.Add(I.Id);
			continue;
		}
		const float Length = Montage->GetPlayLength();
		const float From = I.Position;
		const float To = FMath::Min(Length, From + DeltaSeconds * I.PlayRate * Montage->RateScale);
		I.Position = To;
		for (int32 N = 0; N < Montage->Notifies.Num(); ++N)
		{
			const FAnimNotifyEvent& Event = Montage->Notifies[N];
			// A window counts as open if the step touches it. For one from 1.0 to 1.2, a step from
			// 0.9 to 1.5 still begins and ticks it, and the next update ends it, so a short window
			// is not skipped.
			if (Event.NotifyStateClass && Event.TriggerTime <= To && Event.GetEndTriggerTime() > From)
			{
				NowOpen.Add(FOpenNotify{I.Id, N, Montage, Event.NotifyStateClass.Get()});
			}
			else if (Event.IsNamedNotify() && Event.TriggerTime <= To && (Event.TriggerTime > From || (I.bAtFreshPosition && Event.TriggerTime == From)))
			{
				// The time must lie after From, so a notify at 1.0 raised by a step ending at 1.0
				// is not raised again by the step starting there.
				Passed.Add(FPassedNotify{I.Id, Event.TriggerTime, Event.NotifyName});
			}
		}
		I.bAtFreshPosition = false;
		if (To >= Length)
		{
			Finished.Add(I.Id);
		}
	}

	auto Same = [](const FOpenNotify& A, const FOpenNotify& B) { return A.MontageId == B.MontageId && A.NotifyIndex == B.NotifyIndex; };
	// OpenNotifies gets the new set before any callback runs, so a StopInstance called from one
	// closes the right windows. The old copy shows which windows have ended and which are new.
	const TArray<FOpenNotify> WasOpen = OpenNotifies;
	OpenNotifies = NowOpen;
	for (const FOpenNotify& Old : WasOpen)
	{
		if (!NowOpen.ContainsByPredicate([&](const FOpenNotify& N) { return Same(N, Old); }))
		{
			EndOpenNotify(Old);
		}
	}
	for (const FOpenNotify& New : NowOpen)
	{
		// The second test drops a window whose montage an earlier callback has stopped; it must
		// not begin after that.
		if (!WasOpen.ContainsByPredicate([&](const FOpenNotify& O) { return Same(O, New); })
			&& OpenNotifies.ContainsByPredicate([&](const FOpenNotify& O) { return Same(O, New); }))
		{
			UAnimSequenceBase* Animation = New.Animation.Get();
			UAnimNotifyState* State = New.State.Get();
			if (State && Animation && Animation->Notifies.IsValidIndex(New.NotifyIndex))
			{
				const FAnimNotifyEvent& Event = Animation->Notifies[New.NotifyIndex];
				State->NotifyBegin(GetSkelMeshComponent(), Animation, Event.Duration, FAnimNotifyEventReference(&Event, Animation));
			}
		}
	}
	for (const FOpenNotify& Open : NowOpen)
	{
		// A callback may have stopped the montage (and ended the window) meanwhile.
		if (!OpenNotifies.ContainsByPredicate([&](const FOpenNotify& O) { return Same(O, Open); }))
		{
			continue;
		}
		UAnimSequenceBase* Animation = Open.Animation.Get();
		UAnimNotifyState* State = Open.State.Get();
		if (State && Animation && Animation->Notifies.IsValidIndex(Open.NotifyIndex))
		{
			State->NotifyTick(GetSkelMeshComponent(), Animation, DeltaSeconds, FAnimNotifyEventReference(&Animation->Notifies[Open.NotifyIndex], Animation));
		}
	}
	// The named notifies, earliest first; one whose montage a callback stopped is not raised.
	Passed.StableSort([](const FPassedNotify& A, const FPassedNotify& B) { return A.Time < B.Time; });
	for (const FPassedNotify& Notify : Passed)
	{
		if (MontageInstances.ContainsByPredicate([&](const FMontageInstance& I) { return I.Id == Notify.MontageId; }))
		{
			RaiseNamedNotify(Notify.Name);
		}
	}
	// This comes last so that the final step's notifies are raised before the end delegates. An id
	// a callback has already stopped is passed over by StopInstance.
	for (int32 Id : Finished)
	{
		StopInstance(Id, false);
	}
}
