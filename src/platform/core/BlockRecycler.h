#pragma once

// Memory blocks kept by size for things made and dropped all through play
// (routine frames, tweens and their callbacks): a block given back is taken
// again by the next request of its size class, so once the game has run a
// while these make no heap allocations. One recycler per thread (the game
// runs on one); blocks over the largest class go to the heap as usual.

#include <cstddef>
#include <memory>

namespace zp {

class BlockRecycler {
public:
    static constexpr std::size_t kGrain = 64;
    static constexpr std::size_t kClasses = 32;  // blocks up to 2 KiB

    // The calling thread's recycler.
    static void* Take(std::size_t size);
    static void Give(void* block, std::size_t size) noexcept;
};

// An allocator over the recycler, for std::allocate_shared and containers.
template <typename T>
struct RecyclingAllocator {
    using value_type = T;
    RecyclingAllocator() = default;
    template <typename U>
    RecyclingAllocator(const RecyclingAllocator<U>&) {}
    T* allocate(std::size_t n) { return static_cast<T*>(BlockRecycler::Take(n * sizeof(T))); }
    void deallocate(T* p, std::size_t n) noexcept { BlockRecycler::Give(p, n * sizeof(T)); }
    template <typename U>
    bool operator==(const RecyclingAllocator<U>&) const {
        return true;
    }
};

// A shared object whose block (with its count) comes from the recycler.
template <typename T, typename... Args>
std::shared_ptr<T> MakeRecycled(Args&&... args) {
    return std::allocate_shared<T>(RecyclingAllocator<T>{}, std::forward<Args>(args)...);
}

}  // namespace zp
