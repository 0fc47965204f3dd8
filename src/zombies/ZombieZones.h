#pragma once

#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"

namespace zp {

class BulletHit;
class Zombie;

class ZombieHead;
class ZombieBody;

using HeadHurt = Event<ZombieHead, BulletHit&>;
using BodyHurt = Event<ZombieBody, BulletHit&>;

// The head hit zone: a collider on layer "Zombie", two levels below the zombie's root.
class ZombieHead : public Component {
public:
    Ref<Zombie> parent;
    HeadHurt headHurt;

    // Hides the bullet, then raises the zone's list with it.
    void OnHeadHurt(BulletHit* bullet);
    // Raises the zone's list with the bullet, which stays as it is (hit
    // bullets hide themselves afterwards).
    void Hit(BulletHit& bullet) { headHurt.Raise(bullet); }
};

// The body hit zone.
class ZombieBody : public Component {
public:
    Ref<Zombie> parent;
    BodyHurt bodyHurt;

    void OnBodyHurt(BulletHit* bullet);
    void Hit(BulletHit& bullet) { bodyHurt.Raise(bullet); }
};

}  // namespace zp
