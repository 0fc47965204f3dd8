#pragma once

#include "zombies/Zombie.h"

namespace zp {

// The teleporting kind controls its own actions: the wave director never
// switches it to Idle or Walk.
class TeleportZombie : public Zombie {};

}  // namespace zp
