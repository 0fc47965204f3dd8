#include "flow/GameAwake.h"

#include "data/GameData.h"
#include "data/GameSettings.h"
#include "data/ResourceManager.h"
#include "data/SaveChecks.h"
#include "data/Statistics.h"
#include "host/AdControl.h"
#include "platform/storage/SaveStore.h"
#include "presentation/SoundManager.h"
#include "shop/WeaponManager.h"

namespace zp {

void GameAwake::Awake() {
    // The catalogue does not publish itself.
    WeaponManager::Instance = scene().FindObjectOfType<WeaponManager>();

    allWeaponConfig = ResourceManager::GetAllWeaponConfig();
    GameData::InitGameData();
    Statistics::Load();

    PlayerInfo defaults(101, 0, 1, 0, 0, 1007, false, false, true, 0);
    SaveStore* store = SaveStore::Instance();
    GameData::playerInfo =
        store ? store->Get(GameData::PlayerString, defaults, SaveStore::Check<PlayerInfo>(CheckPlayerInfo)) : defaults;
    // A first run writes the fresh record, so the save always shows the progress the game plays with.
    // (After a read error nothing is written: the app stops start-up.)
    if (store && !store->ReadError() && !store->Has(GameData::PlayerString)) GameData::SavePlayerData();

    // The selected rifle is always among the unlocked weapons.
    GameData::AddUnlockWpeaon(GameData::playerInfo.selectRifeID);
    GameData::SaveUnLockWeaponID();

    GameData::allWeaponConfig =
        store ? store->Get(GameData::AllWeaponConfigString, allWeaponConfig,
                           SaveStore::Check<AllWeaponConfig>(CheckSavedWeaponTable))
              : allWeaponConfig;

    if (!SoundManager::Instance && soundManager) {
        GameObject* copy = scene().Instantiate(soundManager);
        if (copy) copy->SetActive(true);
    }
    // After the sound manager, which takes its volumes from the announcement.
    Settings::Load();

    AdControl::Instance().ShowSplash("splash");
}

}  // namespace zp
