#pragma once

#include "zombies/Zombie.h"

namespace zp {

// A head-shot kill drops three coins instead of one, each paying the level's
// head-shot coins when it reaches the counter.
class CoinZombie : public Zombie {
public:
    static constexpr float kCoinSpacing = 5.0f;

    void GoldFell() override;
};

}  // namespace zp
