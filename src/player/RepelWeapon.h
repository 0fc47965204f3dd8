#pragma once

#include "player/Weapon.h"

namespace zp {

// The knock-back gun: an ordinary weapon whose configuration makes it `repel`.
class RepelWeapon : public Weapon {};

}  // namespace zp
