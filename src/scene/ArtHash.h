#pragma once

// The hash the art code draws its variety from: the same number for the
// same inputs on every run and machine, and never the game's random numbers.

#include <cstdint>

namespace zp {

// A number in [0, 1) from a seed and two integers.
inline float Hash01(std::uint32_t seed, std::uint32_t a, std::uint32_t b = 0) {
    std::uint32_t x = seed * 0x9E3779B9u ^ (a + 0x7F4A7C15u) * 0x85EBCA6Bu ^ (b + 0x165667B1u) * 0xC2B2AE35u;
    x ^= x >> 16;
    x *= 0x7FEB352Du;
    x ^= x >> 15;
    x *= 0x846CA68Bu;
    x ^= x >> 16;
    return static_cast<float>(x >> 8) / 16777216.0f;
}

}  // namespace zp
