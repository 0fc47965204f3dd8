#pragma once

#include "platform/storage/JsonRecord.h"

namespace zp {

class Scene;

// The state report's parts on the weapon shop and the offline reward:
// "weaponShop" (the open list and each of its entries: id, level, lock and
// its caption, marks, selection, price; the upgrade panel; the video offer;
// the three category buttons with their pictures, marks and upgrade tags),
// "slots" (the saved choices, the lent weapon and the one it displaced),
// "offers" (the try-out and unlock dialogs' weapons).
void AddShopState(Scene& scene, OrderedJson& state);

// "offline": the pending coins, saved and shown, the rate, the ring, the
// collect dialog.
void AddOfflineState(Scene& scene, OrderedJson& state);

}  // namespace zp
