/*
 * Brings a list of weapon buttons in line with the player's progress when the component is
 * enabled. Pictures are set first; then each weapon is unlocked if its level has been passed,
 * drawn as normal or locked, and given its figures. The unlock list in GameData is the shared
 * state that decides which look a button gets.
 */
#include "shop/WeaponImageLockManager.h"

#include "data/GameData.h"
#include "data/ResourceManager.h"
#include "data/WeaponImage.h"
#include "platform/core/Log.h"
#include "platform/ui/Image.h"
#include "shop/WeaponImage.h"

namespace zp {

void WeaponImageLockManager::OnEnable() {
    InitWeaponImage();
    InitLockWeapon();
}

const WeaponConfig* WeaponImageLockManager::GetWeaponConfig(int id) {
    const WeaponConfig* row = GameData::allWeaponConfig.GetWeaponConfig(id);
    if (!row) Log::Error("return is null");
    return row;
}

void WeaponImageLockManager::InitWeaponImage() {
    for (const Ref<WeaponImage>& button : weaponImages) {
        if (!button || !button->weaponImage) continue;
        const Sprite* sprite = ResourceManager::GetAllWeaponImage().GetSprite(button->id, "_UI");
        // Without a loaded sprite the button gets one made from the name alone, such as "1008_UI".
        button->weaponImage->sprite = sprite ? *sprite : Sprite{std::to_string(button->id) + "_UI"};
    }
}

void WeaponImageLockManager::InitLockWeapon() {
    // The size before the loop is the reference for telling afterwards whether anything was added.
    const std::size_t unlocked = GameData::unLockWeaponIDs.size();
    for (const Ref<WeaponImage>& button : weaponImages) {
        if (!button) continue;
        // The comparison below is strict: a weapon with unlockLevel 5 opens when the record
        // reaches 6, not at 5.
        const WeaponConfig* weapon = GetWeaponConfig(button->id);
        if (!weapon) continue;
        // Passing the weapon's level unlocks it.
        if (weapon->unlockLevel < GameData::playerInfo.unlockLevel) GameData::AddUnlockWpeaon(button->id);
        // Asked after the unlock attempt, so a weapon opened in this pass is drawn as normal at
        // once.
        if (GameData::HaveWeapon(button->id)) {
            button->ShowNomal();
        } else {
            button->ShowWeaponLock(weapon->unlockLevel);
        }
        button->ShowStats();
    }
    // Each unlock above saved both lists already; this writes them again
    // only when something was unlocked, as one last full copy.
    if (GameData::unLockWeaponIDs.size() != unlocked) GameData::SaveUnLockWeaponID();
}

}  // namespace zp
