#include "shop/WeaponSelect.h"

namespace zp {

WeaponSelect* WeaponSelect::Instance = nullptr;

void WeaponSelect::Awake() { Instance = this; }

void WeaponSelect::OnDestroy() {
    if (Instance == this) Instance = nullptr;
}

void WeaponSelect::SelectFusillade() { openList = 1; }

void WeaponSelect::UpDataWeaponInfo() {}

void WeaponSelect::OnSelectRifle(std::int32_t) {}

}  // namespace zp
