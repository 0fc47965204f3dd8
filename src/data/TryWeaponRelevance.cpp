/*
 * Finds a weapon's try-out row by a linear search and returns a pointer into the table's vector,
 * which growing that vector invalidates.
 */
#include "data/TryWeaponRelevance.h"

#include "platform/core/Log.h"

namespace zp {

const TryWeaponRelevance* AllTryWeaponRelevance::GetWeaponRelevance(int id) const {
    for (const TryWeaponRelevance& relevance : tryWeaponRelevances) {
        if (relevance.id == id) return &relevance;
    }
    Log::Debug("TryWeaponRelevance return null");
    return nullptr;
}

}  // namespace zp
