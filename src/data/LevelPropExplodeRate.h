#pragma once

#include <cstdint>
#include <vector>

namespace zp {

// One prop of a level's drop table.
struct PropExplodeRate {
    std::int32_t id = 0;     // prop id understood by the prop dispenser (101 black hole ...)
    float explodeRate = 0;   // this prop's share of the drop chance

    PropExplodeRate() = default;
    PropExplodeRate(int id, float explodeRate) : id(id), explodeRate(explodeRate) {}
};

template <typename V>
void VisitFields(PropExplodeRate& r, V&& v) {
    v("id", r.id);
    v("explodeRate", r.explodeRate);
}

// The prop drop table of one level.
struct LevelPropExplodeRate {
    std::int32_t level = 0;
    std::vector<PropExplodeRate> propExplodeRate;

    LevelPropExplodeRate() = default;
    explicit LevelPropExplodeRate(int level) : level(level) {}

    // Chance (0 to 1) that a killed zombie drops a prop: the sum of the
    // rates. Which prop drops is chosen uniformly, not by rate.
    float GetMaxExplodeRate() const;
};

template <typename V>
void VisitFields(LevelPropExplodeRate& r, V&& v) {
    v("level", r.level);
    v("propExplodeRate", r.propExplodeRate);
}

struct AllLevelPropExplodeRate {
    std::vector<LevelPropExplodeRate> levelPropExplodeRates;
};

template <typename V>
void VisitFields(AllLevelPropExplodeRate& r, V&& v) {
    v("levelPropExplodeRates", r.levelPropExplodeRates);
}

}  // namespace zp
