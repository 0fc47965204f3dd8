/*
 * Turns a wave's weights into adjoining number ranges and returns the kind whose range holds a
 * random draw. GetRandIndex runs the whole path: it fills the shared weights list, has GetInterval
 * lay out the ranges from it, draws, and empties both lists. The level's config is looked up in
 * the resource table for each draw.
 */
#include "data/WeightRand.h"

#include "data/ResourceManager.h"
#include "data/ZombieWeight.h"
#include "platform/core/Random.h"

namespace zp {

const AllZombieWeight& WeightRand::allZombieWeight() const { return ResourceManager::GetAllZombieWeight(); }

const WeightConfig* WeightRand::FindWeightConfig(std::int32_t id) const {
    const WeightConfig* found = nullptr;
    for (const WeightConfig& config : allZombieWeight().weightConfigs) {
        if (config.id == id) found = &config;
    }
    return found;
}

const WeightConfig& WeightRand::GetWeightConfig(std::int32_t id) const {
    static const WeightConfig kNone;
    const WeightConfig* found = FindWeightConfig(id);
    return found ? *found : kNone;
}

std::vector<WeightRand::WeightIndex> WeightRand::GetWeightIndices(std::int32_t id, std::int32_t curCount) const {
    std::vector<WeightIndex> result;
    FillWeightIndices(id, curCount, result);
    return result;
}

void WeightRand::FillWeightIndices(std::int32_t id, std::int32_t curCount, std::vector<WeightIndex>& out) const {
    out.clear();
    const WeightConfig* found = FindWeightConfig(id);
    // A negative wave is ruled out before the cast to an unsigned index; `out` is already empty,
    // so an unknown level or wave leaves no candidates.
    if (!found || curCount < 0 || static_cast<std::size_t>(curCount) >= found->zombieWeights.size()) return;
    const ZombieWeight& wave = found->zombieWeights[static_cast<std::size_t>(curCount)];
    for (std::size_t k = 0; k < wave.zombieModeID.size(); ++k) {
        // The tables give a weight per candidate; a missing one counts as 0.
        std::int32_t weight = k < wave.weight.size() ? wave.weight[k] : 0;
        out.emplace_back(wave.zombieModeID[k], weight);
    }
}

std::int32_t WeightRand::GetSum() const {
    std::int32_t sum = 0;
    for (const WeightIndex& w : weights) sum += w.weight;
    return sum;
}

std::int32_t WeightRand::GetTervalEnd(int index) const {
    std::int32_t end = 0;
    for (int i = 0; i <= index && i < static_cast<int>(weights.size()); ++i) end += weights[static_cast<std::size_t>(i)].weight;
    return end;
}

// Appends without clearing, so `intervals` must be empty on entry. Weights 3, 5, 2 give 0 to 3, 4
// to 8 and 9 to 10; a candidate of weight 0 after the first gets min above max and cannot be hit.
void WeightRand::GetInterval() {
    const int n = static_cast<int>(weights.size());
    const std::int32_t sum = GetSum();
    for (int i = 0; i < n; ++i) {
        const WeightIndex& w = weights[static_cast<std::size_t>(i)];
        if (i == 0) {
            intervals.emplace_back(w.index, 0, w.weight);
        } else if (i < n - 1) {
            intervals.emplace_back(w.index, GetTervalEnd(i - 1) + 1, GetTervalEnd(i));
        } else {
            intervals.emplace_back(w.index, sum - w.weight + 1, sum);
        }
    }
}

std::int32_t WeightRand::GetRandIndex(std::int32_t id, std::int32_t curCount) {
    FillWeightIndices(id, curCount, weights);
    GetInterval();
    // With weights 3, 5, 2 the draw is 0 to 9, so the kinds have chances of 4, 5 and 1 in 10.
    const std::int32_t draw = Random::Range(0, GetSum());  // 0 when the sum is 0
    std::int32_t result = 0;
    for (const Interval& interval : intervals) {
        if (interval.Contains(draw)) result = interval.index;
    }
    weights.clear();
    intervals.clear();
    return result;
}

}  // namespace zp
