#pragma once

// The memory scene objects and components live in, laid out in the order
// they are made. A zombie's objects and components are made one after the
// other, so they sit side by side in a few pages instead of spread over the
// heap among its particle buffers, bars and bloodstains; the crowd's step,
// the collision sync and the hooks of thousands of zombies then read a few
// pages per zombie. Memory comes in large chunks (asked for as huge pages
// where the system has them) that are kept for the whole run; a block given
// back is taken again by the next request of its size class, and is
// poisoned for AddressSanitizer while it waits. Blocks over the largest
// class come from the heap as usual.

#include <cstddef>
#include <cstdint>

namespace zp {

class ObjectArena {
public:
    static constexpr std::size_t kGrain = 16;
    static constexpr std::size_t kLargest = 2048;
    static constexpr std::size_t kChunk = std::size_t{2} << 20;

    // An arena of its own (for tests); the game's objects use the shared one.
    ObjectArena();
    // Frees its chunks: everything taken from it must have come back.
    ~ObjectArena();
    ObjectArena(const ObjectArena&) = delete;
    ObjectArena& operator=(const ObjectArena&) = delete;

    // A block of `size` bytes (at most kLargest), aligned for any object.
    void* TakeBlock(std::size_t size);
    void GiveBlock(void* block, std::size_t size) noexcept;
    std::uint64_t takes() const;

    // The shared arena, never destroyed (objects of statics may give their
    // blocks back at exit). Larger blocks come from the heap.
    static void* Take(std::size_t size);
    static void Give(void* block, std::size_t size) noexcept;
    // Blocks handed out by the shared arena so far (each Take, cut afresh or
    // given back earlier): what the benchmarks count as allocations.
    static std::uint64_t Takes();
    // Called after every Take when set: the benchmarks count and trace the
    // takes as they do the heap's allocations.
    static void (*takeHook)();

private:
    class Impl;
    Impl* impl_;
};

// An allocator over the arena, for std::allocate_shared.
template <typename T>
struct ArenaAllocator {
    using value_type = T;
    ArenaAllocator() = default;
    template <typename U>
    ArenaAllocator(const ArenaAllocator<U>&) {}
    T* allocate(std::size_t n) { return static_cast<T*>(ObjectArena::Take(n * sizeof(T))); }
    void deallocate(T* p, std::size_t n) noexcept { ObjectArena::Give(p, n * sizeof(T)); }
    template <typename U>
    bool operator==(const ArenaAllocator<U>&) const {
        return true;
    }
};

// Routes a class's own allocations (and its derived classes') to the arena.
#define ZP_ARENA_ALLOCATED                                                                          \
    static void* operator new(std::size_t size) { return ::zp::ObjectArena::Take(size); }           \
    static void operator delete(void* block, std::size_t size) noexcept {                           \
        ::zp::ObjectArena::Give(block, size);                                                        \
    }

}  // namespace zp
