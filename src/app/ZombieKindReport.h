#pragma once

#include "platform/storage/JsonRecord.h"

namespace zp {

class Zombie;

// The state report's part on one zombie's kind: "life" (a number no other
// zombie's life has); "class"; "mode" (the look its buff gives: normal,
// speedUp, invincible or cloaked); "aura" (the aura kind it stands in and
// that aura carrier's life, or null); "speed" (its agent's) and "moveSpeed"; and by class the
// teleporter's "teleportPointsLeft", the thrower's "throwProgress" and
// "throws", the sprinter's "running", the shield carrier's "shieldHP", the
// aura carrier's "buffType", the burning kind's "isOver".
void AddZombieKind(const Zombie& zombie, OrderedJson& out);

// The report's "mode" of a zombie.
const char* ZombieMode(const Zombie& zombie);

}  // namespace zp
