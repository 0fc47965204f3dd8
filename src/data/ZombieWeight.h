#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace zp {

// The zombie mix of one wave.
struct ZombieWeight {
    std::string weightText;        // comma-separated weights (authoring form of `weight`)
    std::string zombieModeIDText;  // comma-separated candidate kinds (authoring form of `zombieModeID`)
    std::string zombieTypeString;  // comma-separated fixed kinds; "0" for none
    std::vector<int> weight;        // weight of each candidate, parallel to `zombieModeID`
    std::vector<int> zombieModeID;  // candidate kinds for the wave's drawn zombies
    std::vector<int> zombieTypeID;  // fixed kinds: each spawns once in the wave

    // Each appends the parsed pieces of its text to its list. They return
    // false, appending nothing, when the text is not a comma-separated list
    // of whole numbers.
    bool InitWeight();
    bool InitZombieModeID();
    // Pieces that parse to 0 are skipped, so the text "0" means no fixed kinds.
    bool InitFixationZombieType();
};

// The table row holds the three texts only; the lists are not stored but
// derived by the three Init operations, which the loader calls after
// reading each row.
template <typename V>
void VisitFields(ZombieWeight& r, V&& v) {
    v("weightText", r.weightText);
    v("zombieModeIDText", r.zombieModeIDText);
    v("zombieTypeString", r.zombieTypeString);
}

// The zombie mix of one level.
struct WeightConfig {
    std::int32_t id = 0;           // equals LevelInfo::id
    std::int32_t levelNumber = 0;  // level number as authored; not read
    std::vector<ZombieWeight> zombieWeights;  // one entry per wave, in wave order
};

template <typename V>
void VisitFields(WeightConfig& r, V&& v) {
    v("id", r.id);
    v("levelNumber", r.levelNumber);
    v("zombieWeights", r.zombieWeights);
}

// Searched by the weighted choice itself.
struct AllZombieWeight {
    std::vector<WeightConfig> weightConfigs;
};

template <typename V>
void VisitFields(AllZombieWeight& r, V&& v) {
    v("weightConfigs", r.weightConfigs);
}

}  // namespace zp
