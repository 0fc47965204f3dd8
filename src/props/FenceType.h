#pragma once

#include <cstdint>

namespace zp {

// Whether the fence preview may be dropped where it stands.
enum class FenceType : std::int32_t {
    Enable = 0,   // nothing in the way
    Disable = 1,  // a zombie stands in the way
};

}  // namespace zp
