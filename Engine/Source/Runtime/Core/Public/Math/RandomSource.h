#pragma once

// FRandomSource: the one random number source of the process. It is a 15-bit linear
// congruential generator (state = state * 214013 + 2531011, result = (state >> 16) & 0x7FFF),
// seeded with 1 at start-up, so a given seed always replays the same game. Tests can queue
// exact results: queued values come out of Rand() first, without advancing the generator.

#include "CoreTypes.h"
#include "Containers/Array.h"

#include <initializer_list>

class FRandomSource
{
public:
	static constexpr int32 MaxValue = 32767;
	static constexpr uint32 DefaultSeed = 1;

	static FRandomSource& Get();

	// Restarts the generator from Seed. Queued values stay queued.
	void Seed(uint32 InSeed) { State = InSeed; }
	uint32 GetState() const { return State; }

	// Next value in [0, MaxValue]: the oldest queued value if any, else the generator's.
	int32 Rand();

	// Values for the next Rand() calls to return, in order; each must be in [0, MaxValue].
	void Queue(std::initializer_list<int32> Values);
	void Queue(const TArray<int32>& Values);
	void Queue(int32 Value);
	void ClearQueue();
	int32 NumQueued() const;

	FRandomSource(const FRandomSource&) = delete;
	FRandomSource& operator=(const FRandomSource&) = delete;

private:
	FRandomSource() = default;

	uint32 State = DefaultSeed;
};
