#pragma once

#include <cstdint>
#include <vector>

#include "platform/core/SceneSingleton.h"

namespace zp {

struct AllZombieWeight;
struct WeightConfig;

// Draws one zombie kind for a wave from the level's weighted mix. The two
// lists are scratch space rebuilt for every draw and emptied afterwards.
//
// The draw covers 0 to S-1 while the intervals cover 0 to S, so with two or
// more candidates the first has (w0 + 1) / S, the last (wn - 1) / S: the
// authored weights are tuned against exactly this rule.
class WeightRand : public SceneSingleton<WeightRand> {
public:
    struct WeightIndex {
        std::int32_t index = 0;  // candidate zombie kind
        std::int32_t weight = 0;
        WeightIndex(std::int32_t index_, std::int32_t weight_) : index(index_), weight(weight_) {}
    };

    struct Interval {
        std::int32_t index = 0;
        std::int32_t min = 0;  // inclusive
        std::int32_t max = 0;  // inclusive
        Interval(std::int32_t index_, std::int32_t min_, std::int32_t max_) : index(index_), min(min_), max(max_) {}
        bool Contains(std::int32_t value) const { return min <= value && value <= max; }
    };

    std::vector<WeightIndex> weights;
    std::vector<Interval> intervals;

    const AllZombieWeight& allZombieWeight() const;
    // The last entry with that id; an empty config (no waves) when none.
    const WeightConfig& GetWeightConfig(std::int32_t id) const;
    // Candidates of wave `curCount` (from 0); empty when the wave has no entry.
    std::vector<WeightIndex> GetWeightIndices(std::int32_t id, std::int32_t curCount) const;
    std::int32_t GetSum() const;
    std::int32_t GetTervalEnd(int index) const;
    void GetInterval();
    // One weighted draw: a zombie kind, 0 when nothing matches.
    std::int32_t GetRandIndex(std::int32_t id, std::int32_t curCount);

protected:
private:
    // The last entry with that id, or nullptr.
    const WeightConfig* FindWeightConfig(std::int32_t id) const;
    // GetWeightIndices into `out`, which keeps its capacity from draw to draw.
    void FillWeightIndices(std::int32_t id, std::int32_t curCount, std::vector<WeightIndex>& out) const;
};

}  // namespace zp
