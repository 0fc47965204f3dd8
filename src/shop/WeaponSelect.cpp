#include "shop/WeaponSelect.h"

namespace zp {

void WeaponSelect::SelectFusillade() { openList = 1; }

void WeaponSelect::UpDataWeaponInfo() {}

void WeaponSelect::OnSelectRifle(std::int32_t) {}

}  // namespace zp
