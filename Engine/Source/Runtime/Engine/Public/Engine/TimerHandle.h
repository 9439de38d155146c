#pragma once

#include "CoreMinimal.h"

// Names one timer of a timer manager; invalid until a timer is set through it.
struct FTimerHandle
{
	FTimerHandle() = default;

	bool IsValid() const { return Handle != 0; }
	void Invalidate() { Handle = 0; }
	bool operator==(const FTimerHandle& O) const { return Handle == O.Handle; }
	bool operator!=(const FTimerHandle& O) const { return Handle != O.Handle; }
	friend uint32 GetTypeHash(const FTimerHandle& H) { return uint32(H.Handle) ^ uint32(H.Handle >> 32); }

private:
	uint64 Handle = 0;
	friend class FTimerManager;
};
