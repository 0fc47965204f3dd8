#include "platform/core/ObjectArena.h"

#include <algorithm>
#include <array>
#include <iterator>
#include <memory>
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

// Blocks are cut from 2 MiB chunks, each with its own lists of given-back
// blocks by size class and its count of blocks handed out. A take cuts the
// next block of the chunk being filled; once that is full it fills a chunk
// whose blocks have all come back (started afresh), then takes a given-back
// block of its class from any chunk, and only then asks for a new chunk. So
// what is made together lies together, also after a scene has gone, and no
// chunk is added while a block of the class waits.
}  // namespace

class ObjectArena::Impl {
public:
    void* Take(std::size_t size) {
        const std::size_t c = ClassOf(size);
        const std::size_t bytes = BytesOf(c);
        std::lock_guard<std::mutex> lock(mutex_);
        ++takes_;
        if (!filling_ || filling_->Room() < bytes) filling_ = EmptyChunk();
        if (filling_ && filling_->Room() >= bytes) return filling_->Cut(bytes);
        for (auto& chunk : chunks_) {
            if (chunk->free[c]) return chunk->Pop(c, bytes);
        }
        filling_ = &NewChunk();
        return filling_->Cut(bytes);
    }

    void Give(void* block, std::size_t size) noexcept {
        const std::size_t c = ClassOf(size);
        std::lock_guard<std::mutex> lock(mutex_);
        Chunk& chunk = ChunkOf(block);
        chunk.free[c] = ::new (block) Free{chunk.free[c]};
        ASAN_POISON_MEMORY_REGION(block, BytesOf(c));
        if (--chunk.live == 0) {
            chunk.Restart();
            if (&chunk != filling_) ++empty_;
        }
    }

    ~Impl() {
        for (auto& chunk : chunks_) ::operator delete(chunk->base, std::align_val_t{ObjectArena::kChunk});
    }

    std::uint64_t takes() {
        std::lock_guard<std::mutex> lock(mutex_);
        return takes_;
    }

private:
    struct Free {
        Free* next;
    };

    struct Chunk {
        std::byte* base = nullptr;
        std::byte* next = nullptr;
        std::size_t live = 0;
        std::array<Free*, kClasses + 1> free{};

        std::size_t Room() const { return static_cast<std::size_t>(base + ObjectArena::kChunk - next); }
        void* Cut(std::size_t bytes) {
            void* block = next;
            next += bytes;
            ++live;
            ASAN_UNPOISON_MEMORY_REGION(block, bytes);
            return block;
        }
        void* Pop(std::size_t c, std::size_t bytes) {
            Free* f = free[c];
            ASAN_UNPOISON_MEMORY_REGION(f, bytes);
            free[c] = f->next;
            ++live;
            return f;
        }
        // Every block has come back: the chunk is cut from its start again.
        void Restart() {
            free = {};
            next = base;
            ASAN_POISON_MEMORY_REGION(base, ObjectArena::kChunk);
        }
    };

    static std::size_t ClassOf(std::size_t size) { return (size + ObjectArena::kGrain - 1) / ObjectArena::kGrain; }
    static std::size_t BytesOf(std::size_t c) { return c * ObjectArena::kGrain; }

    // A chunk with nothing handed out, or null.
    Chunk* EmptyChunk() {
        if (empty_ == 0) return nullptr;
        for (auto& chunk : chunks_) {
            if (chunk->live == 0 && chunk.get() != filling_) {
                --empty_;
                return chunk.get();
            }
        }
        return nullptr;
    }

    Chunk& ChunkOf(const void* block) {
        const auto* at = static_cast<const std::byte*>(block);
        auto it = std::upper_bound(chunks_.begin(), chunks_.end(), at,
                                   [](const std::byte* a, const auto& chunk) { return a < chunk->base; });
        return **std::prev(it);
    }

    Chunk& NewChunk() {
        auto* base = static_cast<std::byte*>(::operator new(ObjectArena::kChunk, std::align_val_t{ObjectArena::kChunk}));
#if defined(__linux__) && !defined(__EMSCRIPTEN__) && defined(MADV_HUGEPAGE)
        // One page-table entry for the whole chunk: thousands of zombies'
        // objects read each step cost the address translation little.
        madvise(base, ObjectArena::kChunk, MADV_HUGEPAGE);
#endif
        ASAN_POISON_MEMORY_REGION(base, ObjectArena::kChunk);
        auto chunk = std::make_unique<Chunk>();
        chunk->base = chunk->next = base;
        Chunk& made = *chunk;
        // In address order, for ChunkOf.
        auto it = std::upper_bound(chunks_.begin(), chunks_.end(), base,
                                   [](const std::byte* a, const auto& c) { return a < c->base; });
        chunks_.insert(it, std::move(chunk));
        return made;
    }

    std::mutex mutex_;
    std::vector<std::unique_ptr<Chunk>> chunks_;  // by address; kept for the whole run
    Chunk* filling_ = nullptr;
    std::size_t empty_ = 0;     // chunks with nothing handed out
    std::uint64_t takes_ = 0;
};

ObjectArena::ObjectArena() : impl_(new Impl) {}
ObjectArena::~ObjectArena() { delete impl_; }

void* ObjectArena::TakeBlock(std::size_t size) { return impl_->Take(size); }
void ObjectArena::GiveBlock(void* block, std::size_t size) noexcept { impl_->Give(block, size); }
std::uint64_t ObjectArena::takes() const { return impl_->takes(); }

namespace {

ObjectArena& Shared() {
    static ObjectArena* arena = new ObjectArena;
    return *arena;
}

}  // namespace

void (*ObjectArena::takeHook)() = nullptr;

void* ObjectArena::Take(std::size_t size) {
    if (size > kLargest) return ::operator new(size);
    void* block = Shared().TakeBlock(size);
    if (takeHook) takeHook();
    return block;
}

void ObjectArena::Give(void* block, std::size_t size) noexcept {
    if (!block) return;
    if (size > kLargest) {
        ::operator delete(block);
        return;
    }
    Shared().GiveBlock(block, size);
}

std::uint64_t ObjectArena::Takes() { return Shared().takes(); }

}  // namespace zp
