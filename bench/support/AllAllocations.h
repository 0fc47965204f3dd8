#pragma once

// Everything a benchmark program allocates: operator new (counted by
// CountingAllocator.h, included once in the program), Detour's own hook and
// Bullet's. Including this header hooks Detour for the whole program.

#include <cstddef>
#include <cstdlib>

#include <recastnavigation/DetourAlloc.h>

#include "platform/physics/PhysicsWorld.h"
#include "CountingAllocator.h"

namespace zp::bench {

inline void* CountedDetourAlloc(std::size_t size, dtAllocHint) {
    CountAllocation();
    return std::malloc(size);
}
inline void DetourFree(void* p) { std::free(p); }

// Detour allocates through its own hook, not operator new: count both.
inline const bool gDetourCounted = [] {
    dtAllocSetCustom(CountedDetourAlloc, DetourFree);
    return true;
}();

inline long AllAllocations() { return Allocations() + static_cast<long>(PhysicsWorld::BulletAllocationCount()); }

}  // namespace zp::bench
