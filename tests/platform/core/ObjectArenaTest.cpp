#include "platform/core/ObjectArena.h"

#include <algorithm>
#include <cstdint>
#include <vector>

#include <gtest/gtest.h>

#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"

namespace zp {
namespace {

// A component with a large buffer of its own, as a particle system or an
// animator has: the buffer comes from the heap, not from the arena.
class Bulky : public Component {
public:
    Bulky() : buffer(4096, 0) {}
    std::vector<char> buffer;
};

std::uintptr_t At(const void* p) { return reinterpret_cast<std::uintptr_t>(p); }

TEST(ObjectArena, AnObjectsPartsLieTogetherInTheOrderTheyWereMade) {
    Scene scene;
    // Made as a zombie is: its root, components with buffers of their own,
    // then its children and theirs.
    std::vector<const void*> made;
    GameObject* root = scene.CreateObject("root");
    made.push_back(root);
    for (int i = 0; i < 3; ++i) made.push_back(root->AddComponent<Bulky>());
    for (const char* name : {"Zones", "HeadZone", "BodyZone"}) {
        GameObject* child = root->CreateChild(name);
        made.push_back(child);
        made.push_back(child->AddComponent<Bulky>());
    }
    for (std::size_t i = 1; i < made.size(); ++i) EXPECT_LT(At(made[i - 1]), At(made[i])) << "part " << i;
    // Side by side: the six buffers between them (24 KiB) lie elsewhere.
    const auto [low, high] = std::minmax_element(made.begin(), made.end(),
                                                 [](const void* a, const void* b) { return At(a) < At(b); });
    EXPECT_LT(At(*high) - At(*low), 4096u);
}

// Blocks of mixed sizes, as a zombie's objects and components are.
constexpr std::size_t kMixed[] = {288, 48, 688, 240, 32, 288, 32, 400, 48, 1200};

TEST(ObjectArena, AfterEverythingCameBackTheSameTakesLieInTheSamePlacesInOrder) {
    ObjectArena arena;
    std::vector<void*> first;
    for (std::size_t size : kMixed) first.push_back(arena.TakeBlock(size));
    for (std::size_t i = 1; i < first.size(); ++i) {
        EXPECT_EQ(At(first[i]), At(first[i - 1]) + kMixed[i - 1]) << "block " << i << ": right after the one before";
    }
    // Given back in another order than taken, as a scene's objects go.
    for (std::size_t i = first.size(); i-- > 0;) arena.GiveBlock(first[i], kMixed[i]);
    for (std::size_t i = 0; i < first.size(); ++i) EXPECT_EQ(arena.TakeBlock(kMixed[i]), first[i]) << "block " << i;
    for (std::size_t i = 0; i < first.size(); ++i) arena.GiveBlock(first[i], kMixed[i]);
}

TEST(ObjectArena, AFullChunkTakesAGivenBackBlockOfItsClassBeforeANewChunkIsMade) {
    ObjectArena arena;
    constexpr std::size_t kSize = ObjectArena::kLargest;
    constexpr std::size_t kPerChunk = ObjectArena::kChunk / kSize;
    std::vector<void*> blocks;
    for (std::size_t i = 0; i < kPerChunk; ++i) blocks.push_back(arena.TakeBlock(kSize));
    const std::uintptr_t start = At(blocks.front());
    EXPECT_EQ(At(blocks.back()), start + ObjectArena::kChunk - kSize);  // the chunk is full
    arena.GiveBlock(blocks[kPerChunk / 2], kSize);
    EXPECT_EQ(arena.TakeBlock(kSize), blocks[kPerChunk / 2]);
    // With nothing waiting, a new chunk.
    void* more = arena.TakeBlock(kSize);
    EXPECT_FALSE(At(more) >= start && At(more) < start + ObjectArena::kChunk);
    arena.GiveBlock(more, kSize);
    for (void* block : blocks) arena.GiveBlock(block, kSize);
}

TEST(ObjectArena, BlocksAreAlignedForAnyObjectAndNeverOverlap) {
    std::vector<std::pair<char*, std::size_t>> blocks;
    for (std::size_t size : {1u, 7u, 16u, 24u, 100u, 2048u, 5u, 300u}) {
        auto* block = static_cast<char*>(ObjectArena::Take(size));
        EXPECT_EQ(At(block) % alignof(std::max_align_t), 0u) << size;
        std::fill(block, block + size, static_cast<char>(size));
        blocks.emplace_back(block, size);
    }
    for (const auto& [block, size] : blocks) {
        EXPECT_TRUE(std::all_of(block, block + size, [s = size](char c) { return c == static_cast<char>(s); })) << size;
    }
    for (const auto& [block, size] : blocks) ObjectArena::Give(block, size);
}

int gHookCalls = 0;

TEST(ObjectArena, CountsEveryTakeAndTellsTheHook) {
    gHookCalls = 0;
    ObjectArena::takeHook = [] { ++gHookCalls; };
    const std::uint64_t before = ObjectArena::Takes();
    void* a = ObjectArena::Take(64);
    ObjectArena::Give(a, 64);
    void* b = ObjectArena::Take(64);  // the same block again: still a take
    ObjectArena::takeHook = nullptr;
    EXPECT_EQ(ObjectArena::Takes() - before, 2u);
    EXPECT_EQ(gHookCalls, 2);
    ObjectArena::Give(b, 64);
}

}  // namespace
}  // namespace zp
