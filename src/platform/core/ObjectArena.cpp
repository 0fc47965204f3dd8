#include "platform/core/ObjectArena.h"

#include <array>
#include <mutex>
#include <new>
#include <vector>

#if defined(__linux__) && !defined(__EMSCRIPTEN__)
#include <sys/mman.h>
#endif

// Its poisoning macros do nothing in a build without AddressSanitizer.
#include <sanitizer/asan_interface.h>

namespace zp {
namespace {

constexpr std::size_t kClasses = ObjectArena::kLargest / ObjectArena::kGrain;

class Arena {
public:
    void* Take(std::size_t size) {
        const std::size_t c = ClassOf(size);
        std::lock_guard<std::mutex> lock(mutex_);
        ++takes_;
        if (Free* f = free_[c]) {
            ASAN_UNPOISON_MEMORY_REGION(f, BytesOf(c));
            free_[c] = f->next;
            return f;
        }
        const std::size_t bytes = BytesOf(c);
        if (static_cast<std::size_t>(end_ - next_) < bytes) NewChunk();
        void* block = next_;
        next_ += bytes;
        ASAN_UNPOISON_MEMORY_REGION(block, bytes);
        return block;
    }

    void Give(void* block, std::size_t size) noexcept {
        const std::size_t c = ClassOf(size);
        std::lock_guard<std::mutex> lock(mutex_);
        free_[c] = ::new (block) Free{free_[c]};
        ASAN_POISON_MEMORY_REGION(block, BytesOf(c));
    }

    std::uint64_t takes() {
        std::lock_guard<std::mutex> lock(mutex_);
        return takes_;
    }

private:
    struct Free {
        Free* next;
    };

    static std::size_t ClassOf(std::size_t size) { return (size + ObjectArena::kGrain - 1) / ObjectArena::kGrain; }
    static std::size_t BytesOf(std::size_t c) { return c * ObjectArena::kGrain; }

    void NewChunk() {
        auto* chunk = static_cast<std::byte*>(::operator new(ObjectArena::kChunk, std::align_val_t{ObjectArena::kChunk}));
#if defined(__linux__) && !defined(__EMSCRIPTEN__) && defined(MADV_HUGEPAGE)
        // One page-table entry for the whole chunk: thousands of zombies'
        // objects read each step cost the address translation little.
        madvise(chunk, ObjectArena::kChunk, MADV_HUGEPAGE);
#endif
        chunks_.push_back(chunk);
        next_ = chunk;
        end_ = chunk + ObjectArena::kChunk;
        // What is not handed out yet counts as freed.
        ASAN_POISON_MEMORY_REGION(chunk, ObjectArena::kChunk);
    }

    std::mutex mutex_;
    std::array<Free*, kClasses + 1> free_{};
    std::byte* next_ = nullptr;
    std::byte* end_ = nullptr;
    std::vector<std::byte*> chunks_;  // kept for the whole run
    std::uint64_t takes_ = 0;
};

// Never destroyed: objects of statics may give their blocks back at exit.
Arena& TheArena() {
    static Arena* arena = new Arena;
    return *arena;
}

}  // namespace

void (*ObjectArena::takeHook)() = nullptr;

void* ObjectArena::Take(std::size_t size) {
    if (size > kLargest) return ::operator new(size);
    void* block = TheArena().Take(size);
    if (takeHook) takeHook();
    return block;
}

void ObjectArena::Give(void* block, std::size_t size) noexcept {
    if (!block) return;
    if (size > kLargest) {
        ::operator delete(block);
        return;
    }
    TheArena().Give(block, size);
}

std::uint64_t ObjectArena::Takes() { return TheArena().takes(); }

}  // namespace zp
