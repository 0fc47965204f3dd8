#include "flow/BattleTally.h"

namespace zp {

void BattleTally::Begin(int levelNumber) {
    level = levelNumber;
    shots = hits = headShots = 0;
}

void BattleTally::Shot() {
    if (BattleTally* tally = Instance) ++tally->shots;
}

void BattleTally::Hit(bool head) {
    if (BattleTally* tally = Instance) {
        ++tally->hits;
        if (head) ++tally->headShots;
    }
}

}  // namespace zp
