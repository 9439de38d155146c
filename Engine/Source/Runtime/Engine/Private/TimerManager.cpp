/*
 * Runs callbacks after a delay, once or repeatedly, on a clock that only Tick moves forward.
 * Timers owns the timers by id, Heap orders their due times, and ByObject lists the ids that
 * belong to an object. Clearing, pausing or moving a timer does not search the heap: Tick checks
 * each element that comes up against the timer and drops it when the two no longer agree. Ids come
 * from a growing counter, so an old handle does not reach a newer timer.
 */
#include "TimerManager.h"

#include <algorithm>

namespace
{
	// The heap's order: the earliest due time on top, then the timer set first.
	struct FLaterDue
	{
		template <typename T>
		bool operator()(const T& A, const T& B) const
		{
			// The standard heap puts the greatest element in front, so the later timer has to
			// compare as the smaller one. Of 3.0 and 5.0, 3.0 comes out first.
			return A.ExpireTime != B.ExpireTime ? A.ExpireTime > B.ExpireTime : A.Order > B.Order;
		}
	};
}

FTimerManager::FTimerData* FTimerManager::FindById(uint64 Id)
{
	const auto Found = Timers.find(Id);
	return Found == Timers.end() ? nullptr : Found->second.get();
}

FTimerManager::FTimerData* FTimerManager::Find(FTimerHandle Handle)
{
	// An unset handle names no timer, so the map is not searched.
	if (!Handle.IsValid())
	{
		return nullptr;
	}
	FTimerData* T = FindById(Handle.Handle);
	// A timer whose object is gone is as good as cleared.
	return (T == nullptr || (T->IsTargetAlive && !T->IsTargetAlive())) ? nullptr : T;
}

const FTimerManager::FTimerData* FTimerManager::Find(FTimerHandle Handle) const
{
	return const_cast<FTimerManager*>(this)->Find(Handle);
}

void FTimerManager::Schedule(const FTimerData& Timer)
{
	// A timer may have several elements here, but only one that matches its current ExpireTime
	// counts.
	Heap.push_back(FDue{Timer.ExpireTime, Timer.Order, Timer.Id});
	std::push_heap(Heap.begin(), Heap.end(), FLaterDue());
}

void FTimerManager::Remove(uint64 Id)
{
	const auto Found = Timers.find(Id);
	if (Found == Timers.end())
	{
		return;
	}
	// The object's list has to lose the id as well, and the list itself goes when it is empty.
	if (const void* Object = Found->second->Object)
	{
		const auto List = ByObject.find(Object);
		if (List != ByObject.end())
		{
			std::vector<uint64>& Ids = List->second;
			Ids.erase(std::remove(Ids.begin(), Ids.end(), Id), Ids.end());
			if (Ids.empty())
			{
				ByObject.erase(List);
			}
		}
	}
	// Its heap element goes stale; it is dropped when it comes up.
	Timers.erase(Found);
}

void FTimerManager::InternalSetTimer(FTimerHandle& InOutHandle, TFunction<void()>&& Callback, TFunction<bool()>&& IsAlive, float Rate, bool bLoop, float FirstDelay, const void* Object)
{
	// A handle names one timer: setting it again replaces the one it had.
	ClearTimer(InOutHandle);
	// A rate of zero or less therefore only clears the old timer and leaves the handle invalid.
	if (Rate <= 0.0f)
	{
		return;
	}
	auto Data = std::make_unique<FTimerData>();
	Data->Id = NextId++;
	Data->Callback = MoveTemp(Callback);
	Data->IsTargetAlive = MoveTemp(IsAlive);
	Data->Rate = Rate;
	Data->bLoop = bLoop;
	// At time 10 with rate 2, a first delay of -1 gives 12, and a first delay of 0 gives 10, due
	// at the next tick.
	Data->ExpireTime = InternalTime + double(FirstDelay >= 0.0f ? FirstDelay : Rate);
	Data->Order = NextOrder++;
	Data->Object = Object;
	// Lets Tick recognise timers set by the callbacks it is running.
	Data->AddedInTick = bTicking ? TickNumber : 0;
	const uint64 Id = Data->Id;
	// Has to come before Data is moved into the map, since the pointer is empty afterwards.
	Schedule(*Data);
	if (Object != nullptr)
	{
		ByObject[Object].push_back(Id);
	}
	Timers.emplace(Id, MoveTemp(Data));
	InOutHandle.Handle = Id;
}

void FTimerManager::SetTimer(FTimerHandle& InOutHandle, const FTimerDelegate& Delegate, float Rate, bool bLoop, float FirstDelay)
{
	FTimerDelegate Copy = Delegate;
	// Both lambdas hold their own copy of the delegate. Its bound test serves as the alive test,
	// so the timer lapses once the delegate is unbound.
	InternalSetTimer(InOutHandle, [Copy]() { Copy.ExecuteIfBound(); }, [Copy]() { return Copy.IsBound(); }, Rate, bLoop, FirstDelay);
}

