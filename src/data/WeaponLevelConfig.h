#pragma once

#include <cstdint>
#include <vector>

namespace zp {

// One weapon at one upgrade level.
struct WeaponLevelConfig {
    std::int32_t id = 0;           // weapon id
    std::int32_t levelID = 0;      // upgrade level
    std::int32_t hurt = 0;         // damage per bullet at this level
    std::int32_t bulletTotal = 0;  // bullets in a full load
    float replaceBulletClipTime = 0;     // reload time, ms
    std::int32_t consumptionCoins = 0;   // price of raising the weapon from this level to the next
};

template <typename V>
void VisitFields(WeaponLevelConfig& r, V&& v) {
    v("id", r.id);
    v("levelID", r.levelID);
    v("hurt", r.hurt);
    v("bulletTotal", r.bulletTotal);
    v("replaceBulletClipTime", r.replaceBulletClipTime);
    v("consumptionCoins", r.consumptionCoins);
}

struct AllWeaponLevelConfig {
    std::vector<WeaponLevelConfig> weaponLevelConfigs;

    // The last row with that weapon and upgrade level, or nullptr.
    const WeaponLevelConfig* GetWeaponLevelConfig(int id, int level) const;
};

template <typename V>
void VisitFields(AllWeaponLevelConfig& r, V&& v) {
    v("weaponLevelConfigs", r.weaponLevelConfigs);
}

}  // namespace zp
