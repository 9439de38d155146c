#pragma once

// Heap allocations of the whole program, counted by replacing the global operator new (in
// AllocationCounter.cpp): a benchmark reads the count before and after the work it measures.

#include <cstdint>

namespace BenchAllocations
{
	uint64_t Count();
}
