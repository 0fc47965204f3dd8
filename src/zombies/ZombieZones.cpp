/*
 * Hands a bullet that struck a head or body zone to the zone's listeners, hiding it first; null is
 * ignored.
 */
#include "zombies/ZombieZones.h"

#include "player/Bullet.h"

namespace zp {

void ZombieHead::OnHeadHurt(Bullet* bullet) {
    if (!bullet) return;
    bullet->Hide();
    headHurt.Raise(*bullet);
}

void ZombieBody::OnBodyHurt(Bullet* bullet) {
    if (!bullet) return;
    bullet->Hide();
    bodyHurt.Raise(*bullet);
}

}  // namespace zp