void FTimerManager::SetTimer(FTimerHandle& InOutHandle, TFunction<void()>&& Callback, float Rate, bool bLoop, float FirstDelay)
{
	InternalSetTimer(InOutHandle, MoveTemp(Callback), TFunction<bool()>(), Rate, bLoop, FirstDelay);
}

FTimerHandle FTimerManager::SetTimerForNextTick(TFunction<void()>&& Callback)
{
	FTimerHandle Handle;
	// The rate only has to be positive to be accepted; the zero delay makes the timer due at once.
	InternalSetTimer(Handle, MoveTemp(Callback), TFunction<bool()>(), 1.0f, false, 0.0f);
	return Handle;
}

void FTimerManager::ClearTimer(FTimerHandle& InOutHandle)
{
	if (InOutHandle.IsValid())
	{
		Remove(InOutHandle.Handle);
	}
	InOutHandle.Invalidate();
}

void FTimerManager::ClearAllTimersForObject(const void* Object)
{
	if (Object == nullptr)
	{
		return;
	}
	const auto List = ByObject.find(Object);
	if (List == ByObject.end())
	{
		return;
	}
	// The whole list is taken, so the timers can be erased directly without the search through the
	// list that Remove makes for each id.
	const std::vector<uint64> Ids = MoveTemp(List->second);
	ByObject.erase(List);
	for (uint64 Id : Ids)
	{
		Timers.erase(Id);
	}
}

void FTimerManager::PauseTimer(FTimerHandle Handle)
{
	if (FTimerData* T = Find(Handle))
	{
		if (!T->bPaused)
		{
			T->bPaused = true;
			// The remaining time is kept because the clock runs on. Paused at 4 with expiry 10
			// leaves 6; resumed at 20, the timer is due at 26.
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
			// The old element may already have been dropped during the pause, so a new one is
			// needed.
			Schedule(*T);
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
	// A rate of 2 with 0.5 remaining gives 1.5.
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
	for (const auto& Entry : Timers)
	{
		const FTimerData& T = *Entry.second;
		// A timer without an alive test counts as alive; one whose target is gone may still be in
		// the map until it comes due.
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
	++TickNumber;
	Deferred.clear();
	// The next due timer each time: earliest expiry, then the one set first. Timers set while
	// this runs wait for the next frame.
	while (!Heap.empty() && Heap.front().ExpireTime <= InternalTime)
	{
		const FDue Top = Heap.front();
		std::pop_heap(Heap.begin(), Heap.end(), FLaterDue());
		Heap.pop_back();
		FTimerData* Due = FindById(Top.Id);
		if (Due == nullptr || Due->bPaused || Due->ExpireTime != Top.ExpireTime)
		{
			// Cleared, paused, or due at another time (which has its own element).
			continue;
		}
		// Put aside instead of pushed back, since it would come straight to the front again and
		// the loop would not end.
		if (Due->AddedInTick == TickNumber)
		{
			Deferred.push_back(Top);
			continue;
		}
		if (Due->IsTargetAlive && !Due->IsTargetAlive())
		{
			Remove(Due->Id);
			continue;
		}
		// Copied because the callback may delete the timer, after which Due must not be used.
		const uint64 Id = Due->Id;
		if (Due->bLoop)
		{
			// Counted from the old due time, not from now, so the beat does not drift. With rate
			// 0.5 set at 0, one tick of 1.2 fires for 0.5 and 1.0 and leaves 1.5.
			Due->ExpireTime += double(Due->Rate);
			Schedule(*Due);
			// The callback may clear or replace its own timer; it runs from a copy of its own.
			TFunction<void()> Callback = MoveTemp(Due->Callback);
			Callback();
			// Looked up again: the callback goes back only if the timer survived its own call.
			if (FTimerData* Still = FindById(Id))
			{
				Still->Callback = MoveTemp(Callback);
			}
		}
		else
		{
			TFunction<void()> Callback = MoveTemp(Due->Callback);
			// Removed before the call, so the callback sees its timer as finished and may set a
			// new one through the same handle.
			Remove(Id);
			Callback();
		}
	}
	// Back into the heap for the next tick, with their due times unchanged.
	for (const FDue& Waiting : Deferred)
	{
		Heap.push_back(Waiting);
		std::push_heap(Heap.begin(), Heap.end(), FLaterDue());
	}
	Deferred.clear();
	bTicking = false;
	// Stale elements pile up when timers are cleared or re-set often: the heap is rebuilt from
	// the live timers once they outnumber them.
	if (Heap.size() > 64 && Heap.size() > 4 * Timers.size())
	{
		Heap.clear();
		for (const auto& Entry : Timers)
		{
			// Paused timers are left out, as UnPauseTimer adds an element for them. With 20 timers
			// the rebuild starts above 80 elements; with 10, above 64.
			if (!Entry.second->bPaused)
			{
				Heap.push_back(FDue{Entry.second->ExpireTime, Entry.second->Order, Entry.first});
			}
		}
		std::make_heap(Heap.begin(), Heap.end(), FLaterDue());
	}
}
