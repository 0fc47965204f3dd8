/*
 * Passes a bullet that strikes a hit zone on to that zone's listeners.
 */
#include "zombies/ZombieZones.h"

#include "zombies/BulletHit.h"

namespace zp {

void ZombieHead::OnHeadHurt(BulletHit* bullet) {
    if (!bullet) return;
    bullet->Hide();
    headHurt.Raise(*bullet);
}

void ZombieBody::OnBodyHurt(BulletHit* bullet) {
    if (!bullet) return;
    // Hide() runs before any listener receives the bullet.
    bullet->Hide();
    bodyHurt.Raise(*bullet);
}

}  // namespace zp
