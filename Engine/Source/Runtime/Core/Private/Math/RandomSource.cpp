#include "Math/RandomSource.h"

#include <deque>

namespace
{
// Values queued by tests, consumed before the generator. Only one source exists, so the
// queue lives here rather than in the class.
std::deque<int32>& PendingValues()
{
	static std::deque<int32> Pending;
	return Pending;
}
}

FRandomSource& FRandomSource::Get()
{
	static FRandomSource Source;
	return Source;
}

int32 FRandomSource::Rand()
{
	std::deque<int32>& Pending = PendingValues();
	if (!Pending.empty())
	{
		const int32 Value = Pending.front();
		Pending.pop_front();
		return Value;
	}
	State = State * 214013u + 2531011u;
	return int32((State >> 16) & 0x7FFFu);
}

void FRandomSource::Queue(std::initializer_list<int32> Values)
{
	for (int32 Value : Values)
	{
		Queue(Value);
	}
}

void FRandomSource::Queue(const TArray<int32>& Values)
{
	for (int32 Index = 0; Index < Values.Num(); ++Index)
	{
		Queue(Values[Index]);
	}
}

void FRandomSource::Queue(int32 Value)
{
	checkf(Value >= 0 && Value <= MaxValue, "queued random values must be in [0, 32767]");
	PendingValues().push_back(Value);
}

void FRandomSource::ClearQueue()
{
	PendingValues().clear();
}

int32 FRandomSource::NumQueued() const
{
	return int32(PendingValues().size());
}
