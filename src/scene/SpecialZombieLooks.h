#pragma once

#include "zombies/BuffZombie.h"

namespace zp {

class CoinZombie;
class FlameZombie;
class GameObject;
class RestoreZombie;
class ShieldZombie;
class SpeedChangeZombie;
class TeleportZombie;
class ThrowingZombie;

// What each special kind carries in its template: its tuning, its own
// objects and the looks that tell it at a glance. `height` is the model's
// height factor. Each returns the zombie's root.
GameObject* DressTeleporter(TeleportZombie& zombie, float height);
GameObject* DressThrower(ThrowingZombie& zombie, float height);
GameObject* DressHealer(RestoreZombie& zombie, float height);
GameObject* DressShieldCarrier(ShieldZombie& zombie, float height);
GameObject* DressSprinter(SpeedChangeZombie& zombie, float height);
GameObject* DressFlameZombie(FlameZombie& zombie, float height);
GameObject* DressCoinZombie(CoinZombie& zombie, float height);
GameObject* DressAuraCarrier(BuffZombie& zombie, BuffZombie::BuffType type, float height);

// The aura's reach around its carrier.
inline constexpr float kAuraRadius = 4.0f;

}  // namespace zp
