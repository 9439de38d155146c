#pragma once

#include "CoreMinimal.h"
#include "UObject/WeakObjectPtr.h"
#include "Engine/TimerHandle.h"

#include <memory>
#include <unordered_map>
#include <vector>

DECLARE_DELEGATE(FTimerDelegate);

// The world's timers, advanced by game time (not while the game is paused). A timer bound to an
// object never fires once the object is gone. Setting a timer through a handle that holds one
// replaces it; a rate of zero or less clears it. Callbacks may set and clear timers, their own
// included.
class FTimerManager
{
public:
	FTimerManager() = default;
	FTimerManager(const FTimerManager&) = delete;
	FTimerManager& operator=(const FTimerManager&) = delete;

	// Fires Method on Object after Rate seconds (or after FirstDelay when it is >= 0), then every
	// Rate seconds while looping.
	template <typename UserClass>
	void SetTimer(FTimerHandle& InOutHandle, UserClass* Object, void (UserClass::*Method)(), float Rate, bool bLoop = false, float FirstDelay = -1.0f)
	{
		TWeakObjectPtr<UserClass> Weak(Object);
		InternalSetTimer(InOutHandle, [Weak, Method]() { if (UserClass* O = Weak.Get()) { (O->*Method)(); } },
			[Weak]() { return Weak.IsValid(); }, Rate, bLoop, FirstDelay, static_cast<const void*>(Object));
	}
	template <typename UserClass>
	void SetTimer(FTimerHandle& InOutHandle, UserClass* Object, void (UserClass::*Method)() const, float Rate, bool bLoop = false, float FirstDelay = -1.0f)
	{
		TWeakObjectPtr<UserClass> Weak(Object);
		InternalSetTimer(InOutHandle, [Weak, Method]() { if (UserClass* O = Weak.Get()) { (O->*Method)(); } },
			[Weak]() { return Weak.IsValid(); }, Rate, bLoop, FirstDelay, static_cast<const void*>(Object));
	}
	void SetTimer(FTimerHandle& InOutHandle, const FTimerDelegate& Delegate, float Rate, bool bLoop = false, float FirstDelay = -1.0f);
	void SetTimer(FTimerHandle& InOutHandle, TFunction<void()>&& Callback, float Rate, bool bLoop = false, float FirstDelay = -1.0f);
	// Fires on the next frame.
	FTimerHandle SetTimerForNextTick(TFunction<void()>&& Callback);

	void ClearTimer(FTimerHandle& InOutHandle);
	// Clears every timer bound to the object.
	void ClearAllTimersForObject(const void* Object);
	void PauseTimer(FTimerHandle Handle);
	void UnPauseTimer(FTimerHandle Handle);

	bool IsTimerActive(FTimerHandle Handle) const;
	bool IsTimerPaused(FTimerHandle Handle) const;
	bool TimerExists(FTimerHandle Handle) const;
	// Seconds until it fires next, or -1 without a timer.
	float GetTimerRemaining(FTimerHandle Handle) const;
	float GetTimerElapsed(FTimerHandle Handle) const;
	float GetTimerRate(FTimerHandle Handle) const;
	int32 GetNumTimers() const;

	// Advances time; fires what is due in order of due time (then of setting).
	void Tick(float DeltaTime);
	double GetTime() const { return InternalTime; }

private:
	struct FTimerData
	{
		uint64 Id = 0;
		TFunction<void()> Callback;
		TFunction<bool()> IsTargetAlive; // empty: a free function, always alive
		float Rate = 0.0f;
		bool bLoop = false;
		bool bPaused = false;
		double ExpireTime = 0.0;
		double PausedRemaining = 0.0;
		uint64 Order = 0;
		const void* Object = nullptr;
		uint64 AddedInTick = 0; // the tick that set it, while that tick runs
	};

	// A timer due at a time: the heap's element. It goes stale when its timer is cleared,
	// paused or given another due time; stale elements are dropped when they come up.
	struct FDue
	{
		double ExpireTime = 0.0;
		uint64 Order = 0;
		uint64 Id = 0;
	};

	void InternalSetTimer(FTimerHandle& InOutHandle, TFunction<void()>&& Callback, TFunction<bool()>&& IsAlive, float Rate, bool bLoop, float FirstDelay, const void* Object = nullptr);
	FTimerData* Find(FTimerHandle Handle);
	const FTimerData* Find(FTimerHandle Handle) const;
	FTimerData* FindById(uint64 Id);
	void Schedule(const FTimerData& Timer);
	void Remove(uint64 Id);

	// Timers by id (each kept in place while it lives), their due times in a heap (earliest
	// first, then the one set first), and the ids set for each object.
	std::unordered_map<uint64, std::unique_ptr<FTimerData>> Timers;
	std::vector<FDue> Heap;
	std::vector<FDue> Deferred;
	std::unordered_map<const void*, std::vector<uint64>> ByObject;
	double InternalTime = 0.0;
	uint64 NextId = 1;
	uint64 NextOrder = 1;
	uint64 TickNumber = 0;
	bool bTicking = false;
};
