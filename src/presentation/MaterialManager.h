#pragma once

#include <memory>

#include "platform/core/SceneSingleton.h"
#include "platform/render/Material.h"

namespace zp {

// The status looks of zombies. Each is one shared material: every zombie
// showing a status shows the same object, so a change shows on all of them.
class MaterialManager : public SceneSingleton<MaterialManager> {
public:
    std::shared_ptr<Material> frozen;
    std::shared_ptr<Material> fire;
    std::shared_ptr<Material> invincible;
    std::shared_ptr<Material> defense;
    std::shared_ptr<Material> speedUp;  // not shown by any zombie
    std::shared_ptr<Material> hit;      // the white flash of a zombie that takes a blow
};

}  // namespace zp
