#pragma once

#include <vector>

#include "platform/core/Ref.h"
#include "platform/core/SceneSingleton.h"

namespace zp {

class GameObject;

// The points in front of the post that zombies walk to.
class DestinationManager : public SceneSingleton<DestinationManager> {
public:
    std::vector<Ref<GameObject>> transforms;  // in a fixed order

    // The nearest point to `value`; on equal distances the earlier one.
    // nullptr when there are no points.
    GameObject* GetMinDistance(const GameObject* value) const;
};

}  // namespace zp
