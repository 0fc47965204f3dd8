#pragma once

#include <memory>

#include "platform/core/Component.h"
#include "platform/render/Material.h"

namespace zp {

// The status looks of zombies. Each is one shared material: every zombie
// showing a status shows the same object, so a change shows on all of them.
class MaterialManager : public Component {
public:
    static MaterialManager* Instance;

    std::shared_ptr<Material> frozen;
    std::shared_ptr<Material> fire;
    std::shared_ptr<Material> invincible;
    std::shared_ptr<Material> defense;
    std::shared_ptr<Material> speedUp;  // not shown by any zombie

protected:
    void Awake() override { Instance = this; }
    void OnDestroy() override {
        if (Instance == this) Instance = nullptr;
    }
};

}  // namespace zp
