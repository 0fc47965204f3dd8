#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace zp {

// One zombie kind.
struct ZombieConfig {
    std::int32_t id = 0;
    std::int32_t quality = 0;  // zombie kind number, 1 to 16
    std::int32_t HP = 0;       // base hit points, scaled by the level's HPAddition
    float moveSpeed = 0;       // walking speed handed to the navigation agent
    std::int32_t hurt = 0;     // base damage, scaled by the level's hurtAddition
    float scale = 0;           // uniform scale of the model
    std::vector<int> zombieModeid;  // model variants; the pools name their templates after them
    std::string zombieModeString;   // the same list as comma-separated text (authoring form)

    ZombieConfig() = default;
    ZombieConfig(int id, int quality, int HP, float moveSpeed, int hurt, float scale, std::vector<int> zombieModeid)
        : id(id), quality(quality), HP(HP), moveSpeed(moveSpeed), hurt(hurt), scale(scale),
          zombieModeid(std::move(zombieModeid)) {}

    // Appends the models of `zombieModeString` to `zombieModeid`. Returns
    // false, appending nothing, when the text is not a comma-separated list
    // of whole numbers.
    bool InitZombieModeID();
};

// The table row holds the authoring text only: `zombieModeid` is not
// stored but derived by InitZombieModeID, which the loader calls after
// reading each row.
template <typename V>
void VisitFields(ZombieConfig& r, V&& v) {
    v("id", r.id);
    v("quality", r.quality);
    v("HP", r.HP);
    v("moveSpeed", r.moveSpeed);
    v("hurt", r.hurt);
    v("scale", r.scale);
    v("zombieModeString", r.zombieModeString);
}

struct AllZombieConfig {
    std::vector<ZombieConfig> zombieConfigs;

    // The last row whose `quality` equals `index`, or nullptr.
    const ZombieConfig* GetZombie(int index) const;
};

template <typename V>
void VisitFields(AllZombieConfig& r, V&& v) {
    v("zombieConfigs", r.zombieConfigs);
}

}  // namespace zp
