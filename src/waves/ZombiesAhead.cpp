/*
 * Turns a level's waves into numbers of zombie copies to make ahead. For each wave, For lets
 * ShareOut fill one reused buffer with the expected zombies by quality, splits each figure over
 * the quality's models, pads it with WithMargin and keeps the highest result. A second pass lists
 * the nonzero qualities and adds up the splitter halves.
 */
#include "waves/ZombiesAhead.h"

#include <algorithm>
#include <cmath>

#include "data/LevelConfig.h"
#include "data/ZombieConfig.h"
#include "data/ZombieWeight.h"

namespace zp {
namespace {

constexpr int kSplitterModel = 12;  // the model whose death splits it in two halves

// Zero stays zero, so an absent quality asks for nothing. An expected 4 gives 4 + 2 * 2 + 1 = 9;
// an expected 0.5 gives 3.
std::size_t WithMargin(double expected) {
    if (expected <= 0) return 0;
    return static_cast<std::size_t>(std::ceil(expected + 2.0 * std::sqrt(expected))) + 1;
}

// Expected zombies of each quality (index) in one wave.
void ShareOut(int waveSize, const ZombieWeight* mix, std::vector<double>& share) {
    std::fill(share.begin(), share.end(), 0.0);
    // Qualities beyond the buffer get nullptr and are left out, so a stray number in the config
    // cannot write outside it.
    auto at = [&](int quality) -> double* {
        return quality >= 0 && static_cast<std::size_t>(quality) < share.size() ? &share[static_cast<std::size_t>(quality)]
                                                                                  : nullptr;
    };
    int fixed = 0;
    if (mix) {
        for (int kind : mix->zombieTypeID) {
            if (double* s = at(kind)) *s += 1.0;
            // Counted even when the kind is out of range: it still uses up one of the wave's
            // places.
            ++fixed;
        }
    }
    const int drawn = std::max(waveSize - fixed, 0);
    if (!mix || drawn == 0) return;
    double sum = 0;
    for (int w : mix->weight) sum += std::max(w, 0);
    const std::size_t n = std::min(mix->weight.size(), mix->zombieModeID.size());
    for (std::size_t i = 0; i < n; ++i) {
        double* s = at(mix->zombieModeID[i]);
        if (!s) continue;
        // A weight of 0 can still be drawn (the first interval is one wider).
        const double p = sum > 0 ? std::max(mix->weight[i], 1) / sum : 1.0 / static_cast<double>(n);
        *s += drawn * std::min(p, 1.0);
    }
}

}  // namespace

ZombiesAhead ZombiesAhead::For(const LevelInfo& level, const WeightConfig& mix, const AllZombieConfig& zombies) {
    constexpr int kQualities = 16;
    // One slot more than the qualities, so that a quality is its own index; slot 0 is never read.
    std::vector<double> share(kQualities + 1);
    std::vector<std::size_t> perModel(kQualities + 1, 0);
    for (std::size_t wave = 0; wave < level.counts.size(); ++wave) {
        // A wave past the end of the mix has no weights, and adds nothing to the estimate.
        const ZombieWeight* waveMix = wave < mix.zombieWeights.size() ? &mix.zombieWeights[wave] : nullptr;
        ShareOut(level.counts[wave], waveMix, share);
        for (int quality = 1; quality <= kQualities; ++quality) {
            const ZombieConfig* config = zombies.GetZombie(quality);
            if (!config || config->zombieModeid.empty()) continue;
            const double each = share[static_cast<std::size_t>(quality)] / static_cast<double>(config->zombieModeid.size());
            auto& most = perModel[static_cast<std::size_t>(quality)];
            most = std::max(most, WithMargin(each));
        }
    }
    ZombiesAhead ahead;
    for (int quality = 1; quality <= kQualities; ++quality) {
        const std::size_t n = perModel[static_cast<std::size_t>(quality)];
        if (n == 0) continue;
        ahead.kinds.push_back({quality, n});
        // No null check needed: n is above zero only where the first pass found a config with
        // models.
        const auto& models = zombies.GetZombie(quality)->zombieModeid;
        if (std::find(models.begin(), models.end(), kSplitterModel) != models.end()) ahead.splitHalves += 2 * n;
    }
    return ahead;
}

std::size_t ZombiesAhead::PerModel(int quality) const {
    for (const Kind& kind : kinds) {
        if (kind.quality == quality) return kind.perModel;
    }
    return 0;
}

}  // namespace zp
