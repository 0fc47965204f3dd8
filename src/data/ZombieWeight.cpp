/*
 * Parses a wave's three texts into lists; parsing appends, so a second call would double the
 * entries.
 */
#include "data/ZombieWeight.h"

#include "data/ListText.h"

namespace zp {

bool ZombieWeight::InitWeight() { return AppendListText(weightText, weight); }

bool ZombieWeight::InitZombieModeID() { return AppendListText(zombieModeIDText, zombieModeID); }

bool ZombieWeight::InitFixationZombieType() { return AppendListText(zombieTypeString, zombieTypeID, true); }

}  // namespace zp
