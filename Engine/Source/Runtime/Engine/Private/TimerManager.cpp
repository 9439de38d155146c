#include "TimerManager.h"

FTimerManager::FTimerData* FTimerManager::Find(FTimerHandle Handle)
{
	if (!Handle.IsValid())
	{
		return nullptr;
	}
	for (FTimerData& T : Timers)
	{
		if (T.Id == Handle.Handle)
		{
			// A timer whose object is gone is as good as cleared.
			return (T.IsTargetAlive && !T.IsTargetAlive()) ? nullptr : &T;
		}
	}
	return nullptr;
}

const FTimerManager::FTimerData* FTimerManager::Find(FTimerHandle Handle) const
{
	return const_cast<FTimerManager*>(this)->Find(Handle);
}

void FTimerManager::InternalSetTimer(FTimerHandle& InOutHandle, TFunction<void()>&& Callback, TFunction<bool()>&& IsAlive, float Rate, bool bLoop, float FirstDelay, const void* Object)
{
	// A handle names one timer: setting it again replaces the one it had.
	ClearTimer(InOutHandle);
	if (Rate <= 0.0f)
	{
		return;
	}
	FTimerData Data;
	Data.Id = NextId++;
	Data.Callback = MoveTemp(Callback);
	Data.IsTargetAlive = MoveTemp(IsAlive);
	Data.Rate = Rate;
	Data.bLoop = bLoop;
	Data.ExpireTime = InternalTime + double(FirstDelay >= 0.0f ? FirstDelay : Rate);
	Data.Order = NextOrder++;
	Data.Object = Object;
	Data.bAddedThisTick = bTicking;
	Timers.Add(MoveTemp(Data));
	InOutHandle.Handle = Timers.Last().Id;
}

void FTimerManager::SetTimer(FTimerHandle& InOutHandle, const FTimerDelegate& Delegate, float Rate, bool bLoop, float FirstDelay)
{
	FTimerDelegate Copy = Delegate;
	InternalSetTimer(InOutHandle, [Copy]() { Copy.ExecuteIfBound(); }, [Copy]() { return Copy.IsBound(); }, Rate, bLoop, FirstDelay);
}

void FTimerManager::SetTimer(FTimerHandle& InOutHandle, TFunction<void()>&& Callback, float Rate, bool bLoop, float FirstDelay)
{
	InternalSetTimer(InOutHandle, MoveTemp(Callback), TFunction<bool()>(), Rate, bLoop, FirstDelay);
}

FTimerHandle FTimerManager::SetTimerForNextTick(TFunction<void()>&& Callback)
{
	FTimerHandle Handle;
	InternalSetTimer(Handle, MoveTemp(Callback), TFunction<bool()>(), 1.0f, false, 0.0f);
	return Handle;
}

void FTimerManager::ClearTimer(FTimerHandle& InOutHandle)
{
	if (InOutHandle.IsValid())
	{
		const uint64 Id = InOutHandle.Handle;
		Timers.RemoveAll([Id](const FTimerData& T) { return T.Id == Id; });
	}
	InOutHandle.Invalidate();
}

void FTimerManager::ClearAllTimersForObject(const void* Object)
{
	if (Object != nullptr)
	{
		Timers.RemoveAll([Object](const FTimerData& T) { return T.Object == Object; });
	}
}

void FTimerManager::PauseTimer(FTimerHandle Handle)
{
	if (FTimerData* T = Find(Handle))
	{
		if (!T->bPaused)
		{
			T->bPaused = true;
			T->PausedRemaining = T->ExpireTime - InternalTime;
		}
	}
}

void FTimerManager::UnPauseTimer(FTimerHandle Handle)
{
	if (FTimerData* T = Find(Handle))
	{
		if (T->bPaused)
		{
			T->bPaused = false;
			T->ExpireTime = InternalTime + T->PausedRemaining;
		}
	}
}

bool FTimerManager::IsTimerActive(FTimerHandle Handle) const
{
	const FTimerData* T = Find(Handle);
	return T != nullptr && !T->bPaused;
}

bool FTimerManager::IsTimerPaused(FTimerHandle Handle) const
{
	const FTimerData* T = Find(Handle);
	return T != nullptr && T->bPaused;
}

bool FTimerManager::TimerExists(FTimerHandle Handle) const
{
	return Find(Handle) != nullptr;
}

float FTimerManager::GetTimerRemaining(FTimerHandle Handle) const
{
	const FTimerData* T = Find(Handle);
	if (T == nullptr)
	{
		return -1.0f;
	}
	return float(T->bPaused ? T->PausedRemaining : T->ExpireTime - InternalTime);
}

float FTimerManager::GetTimerElapsed(FTimerHandle Handle) const
{
	const FTimerData* T = Find(Handle);
	if (T == nullptr)
	{
		return -1.0f;
	}
	return T->Rate - GetTimerRemaining(Handle);
}

float FTimerManager::GetTimerRate(FTimerHandle Handle) const
{
	const FTimerData* T = Find(Handle);
	return T ? T->Rate : -1.0f;
}

int32 FTimerManager::GetNumTimers() const
{
	int32 Count = 0;
	for (const FTimerData& T : Timers)
	{
		if (!T.IsTargetAlive || T.IsTargetAlive())
		{
			++Count;
		}
	}
	return Count;
}

void FTimerManager::Tick(float DeltaTime)
{
	InternalTime += double(DeltaTime);
	bTicking = true;
	for (FTimerData& T : Timers)
	{
		T.bAddedThisTick = false;
	}
	while (true)
	{
		// The next due timer: earliest expiry, then the one set first. Timers set while this
		// runs wait for the next frame.
		int32 Best = INDEX_NONE;
		for (int32 I = 0; I < Timers.Num(); ++I)
		{
			const FTimerData& T = Timers[I];
			if (T.bPaused || T.bAddedThisTick || T.ExpireTime > InternalTime)
			{
				continue;
			}
			if (Best == INDEX_NONE || T.ExpireTime < Timers[Best].ExpireTime
				|| (T.ExpireTime == Timers[Best].ExpireTime && T.Order < Timers[Best].Order))
			{
				Best = I;
			}
		}
		if (Best == INDEX_NONE)
		{
			break;
		}
		FTimerData& Due = Timers[Best];
		if (Due.IsTargetAlive && !Due.IsTargetAlive())
		{
			Timers.RemoveAt(Best);
			continue;
		}
		TFunction<void()> Callback = Due.Callback;
		if (Due.bLoop)
		{
			Due.ExpireTime += double(Due.Rate);
		}
		else
		{
			Timers.RemoveAt(Best);
		}
		Callback();
	}
	bTicking = false;
}
