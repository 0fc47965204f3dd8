/*
 * Translates clicks on the button bar into changes of the weapon screen or the start of a battle.
 * The category handlers pass a tutorial condition, a category and a saved weapon id to
 * OpenCategory, which alone decides whether to open, close or ignore. The start handler skips that
 * path and calls the managers directly.
 */
#include "player/UIButtons.h"

#include "data/GameData.h"
#include "flow/UIManager.h"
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

// A click that is not allowed changes nothing and makes no sound. A second click on the open
// category sets the type back to Null, also without the sound.
void UIButtons::OpenCategory(bool allowed, SelectType type, int weaponId) {
    if (!allowed || !weaponSelect) return;
    if (weaponSelect->SelectType() == type) {
        weaponSelect->SelectType(SelectType::Null);
        return;
    }
    // The weapon's picture and upgrade panel come with the weapon screen.
    weaponSelect->selectWeaponID = weaponId;
    // The id is stored before the type changes, so whatever reacts to the change already finds the
    // weapon to show.
    weaponSelect->SelectType(type);
    if (soundManager) soundManager->PlayUIButton();
}

void UIButtons::OnMeleeAttackGroupClick() {
    const Guidance& done = GameData::playerInfo.guidance;
    OpenCategory(done.startGame && done.shotgun, SelectType::MeleeAttackGroup, GameData::playerInfo.selectScatterID);
}

void UIButtons::OnSinglePointHighClick() {
    const Guidance& done = GameData::playerInfo.guidance;
    OpenCategory(done.startGame && done.pistol, SelectType::SinglePointHigh, GameData::playerInfo.selectHandgunID);
}

void UIButtons::OnFusillade() {
    OpenCategory(GameData::playerInfo.guidance.startGame, SelectType::Fusillade, GameData::playerInfo.selectRifeID);
}

void UIButtons::OnStartGame() {
    Log::Debug("StartGame");
    WeaponManager::Instance->InitWeapon();
    UIManager::Instance->StartGame();
    SoundManager::Instance->PlayUIButton();
}

}  // namespace zp
