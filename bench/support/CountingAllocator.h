#pragma once

// Replaces the global allocation functions of one benchmark program with
// counting ones. Include it from exactly one file of the program (each
// benchmark is a program of its own file).

#include <atomic>
#include <cstdlib>
#include <new>

#include "platform/core/ObjectArena.h"

namespace zp::bench {

inline std::atomic<long> gAllocations{0};

// Heap allocations made so far by the program.
inline long Allocations() { return gAllocations.load(std::memory_order_relaxed); }

// Called after each counted allocation when set: a bench may note where
// allocations come from (it must not allocate itself).
inline void (*gAllocationHook)() = nullptr;

inline void CountAllocation() {
    gAllocations.fetch_add(1, std::memory_order_relaxed);
    if (gAllocationHook) gAllocationHook();
}

// Scene objects and components come from their arena, not operator new:
// each block taken counts as the allocation it stands for.
inline const bool gArenaCounted = [] {
    ObjectArena::takeHook = CountAllocation;
    return true;
}();

}  // namespace zp::bench

// GCC at -O3 takes the replaced pair for a mismatch once both are inlined.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void* operator new(std::size_t size) {
    zp::bench::CountAllocation();
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
void* operator new[](std::size_t size) { return operator new(size); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
#pragma GCC diagnostic pop
