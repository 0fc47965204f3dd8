#pragma once

#include <cstdint>
#include <vector>

namespace zp {

// Try-out relations of one weapon.
struct TryWeaponRelevance {
    std::int32_t id = 0;        // weapon id
    std::int32_t maxLevel = 0;  // upgrade level at which the weapon is lent for a try-out
    std::int32_t nextID = 0;    // the weapon offered for unlocking after this one
};

template <typename V>
void VisitFields(TryWeaponRelevance& r, V&& v) {
    v("id", r.id);
    v("maxLevel", r.maxLevel);
    v("nextID", r.nextID);
}

struct AllTryWeaponRelevance {
    std::vector<TryWeaponRelevance> tryWeaponRelevances;

    // The first row with that weapon id; debug log "TryWeaponRelevance
    // return null" and nullptr when there is none.
    const TryWeaponRelevance* GetWeaponRelevance(int id) const;
};

template <typename V>
void VisitFields(AllTryWeaponRelevance& r, V&& v) {
    v("tryWeaponRelevances", r.tryWeaponRelevances);
}

}  // namespace zp
