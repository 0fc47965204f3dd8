#include "platform/core/BlockRecycler.h"

#include <array>
#include <new>

// Its poisoning macros do nothing in a build without AddressSanitizer.
#include <sanitizer/asan_interface.h>

namespace zp {
namespace {

// A kept block is poisoned for AddressSanitizer, so that one used after it
// was given back is still caught.
class Recycler {
public:
    Recycler() = default;
    Recycler(const Recycler&) = delete;
    Recycler& operator=(const Recycler&) = delete;
    ~Recycler() {
        for (std::size_t c = 0; c < free_.size(); ++c) {
            while (void* block = Pop(c)) ::operator delete(block);
        }
    }

    void* Take(std::size_t size) {
        const std::size_t c = ClassOf(size);
        if (c >= BlockRecycler::kClasses) return ::operator new(size);
        if (void* block = Pop(c)) return block;
        return ::operator new(c * BlockRecycler::kGrain);
    }

    void Give(void* block, std::size_t size) noexcept {
        const std::size_t c = ClassOf(size);
        if (c >= BlockRecycler::kClasses) {
            ::operator delete(block);
            return;
        }
        free_[c] = ::new (block) Free{free_[c]};
        ASAN_POISON_MEMORY_REGION(block, c * BlockRecycler::kGrain);
    }

private:
    struct Free {
        Free* next;
    };

    static std::size_t ClassOf(std::size_t size) { return (size + BlockRecycler::kGrain - 1) / BlockRecycler::kGrain; }

    void* Pop(std::size_t c) {
        Free* f = free_[c];
        if (!f) return nullptr;
        ASAN_UNPOISON_MEMORY_REGION(f, c * BlockRecycler::kGrain);
        free_[c] = f->next;
        return f;
    }

    std::array<Free*, BlockRecycler::kClasses> free_{};
};

// Blocks given back after the thread's recycler is gone (objects of statics
// dropped at exit) go straight to the heap.
thread_local bool tRecyclerGone = false;

struct RecyclerHolder {
    Recycler recycler;
    ~RecyclerHolder() { tRecyclerGone = true; }
};

Recycler* ThreadRecycler() {
    if (tRecyclerGone) return nullptr;
    thread_local RecyclerHolder holder;
    return &holder.recycler;
}

}  // namespace

void* BlockRecycler::Take(std::size_t size) {
    if (Recycler* r = ThreadRecycler()) return r->Take(size);
    return ::operator new(size);
}

void BlockRecycler::Give(void* block, std::size_t size) noexcept {
    if (Recycler* r = ThreadRecycler()) {
        r->Give(block, size);
    } else {
        ::operator delete(block);
    }
}

}  // namespace zp
