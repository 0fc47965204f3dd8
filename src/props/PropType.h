#pragma once

#include <cstdint>

namespace zp {

// Shape of a prop's ground indicator.
enum class PropType : std::int32_t {
    Rectangle = 0,  // spans the road: its x is fixed
    Circle = 1,     // follows the finger freely
};

}  // namespace zp
