#pragma once

#include <cstdint>

namespace zp {

enum class GameType : std::int32_t {
    StartScene = 0,    // start screen: start panel shown, player hidden, waves stopped
    SelectWeapon = 1,  // start screen with the weapon selection opened on the rifle list
    GameScene = 2,     // a battle at the current level
};

}  // namespace zp
