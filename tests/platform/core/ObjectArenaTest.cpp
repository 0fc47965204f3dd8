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

TEST(ObjectArena, ABlockGivenBackIsTakenAgainByTheNextOfItsSizeClass) {
    struct Case {
        std::size_t givenBack, asked;
        bool same;
    };
    const Case cases[] = {
        {40, 40, true},
        {33, 48, true},    // one class: 33 to 48 bytes
        {48, 49, false},   // the next class
        {ObjectArena::kLargest, ObjectArena::kLargest, true},
        {16, 2 * ObjectArena::kLargest, false},  // from the heap
    };
    for (const Case& c : cases) {
        void* block = ObjectArena::Take(c.givenBack);
        ObjectArena::Give(block, c.givenBack);
        void* again = ObjectArena::Take(c.asked);
        EXPECT_EQ(again == block, c.same) << c.givenBack << " given back, " << c.asked << " asked for";
        ObjectArena::Give(again, c.asked);
    }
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
