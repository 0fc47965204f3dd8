#include "shop/WeaponSelect.h"

namespace zp {

void WeaponSelect::OnEnable() {
    WhileEnabled(selectTypeEvent.Connect([this](zp::SelectType value) { OnSelectTypeChanged(value); }));
}

void WeaponSelect::SelectType(zp::SelectType value) {
    selectType = value;
    selectTypeEvent.Raise(value);
}

void WeaponSelect::OnSelectTypeChanged(zp::SelectType value) {
    switch (value) {
        case zp::SelectType::MeleeAttackGroup: SelectMeleeAttackGroup(); break;
        case zp::SelectType::SinglePointHigh: SelectSinglePointHigh(); break;
        case zp::SelectType::Fusillade: SelectFusillade(); break;
        case zp::SelectType::Null: SelectNull(); break;
    }
}

void WeaponSelect::SelectMeleeAttackGroup() { openList = 3; }
void WeaponSelect::SelectSinglePointHigh() { openList = 2; }
void WeaponSelect::SelectFusillade() { openList = 1; }
void WeaponSelect::SelectNull() { openList = 0; }

void WeaponSelect::UpDataWeaponInfo() {}

void WeaponSelect::OnSelectRifle(std::int32_t) {}

}  // namespace zp
