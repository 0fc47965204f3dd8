/*
 * Completes a weapon loan once its video has been watched. The offered id goes into tryWeapon, the
 * slot's current choice into lastWeaponID, and the record is saved before the start screen loads.
 */
#include "shop/TryOutDialog.h"

#include "data/GameData.h"
#include "flow/SceneChangeManager.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "shop/WeaponManager.h"

namespace zp {

void TryOutDialog::AfterDialogStep() {
    // EnableStep calls this after the base dialog step, so time runs behind the dialog while
    // canMove stays false.
    scene().time().timeScale = 1.0f;
    GameData::canMove = false;
}

void TryOutDialog::OnVideoSucced() {
    GameData::tryWeapon = id;
    PlayerInfo& record = GameData::playerInfo;
    // SlotKind folds weapon types into slots: rifle 0, handgun 1, shotgun 2 in selectIndex.
    switch (WeaponManager::SlotKind(WeaponManager::GetWeaponType(id))) {
        case WeaponType::MeleeAttackGroup:
            GameData::lastWeaponID = record.selectScatterID;
            record.selectIndex = 2;
            break;
        case WeaponType::Shoots:
            GameData::lastWeaponID = record.selectRifeID;
            record.selectIndex = 0;
            break;
        case WeaponType::HighHurt:
            GameData::lastWeaponID = record.selectHandgunID;
            record.selectIndex = 1;
            break;
        case WeaponType::Null:
            Log::Error("武器类型为空");
            break;
        default:
            break;
    }
    GameData::SavePlayerData();
    SceneChangeManager::Instance->LoadScene(GameType::StartScene);
}

}  // namespace zp
