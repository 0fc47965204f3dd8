#pragma once

#include "data/WeaponConfig.h"
#include "data/WeaponLevelConfig.h"
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"

namespace zp {

class Button;
class CoinText;
class GameObject;
class Image;
class Text;
struct AllWeaponLevelConfig;
struct PlayerInfo;

// The weapon screen's upgrade panel: the selected weapon's level, energy
// and damage now and after the next upgrade, the price, and the upgrade
// itself, with coins or, when they do not suffice, by a video that grants
// up to five levels. It holds no state: it always shows the saved table.
class WeaponInfo : public Component {
public:
    static constexpr int kVideoLevels = 5;

    Ref<Text> weaponName;
    Ref<Text> weaponLevel;  // "LV" and the level, or "Max"
    Ref<Text> curEnergy, nextEnergy;
    Ref<Text> curAttack, nextAttack;
    Ref<zp::CoinText> coinText;  // the price, or "Max"
    Ref<Button> upLevelButton;
    Ref<Image> energyImage, attackImage, coinImage;  // the next column's arrows and coin
    Ref<Text> consumptionCoins;  // the price
    Ref<GameObject> watchVideoDialog;  // the offer to upgrade by video
    Ref<Button> watchVideo;            // its video button
    Ref<Button> closeWatchVideo;       // its close control

    // Raised after the shown weapon's level changed (coins or video).
    Event<WeaponInfo, int> upgraded;

    static const AllWeaponLevelConfig& levelConfig();
    // The first saved row with that id, itself (changes are changes to the
    // saved table); nullptr, logged, when there is none.
    static WeaponConfig* GetWeaponConfig(int id);
    static const WeaponLevelConfig* GetWeaponLevelConfig(int id, int level);
    static WeaponLevelConfig WeaponConfigToWeaponLevelConfig(const WeaponConfig& c);
    // Whether the panel offers an upgrade of this weapon: owned and below
    // its top level (a lent or a top-level weapon shows "Max").
    static bool Upgradable(int id);

    void ShowWeaponInfo(int id);
    void ShowTryWeaponInfo(int id, const WeaponConfig& weapon, const WeaponLevelConfig* curWeaponLevelConfig);
    void LevelMax();
    void NormarlLevel();
    // With coins: only when the price is below the coins (exactly the price
    // is not enough) and a next level exists; otherwise the video offer
    // opens. A failed save takes nothing: coins and level stay as they were.
    bool UpWeaponLevel(int id, PlayerInfo& playerInfo);
    void WatchVideo(int id);
    void OnWatchSucceed(int id);
    void ShowWatchVideoDialog();
    void HideWatchVideoDialog();

    int shownID = 0;  // the weapon on the panel

protected:
    void OnEnable() override;

private:
    Connection watchVideoClick_;
};

}  // namespace zp
