#pragma once

#include <string>
#include <vector>

namespace zp {

// The game's collision layers from index 1 (0 is the runtime's "Default"):
// zombie hit zones, props lying on the field, objects thrown at the player,
// the ground used for aiming, and three for scene content of its own.
inline std::vector<std::string> GameLayerNames() {
    return {"Zombie", "Prop", "ZombieBullet", "Plane", "Player", "Field", "Effect"};
}

}  // namespace zp
