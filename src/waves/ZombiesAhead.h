#pragma once

// How many copies of each zombie model a battle should find waiting at its
// start, so that its spawns take copies made ahead instead of building
// zombies in the middle of play. Read from the level's waves: each wave's
// drawn zombies shared out by the mix's weights, its fixed kinds one each,
// a kind's share split over its models, with a margin for the luck of the
// draws (about two standard deviations and one more), the largest wave
// deciding. A splitter's halves get two copies for each splitter.
//
// An estimate, not a bound: a battle whose draws run far past it still
// builds copies in play, and those stay for the battles after it.

#include <cstddef>
#include <vector>

namespace zp {

struct AllZombieConfig;
struct LevelInfo;
struct WeightConfig;

struct ZombiesAhead {
    struct Kind {
        int quality = 0;
        std::size_t perModel = 0;  // copies of each of the kind's models
    };
    std::vector<Kind> kinds;   // in quality order, each kind the level can spawn once
    std::size_t splitHalves = 0;  // copies of a splitter's half

    static ZombiesAhead For(const LevelInfo& level, const WeightConfig& mix, const AllZombieConfig& zombies);
    // The copies of `quality` it asks for (0 when it asks for none).
    std::size_t PerModel(int quality) const;
};

}  // namespace zp
