#include "player/UIButtons.h"

#include "data/GameData.h"
#include "platform/core/Log.h"
#include "platform/ui/Button.h"
#include "presentation/SoundManager.h"
#include "shop/WeaponManager.h"
#include "shop/WeaponSelect.h"

namespace zp {

void UIButtons::OnEnable() {
    soundManager = SoundManager::Instance;
    weaponManager = WeaponManager::Instance;
    // A screen already assigned is kept; the two managers above are fetched again at each enable.
    if (!weaponSelect) weaponSelect = WeaponSelect::Instance;
    if (meleeAttackGroup) WhileEnabled(meleeAttackGroup->onClick.Connect([this] { OnMeleeAttackGroupClick(); }));
    if (singlePointHigh) WhileEnabled(singlePointHigh->onClick.Connect([this] { OnSinglePointHighClick(); }));
    if (fusillade) WhileEnabled(fusillade->onClick.Connect([this] { OnFusillade(); }));
    if (startGame) WhileEnabled(startGame->onClick.Connect([this] { OnStartGame(); }));
}

void UIButtons::OpenCategory(bool allowed, SelectType type, int weaponId) {
    if (!allowed || !weaponSelect) return;
    if (weaponSelect->SelectType() == type) {
        weaponSelect->SelectType(SelectType::Null);
        return;
    }
    weaponSelect->selectWeaponID = weaponId;
    weaponSelect->SelectWeapon(weaponId);
    weaponSelect->ShowWeaponInfo(weaponId);
    weaponSelect->SelectType(type);
    // The first start screen is enabled before the start-up makes the sound manager.
    if (!soundManager) soundManager = SoundManager::Instance;
    if (soundManager) soundManager->PlayUIButton();
}

bool UIButtons::HandedOut(bool flag, WeaponType kind) {
    if (flag) return true;
    // A weapon of the kind unlocked without the guide (by the level reached,
    // or in an older save) opens its list as well.
    for (std::int32_t id : GameData::unLockWeaponIDs) {
        if (WeaponManager::SlotKind(WeaponManager::GetWeaponType(id)) == kind) return true;
    }
    return false;
}

void UIButtons::OnMeleeAttackGroupClick() {
    const Guidance& done = GameData::playerInfo.guidance;
    OpenCategory(done.startGame && HandedOut(done.shotgun, WeaponType::MeleeAttackGroup), SelectType::MeleeAttackGroup,
                 GameData::playerInfo.selectScatterID);
}

void UIButtons::OnSinglePointHighClick() {
    const Guidance& done = GameData::playerInfo.guidance;
    OpenCategory(done.startGame && HandedOut(done.pistol, WeaponType::HighHurt), SelectType::SinglePointHigh,
                 GameData::playerInfo.selectHandgunID);
}

void UIButtons::OnFusillade() {
    OpenCategory(GameData::playerInfo.guidance.startGame, SelectType::Fusillade, GameData::playerInfo.selectRifeID);
}

void UIButtons::OnStartGame() {
    Log::Debug("StartGame");
    // One way in, list open or not: the weapon screen's own.
    if (weaponSelect) weaponSelect->StartGame();
}

}  // namespace zp
