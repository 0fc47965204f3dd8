#pragma once

#include <cstdint>

namespace zp {

// What a zombie is doing; each value fires the animation trigger of its name.
enum class ActionType : std::int32_t {
    Null = 0,  // before the first enabling
    Walk = 1,
    Walking = 2,
    Dying = 3,
    Death = 4,
    Punching = 5,
    Scream = 6,
    Run = 7,
    Idle = 8,
    Attack = 9,
};

const char* ActionTypeName(ActionType action);

}  // namespace zp
