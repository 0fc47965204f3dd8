/*
 * Drives the look of one weapon button and fills in its figures. The state methods switch lock,
 * frame, caption and clickability, and some finish by refreshing the new mark from the saved list.
 * ShowStats reads the weapon's figures and scales them against the best in the same slot, so bars
 * of one slot can be compared. Widgets are optional: each reference is tested before use.
 */
#include "shop/WeaponImage.h"

#include <algorithm>
#include <string>

#include "data/GameData.h"
#include "data/ResourceManager.h"
#include "platform/core/Format.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "shop/WeaponManager.h"
#include "shop/WeaponNames.h"

namespace zp {
namespace {

void Enable(const Ref<Image>& image, bool value) {
    if (image) image->SetEnabled(value);
}

void Frame(const Ref<Image>& frame, const Sprite& sprite) {
    if (frame) frame->sprite = sprite;
}

bool IsNew(int id) {
    const auto& list = GameData::newUnLockList;
    return std::find(list.begin(), list.end(), id) != list.end();
}

// The strongest figures among the weapons that share a slot with `kind`.
struct Strongest {
    // Starting at 1 keeps the divisions in ShowStats away from zero when no row matches.
    float attack = 1, rate = 1, energy = 1;
};

Strongest StrongestOf(WeaponType kind) {
    Strongest top;
    for (const WeaponConfig& weapon : ResourceManager::GetAllWeaponConfig().weaponConfigs) {
        // Both types pass through SlotKind, so different weapon types that share a slot are
        // measured together.
        if (WeaponManager::SlotKind(weapon.weaponType) != WeaponManager::SlotKind(kind)) continue;
        // A smaller attackSpeed means a faster weapon: 200 gives a rate of 5, 500 gives 2. The
        // test avoids dividing by zero.
        if (weapon.attackSpeed > 0) top.rate = std::max(top.rate, 1000.0f / weapon.attackSpeed);
        // Rows of every level count, so a weapon at a low level shows how far it is from the
        // slot's best upgraded figures.
        for (const WeaponLevelConfig& row : ResourceManager::GetAllWeaponLevelConfig().weaponLevelConfigs) {
            if (row.id != weapon.id) continue;
            top.attack = std::max(top.attack, static_cast<float>(row.hurt));
            top.energy = std::max(top.energy, static_cast<float>(row.bulletTotal));
        }
    }
    return top;
}

}  // namespace

std::string WeaponImage::LockText(int unlockLevel, bool chinese) {
    return chinese ? Format("过关 {0}", unlockLevel) : Format("Pass {0}", unlockLevel);
}

void WeaponImage::OnEnable() {
    // Each click checks the list again, so the mark goes once the id is no longer in it.
    if (button) WhileEnabled(button->onClick.Connect([this] { ShowNew(); }));
}

void WeaponImage::ShowNew() { Enable(newImage, IsNew(id)); }

void WeaponImage::ShowSelect() {
    Enable(selectImage, true);
    Enable(background, false);
}

void WeaponImage::ShowUnselectd() {
    if (text) text->text.clear();
    Enable(selectImage, false);
    Frame(weaponEffect, select);
    Enable(background, true);
    if (button) button->interactable = true;
    Enable(tryImage, false);
}

void WeaponImage::ShowWeaponLock(int unlockLevel) {
    if (text) {
        // ShowNomal disables the caption, so it has to be enabled again before a lock text can
        // appear.
        text->SetEnabled(true);
        text->text = LockText(unlockLevel, GameData::IsChinese());
    }
    Frame(weaponEffect, select);
    Enable(weaponLock, true);
    if (button) button->interactable = false;
    if (lockImage) lockImage->SetActive(true);
    Enable(tryImage, false);
    ShowNew();
}

void WeaponImage::ShowTryWeapon() {
    if (text) text->text.clear();
    Frame(weaponEffect, select);
    Enable(weaponLock, true);
    // Unlike a plain lock, the try state keeps the lock icon but accepts clicks and drops the
    // overlay.
    if (button) button->interactable = true;
    if (lockImage) lockImage->SetActive(false);
    Enable(tryImage, true);
}

void WeaponImage::ShowNomal() {
    if (text) text->SetEnabled(false);
    Frame(weaponEffect, unselected);
    if (lockImage) lockImage->SetActive(false);
    Enable(weaponLock, false);
    if (button) button->interactable = true;
    ShowNew();
}

void WeaponImage::ShowStats() {
    const bool owned = GameData::HaveWeapon(id);
    // A locked weapon shows the strength it is lent with.
    const WeaponConfig weapon = owned ? WeaponManager::GetLevelWeaponInfo(id) : WeaponManager::GetMaxWeaponConfig(id);
    const Strongest top = StrongestOf(weapon.weaponType);
    if (levelText) levelText->text = owned ? WeaponLevelText(weapon.powerLevel, true) : "";
    if (attackBar) attackBar->value(static_cast<float>(weapon.attack) / top.attack);
    // With a best rate of 10, an attackSpeed of 200 fills 5 / 10, half the bar. Zero or less
    // leaves it empty.
    if (rateBar) rateBar->value(weapon.attackSpeed > 0 ? 1000.0f / weapon.attackSpeed / top.rate : 0.0f);
    if (energyBar) energyBar->value(static_cast<float>(weapon.bulletCount) / top.energy);
    // A price exists only if the table has a row for the next level. An owned weapon at its last
    // level reads "MAX" without a coin, and a locked one shows neither.
    const bool priced = owned && WeaponManager::allWeaponLevelConfig().GetWeaponLevelConfig(id, weapon.powerLevel + 1);
    if (priceText) priceText->text = !owned ? "" : priced ? std::to_string(weapon.upLevelCoins) : "MAX";
    Enable(coinIcon, priced);
}

}  // namespace zp
