#pragma once

#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace zp {

class WeaponImage;
struct WeaponConfig;

// Locks and unlocks the weapon buttons by level progress: a weapon whose
// level the player has passed unlocks by itself (with the new mark).
class WeaponImageLockManager : public Component {
public:
    std::vector<Ref<WeaponImage>> weaponImages;  // every weapon button

    void InitWeaponImage();
    void InitLockWeapon();
    // The first saved row with that id; error log "return is null" and nullptr when none.
    static const WeaponConfig* GetWeaponConfig(int id);

protected:
    void OnEnable() override;
};

}  // namespace zp
