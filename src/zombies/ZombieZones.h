#pragma once

#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"

namespace zp {

class Bullet;
class Zombie;

using HeadHurt = Event<Bullet&>;
using BodyHurt = Event<Bullet&>;

// The head hit zone: a collider on layer "Zombie", two levels below the zombie's root.
class ZombieHead : public Component {
public:
    Ref<Zombie> parent;
    HeadHurt headHurt;

    // Hides the bullet, then raises the zone's list with it.
    void OnHeadHurt(Bullet* bullet);
};

// The body hit zone.
class ZombieBody : public Component {
public:
    Ref<Zombie> parent;
    BodyHurt bodyHurt;

    void OnBodyHurt(Bullet* bullet);
};

}  // namespace zp
