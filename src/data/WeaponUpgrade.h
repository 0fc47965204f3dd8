// What the tables say of an owned weapon's next level, for the screens and
// guides that must know before they offer an upgrade.
#pragma once

#include "data/WeaponType.h"

namespace zp {

// The weapon is owned and the level table has a level above its own.
bool WeaponUpgradable(int id);
// The slot a weapon goes into: a repelling rifle shoots from the rifle's.
WeaponType WeaponSlotKind(int id);

}  // namespace zp
