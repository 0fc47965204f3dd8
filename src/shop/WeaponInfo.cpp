/*
 * Fills the upgrade panel from the saved weapon table and carries out the upgrade itself.
 * ShowWeaponInfo pairs the weapon's row with its level rows at the current and the next level,
 * then picks one of three looks: upgradable, top level or not owned. UpWeaponLevel pays with coins
 * and, when it can't, opens the video offer, whose button leads through WatchVideo to
 * OnWatchSucceed. Both upgrade paths change the saved row in place, save, undo the change when the
 * save fails, and redraw the panel before raising upgraded.
 */
#include "shop/WeaponInfo.h"

#include <string>

#include "data/GameData.h"
#include "data/ResourceManager.h"
#include "data/Statistics.h"
#include "economy/CoinText.h"
#include "host/AdControl.h"
#include "host/AdData.h"
#include "host/AndroidControl.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "presentation/SoundManager.h"
#include "shop/WeaponManager.h"
#include "shop/WeaponNames.h"

namespace zp {
namespace {

// These helpers skip an unset reference, so a panel may lack some of its texts and images.
void SetText(const Ref<Text>& text, const std::string& value) {
    if (text) text->text = value;
}

void Enable(const Ref<Text>& text, bool value) {
    if (text) text->SetEnabled(value);
}

void Enable(const Ref<Image>& image, bool value) {
    if (image) image->SetEnabled(value);
}

}  // namespace

void WeaponInfo::OnEnable() {
    // Only the close button is bound here. The video button needs the id of the weapon whose
    // upgrade was refused, so UpWeaponLevel binds it each time it opens the offer.
    if (closeWatchVideo) WhileEnabled(closeWatchVideo->onClick.Connect([this] { HideWatchVideoDialog(); }));
}

const AllWeaponLevelConfig& WeaponInfo::levelConfig() { return ResourceManager::GetAllWeaponLevelConfig(); }

WeaponConfig* WeaponInfo::GetWeaponConfig(int id) {
    WeaponConfig* row = GameData::allWeaponConfig.GetWeaponConfig(id);
    if (!row) {
        Log::Debug("");
        Log::Error("return is null");
    }
    return row;
}

const WeaponLevelConfig* WeaponInfo::GetWeaponLevelConfig(int id, int level) {
    return levelConfig().GetWeaponLevelConfig(id, level);
}

// Maps the weapon row's names onto the level row's (attack to hurt, bulletCount to bulletTotal),
// the reverse of the overlay in WeaponManager::GetLevelWeaponInfo. It lets the panel read a lent
// weapon's figures like those of a level row.
WeaponLevelConfig WeaponInfo::WeaponConfigToWeaponLevelConfig(const WeaponConfig& c) {
    WeaponLevelConfig row;
    row.id = c.id;
    row.levelID = c.powerLevel;
    row.hurt = c.attack;
    row.bulletTotal = c.bulletCount;
    row.replaceBulletClipTime = c.reloadButtletTime;
    row.consumptionCoins = c.upLevelCoins;
    return row;
}

bool WeaponInfo::Upgradable(int id) {
    const WeaponConfig* weapon = GameData::allWeaponConfig.GetWeaponConfig(id);
    // The null test has to come first, because the last term reads the row's level. The top level
    // is not stored anywhere: a weapon is at its top when the level table has no row for
    // powerLevel + 1.
    return weapon && GameData::HaveWeapon(id) && GetWeaponLevelConfig(id, weapon->powerLevel + 1);
}

void WeaponInfo::ShowWeaponInfo(int id) {
    // Id 0 and an unknown id leave the panel and shownID as they were.
    if (id == 0) return;
    const WeaponConfig* weapon = GetWeaponConfig(id);
    if (!weapon) return;
    shownID = id;
    const WeaponLevelConfig* cur = GetWeaponLevelConfig(id, weapon->powerLevel);
    const WeaponLevelConfig* next = GetWeaponLevelConfig(id, weapon->powerLevel + 1);
    // A weapon the player does not own leaves here, even when a next level row exists, so no
    // upgrade is offered for it.
    if (!GameData::HaveWeapon(id)) {
        ShowTryWeaponInfo(id, *weapon, cur);
        return;
    }
    SetText(weaponName, std::string(DisplayName(*weapon)));
    // At the top level only the current figures are written, since LevelMax switches the next
    // column off.
    if (!next) {
        LevelMax();
        SetText(curEnergy, cur ? std::to_string(cur->bulletTotal) : "");
        SetText(curAttack, cur ? std::to_string(cur->hurt) : "");
        return;
    }
    // The same widgets serve every weapon, so whatever LevelMax switched off for the previous one
    // must be switched on again before the next column is filled.
    NormarlLevel();
    SetText(weaponLevel, WeaponLevelText(weapon->powerLevel));
    SetText(curEnergy, cur ? std::to_string(cur->bulletTotal) : "");
    SetText(nextEnergy, std::to_string(next->bulletTotal));
    SetText(curAttack, cur ? std::to_string(cur->hurt) : "");
    SetText(nextAttack, std::to_string(next->hurt));
    // The price of leaving the current level.
    const std::string price = cur ? std::to_string(cur->consumptionCoins) : "";
    SetText(consumptionCoins, price);
    if (coinText) coinText->SetText(price);
}

void WeaponInfo::ShowTryWeaponInfo(int id, const WeaponConfig& weapon, const WeaponLevelConfig*) {
    // A locked weapon shows its try-out strength and cannot be upgraded.
    const WeaponLevelConfig lent = WeaponConfigToWeaponLevelConfig(WeaponManager::GetMaxWeaponConfig(id));
    SetText(weaponName, std::string(DisplayName(weapon)));
    // LevelMax is used for its look: it writes "Max" and blocks the upgrade button whatever level
    // the weapon was lent at.
    LevelMax();
    SetText(curEnergy, std::to_string(lent.bulletTotal));
    SetText(curAttack, std::to_string(lent.hurt));
}

void WeaponInfo::LevelMax() {
    SetText(weaponLevel, "Max");
    Enable(nextAttack, false);
    Enable(nextEnergy, false);
    Enable(energyImage, false);
    Enable(attackImage, false);
    if (coinText) coinText->Str("Max");
    SetText(consumptionCoins, "Max");
    if (upLevelButton) {
        // The button stays visible but takes no clicks, and its graphic turns black. NormarlLevel
        // sets both back.
        upLevelButton->interactable = false;
        if (upLevelButton->targetGraphic) upLevelButton->targetGraphic->color = Color{0, 0, 0, 1};
    }
}

void WeaponInfo::NormarlLevel() {
    Enable(nextAttack, true);
    Enable(nextEnergy, true);
    Enable(energyImage, true);
    Enable(attackImage, true);
    Enable(coinImage, true);
    if (coinText) coinText->SetEnabled(true);
    if (upLevelButton) {
        upLevelButton->interactable = true;
        if (upLevelButton->targetGraphic) upLevelButton->targetGraphic->color = Color{1, 1, 1, 1};
    }
}

bool WeaponInfo::UpWeaponLevel(int id, PlayerInfo& playerInfo) {
    WeaponConfig* config = GetWeaponConfig(id);
    if (!config) return false;
    const WeaponLevelConfig* cur = GetWeaponLevelConfig(id, config->powerLevel);
    if (!cur) return false;
    const WeaponLevelConfig* next = GetWeaponLevelConfig(id, config->powerLevel + 1);
    // The price stands in the row of the level being left. At level 3 with a price of 200 in row
    // 3, 200 coins are refused, while 201 coins give level 4 and leave 1 coin.
    if (cur->consumptionCoins < playerInfo.playerCoins && next) {
        if (SoundManager::Instance) SoundManager::Instance->playUpLevel();
        const int level = config->powerLevel;
        const int coins = playerInfo.playerCoins;
        config->powerLevel = level + 1;
        playerInfo.playerCoins = coins - cur->consumptionCoins;
        // Level and coins are changed before saving because the save writes these very records.
        // The old values are kept in locals for the undo.
        if (!GameData::SaveData()) {
            // Nothing reached the save: the coins and the level stay as they were.
            config->powerLevel = level;
            playerInfo.playerCoins = coins;
            ShowWeaponInfo(id);
            return false;
        }
        // Spending is counted only once the save has succeeded, so an undone upgrade never enters
        // the statistics.
        Statistics::CoinsSpent(cur->consumptionCoins);
        Statistics::Save();
        ShowWeaponInfo(id);
        upgraded.Raise(id);
        return true;
    }
    if (SoundManager::Instance) SoundManager::Instance->NotCoin();
    // The handler keeps the id of the refused weapon, so the reward goes to that one even if the
    // panel shows another by then. Assigning the connection replaces the binding of an earlier
    // offer.
    watchVideoClick_ = watchVideo ? watchVideo->onClick.Connect([this, id] { WatchVideo(id); }) : Connection{};
    ShowWatchVideoDialog();
    return false;
}

void WeaponInfo::WatchVideo(int id) {
    AdControl::Instance().ShowRwAd(AdData::adIDWpeaonLevel, [this, id] { OnWatchSucceed(id); }, nullptr, nullptr);
}

void WeaponInfo::OnWatchSucceed(int id) {
    WeaponConfig* config = GetWeaponConfig(id);
    if (!config) return;
    const int level = config->powerLevel;
    // Tries the largest gain first and takes the first level that has a row. With level 3 and a
    // top row of 6, levels 8 and 7 are missing, so the weapon goes to 6. At the top level nothing
    // matches and the level stays.
    for (int k = kVideoLevels; k >= 1; --k) {
        if (GetWeaponLevelConfig(id, level + k)) {
            config->powerLevel = level + k;
            break;
        }
    }
    AndroidControl::Instance().CallAndroidOnEvent("UMOnEvent", AdData::adIDLookVideoCount, "UpLevel5");
    if (!GameData::SaveData()) config->powerLevel = level;
    ShowWeaponInfo(id);
    HideWatchVideoDialog();
    // True only when a level was gained and saved; after a failed save the level is back at its
    // old value and listeners hear nothing.
    if (config->powerLevel != level) upgraded.Raise(id);
}

void WeaponInfo::ShowWatchVideoDialog() {
    if (watchVideoDialog) watchVideoDialog->SetActive(true);
}

void WeaponInfo::HideWatchVideoDialog() {
    // The video click is bound only while the offer is open; the next refusal binds it afresh.
    watchVideoClick_.Disconnect();
    if (watchVideoDialog) watchVideoDialog->SetActive(false);
}

}  // namespace zp
