#pragma once

#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace zp {

class GameObject;

// The points in front of the post that zombies walk to.
class DestinationManager : public Component {
public:
    static DestinationManager* Instance;

    std::vector<Ref<GameObject>> transforms;  // in a fixed order

    // The nearest point to `value`; on equal distances the earlier one.
    // nullptr when there are no points.
    GameObject* GetMinDistance(const GameObject* value) const;

protected:
    void Awake() override { Instance = this; }
    void OnDestroy() override {
        if (Instance == this) Instance = nullptr;
    }
};

}  // namespace zp
