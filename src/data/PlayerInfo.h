#pragma once

#include <cstdint>

namespace zp {

// Tutorial progress flags.
struct Guidance {
    bool startGame = false;     // first-battle aiming guide done; weapon lists open from then on
    bool upWeapon = false;      // weapon upgrade guide done
    bool pistol = false;        // tutorial handed out the handgun
    bool shotgun = false;       // tutorial handed out the shotgun
    bool switchWeapon = false;  // kept in the record, never set
    bool releaseSkill = false;  // prop guide done

    Guidance() = default;
    Guidance(bool startGame_, bool upWeapon_, bool pistol_, bool shotgun_, bool switchWeapon_, bool releaseSkill_)
        : startGame(startGame_), upWeapon(upWeapon_), pistol(pistol_), shotgun(shotgun_),
          switchWeapon(switchWeapon_), releaseSkill(releaseSkill_) {}
};

template <typename V>
void VisitFields(Guidance& r, V&& v) {
    v("startGame", r.startGame);
    v("upWeapon", r.upWeapon);
    v("pistol", r.pistol);
    v("shotgun", r.shotgun);
    v("switchWeapon", r.switchWeapon);
    v("releaseSkill", r.releaseSkill);
}

// The saved player record.
struct PlayerInfo {
    std::int32_t playerLevel = 101;  // key into the player level table
    std::int32_t playerCoins = 0;
    std::int32_t unlockLevel = 1;  // the level played next
    std::int32_t selectScatterID = 0;
    std::int32_t selectHandgunID = 0;
    std::int32_t selectRifeID = 0;
    Guidance guidance;
    bool canUpWeaponLevel = false;  // saved, not consulted
    std::int32_t selectIndex = 0;   // slot of the last tried weapon; saved, not consulted
    bool fristEnergy = false;       // the infinite-energy boost's free first use is spent
    bool fristGatlin = false;       // the same for the rapid-fire boost
    bool fristShield = false;       // the same for the shield boost

    PlayerInfo() = default;
    // isGuide and canGuide are accepted and ignored.
    PlayerInfo(std::int32_t playerLevel_, std::int32_t playerCoins_, std::int32_t unlockLevel_,
               std::int32_t selectScatterID_, std::int32_t selectHandgunID_, std::int32_t selectRifeID_,
               bool /*isGuide*/, bool /*canGuide*/, bool canUpWeaponLevel_, std::int32_t selectIndex_)
        : playerLevel(playerLevel_), playerCoins(playerCoins_), unlockLevel(unlockLevel_),
          selectScatterID(selectScatterID_), selectHandgunID(selectHandgunID_), selectRifeID(selectRifeID_),
          guidance(false, false, false, false, false, false), canUpWeaponLevel(canUpWeaponLevel_),
          selectIndex(selectIndex_) {}
};

template <typename V>
void VisitFields(PlayerInfo& r, V&& v) {
    v("playerLevel", r.playerLevel);
    v("playerCoins", r.playerCoins);
    v("unlockLevel", r.unlockLevel);
    v("selectScatterID", r.selectScatterID);
    v("selectHandgunID", r.selectHandgunID);
    v("selectRifeID", r.selectRifeID);
    v("guidance", r.guidance);
    v("canUpWeaponLevel", r.canUpWeaponLevel);
    v("selectIndex", r.selectIndex);
    v("fristEnergy", r.fristEnergy);
    v("fristGatlin", r.fristGatlin);
    v("fristShield", r.fristShield);
}

}  // namespace zp
