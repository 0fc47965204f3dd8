#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace zp {

// One battle level.
struct LevelInfo {
    std::int32_t id = 0;     // level configuration id; keys the zombie mix (WeightConfig::id)
    std::int32_t level = 0;  // level number as the player sees it, from 1
    float HPAddition = 0;    // multiplier on zombie hit points
    float hurtAddition = 0;  // multiplier on zombie damage
    std::int32_t allCount = 0;   // authored total; the game sums `counts` instead
    std::string countInterval;   // authoring text; not read
    std::string zombieInterval;  // authoring text; not read
    std::vector<int> counts;     // zombies per wave, in wave order
    std::int32_t headshotCoin = 0;
    std::int32_t levelCoin = 0;
    float firstProportion = 0;   // share of a wave's drawn zombies in the first spawn area
    float secondProportion = 0;  // share in the second area; the third takes the rest
    float thirdProportion = 0;   // read with the others; the third area's count is the remainder
    std::int32_t unitCoin = 0;   // offline-reward coins per 10 s at this level

    // The level's total zombie count: the sum of `counts`.
    std::int32_t CountTotal() const;
};

template <typename V>
void VisitFields(LevelInfo& r, V&& v) {
    v("id", r.id);
    v("level", r.level);
    v("HPAddition", r.HPAddition);
    v("hurtAddition", r.hurtAddition);
    v("allCount", r.allCount);
    v("countInterval", r.countInterval);
    v("zombieInterval", r.zombieInterval);
    v("counts", r.counts);
    v("headshotCoin", r.headshotCoin);
    v("levelCoin", r.levelCoin);
    v("firstProportion", r.firstProportion);
    v("secondProportion", r.secondProportion);
    v("thirdProportion", r.thirdProportion);
    v("unitCoin", r.unitCoin);
}

struct AllLevelConfig {
    std::vector<LevelInfo> levelInfos;

    // The last row whose `level` equals `level`; error log "Get Level Is
    // Null" and nullptr when there is none.
    const LevelInfo* GetLevelInfo(int level) const;
};

template <typename V>
void VisitFields(AllLevelConfig& r, V&& v) {
    v("levelInfos", r.levelInfos);
}

}  // namespace zp
