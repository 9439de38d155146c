/*
 * Replaces the global operator new and operator delete so that heap allocations made through them
 * are tallied. The throwing forms of new go straight to Allocate, which bumps the shared counter
 * and takes memory from the C heap; the nothrow forms wrap the same call. Count reads the running
 * total, so a caller takes it twice and subtracts.
 */
#include "AllocationCounter.h"

#include <atomic>
#include <cstddef>
#include <cstdlib>
#include <new>

namespace
{
	// Relaxed order is enough, as the number guards no other memory.
	std::atomic<uint64_t> GAllocations{0};

	void* Allocate(std::size_t Size, std::size_t Alignment)
	{
		GAllocations.fetch_add(1, std::memory_order_relaxed);
		// malloc(0) may return null, which would look like a failure below, while operator new
		// must give a real pointer.
		if (Size == 0)
		{
			Size = 1;
		}
		void* Memory = nullptr;
		// Above the default alignment the size is rounded up: 40 bytes aligned to 32 become (40 +
		// 31) / 32 * 32 = 64.
		if (Alignment <= alignof(std::max_align_t))
		{
			Memory = std::malloc(Size);
		}
		else
		{
			// aligned_alloc wants a size that is a multiple of the alignment.
			Memory = std::aligned_alloc(Alignment, (Size + Alignment - 1) / Alignment * Alignment);
		}
		if (Memory == nullptr)
		{
			throw std::bad_alloc();
		}
		return Memory;
	}
}

uint64_t BenchAllocations::Count()
{
	return GAllocations.load(std::memory_order_relaxed);
}

void* operator new(std::size_t Size) { return Allocate(Size, alignof(std::max_align_t)); }
void* operator new[](std::size_t Size) { return Allocate(Size, alignof(std::max_align_t)); }
void* operator new(std::size_t Size, std::align_val_t Alignment) { return Allocate(Size, std::size_t(Alignment)); }
void* operator new[](std::size_t Size, std::align_val_t Alignment) { return Allocate(Size, std::size_t(Alignment)); }
void* operator new(std::size_t Size, const std::nothrow_t&) noexcept
{
	// noexcept must hold, so bad_alloc becomes the null that nothrow callers test for.
	try { return Allocate(Size, alignof(std::max_align_t)); } catch (...) { return nullptr; }
}
void* operator new[](std::size_t Size, const std::nothrow_t&) noexcept
{
	try { return Allocate(Size, alignof(std::max_align_t)); } catch (...) { return nullptr; }
}
// free takes memory from both malloc and aligned_alloc, so the sized and aligned forms can ignore
// their extra arguments.
void operator delete(void* Memory) noexcept { std::free(Memory); }
void operator delete[](void* Memory) noexcept { std::free(Memory); }
void operator delete(void* Memory, std::size_t) noexcept { std::free(Memory); }
void operator delete[](void* Memory, std::size_t) noexcept { std::free(Memory); }
void operator delete(void* Memory, std::align_val_t) noexcept { std::free(Memory); }
void operator delete[](void* Memory, std::align_val_t) noexcept { std::free(Memory); }
void operator delete(void* Memory, std::size_t, std::align_val_t) noexcept { std::free(Memory); }
void operator delete[](void* Memory, std::size_t, std::align_val_t) noexcept { std::free(Memory); }
