#pragma once

#include <cstdint>

namespace zp {

// The cause of a hurt of the player.
enum class HurtType : std::int32_t {
    PropHurt = 0,    // hit by a thrown object, such as the gas bomb
    WeaponHurt = 1,  // hit by a zombie's attack
};

}  // namespace zp
