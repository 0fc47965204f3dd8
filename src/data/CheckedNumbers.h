#pragma once

#include <cmath>
#include <cstdint>
#include <limits>

namespace zp {

// Arithmetic on table and saved values that cannot overflow: a sum past the
// 32-bit range stops at its edge, and a float outside it is clamped (NaN
// gives 0) instead of being converted, which would be undefined.

inline std::int32_t AddSaturating(std::int32_t a, std::int64_t b) {
    const std::int64_t sum = static_cast<std::int64_t>(a) + b;
    if (sum > std::numeric_limits<std::int32_t>::max()) return std::numeric_limits<std::int32_t>::max();
    if (sum < std::numeric_limits<std::int32_t>::min()) return std::numeric_limits<std::int32_t>::min();
    return static_cast<std::int32_t>(sum);
}

// Truncates towards zero like a cast.
inline std::int32_t TruncateToInt32(double value) {
    if (std::isnan(value)) return 0;
    // 2^31 is exact in double; everything below it truncates into range.
    if (value >= 2147483648.0) return std::numeric_limits<std::int32_t>::max();
    if (value <= -2147483649.0) return std::numeric_limits<std::int32_t>::min();
    return static_cast<std::int32_t>(value);
}

// Whether a cast of `value` keeps its truncated value.
inline bool FitsInt32(double value) { return value < 2147483648.0 && value > -2147483649.0; }

}  // namespace zp
