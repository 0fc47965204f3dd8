#include "shop/WeaponManager.h"

namespace zp {

WeaponManager* WeaponManager::Instance = nullptr;

void WeaponManager::InitWeapon() {}

}  // namespace zp
