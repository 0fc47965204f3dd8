/*
 * Adds up a level's prop rates; an empty table gives 0.
 */
#include "data/LevelPropExplodeRate.h"

namespace zp {

float LevelPropExplodeRate::GetMaxExplodeRate() const {
    float sum = 0;
    for (const PropExplodeRate& rate : propExplodeRate) sum += rate.explodeRate;
    return sum;
}

}  // namespace zp
