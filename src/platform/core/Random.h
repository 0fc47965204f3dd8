#pragma once

#include <cstdint>
#include <random>

namespace zp {

// Seeded random numbers with the two conventions the game uses:
// integers uniform in [min, max), floats uniform in [min, max].
class Random {
public:
    static void Seed(std::uint64_t seed) { Engine().seed(seed); }

    // min when max <= min, like an empty range would give.
    static int Range(int min, int max) {
        if (max <= min) return min;
        std::uniform_int_distribution<int> dist(min, max - 1);
        return dist(Engine());
    }

    static float Range(float min, float max) {
        if (max <= min) return min;
        // Closed interval: draw on [0, 2^24] so both ends are reachable.
        constexpr std::uint32_t kSteps = 1u << 24;
        std::uniform_int_distribution<std::uint32_t> dist(0, kSteps);
        float t = static_cast<float>(dist(Engine())) / static_cast<float>(kSteps);
        return min + (max - min) * t;
    }

    // Float in [0, 1].
    static float Value() { return Range(0.0f, 1.0f); }

    static std::mt19937_64& Engine() {
        static std::mt19937_64 engine(20261223u);
        return engine;
    }
};

}  // namespace zp
