/*
 * Scans the points for the one nearest to a given object, which must not be null; empty references
 * are skipped, so a list of nothing else also yields nullptr.
 */
#include "waves/DestinationManager.h"

#include <limits>

#include "platform/core/GameObject.h"

namespace zp {

GameObject* DestinationManager::GetMinDistance(const GameObject* value) const {
    GameObject* result = nullptr;
    float best = std::numeric_limits<float>::max();
    const Vector3 from = value->position();
    for (const Ref<GameObject>& point : transforms) {
        if (!point) continue;
        const float d = Vector3::Distance(point->position(), from);
        if (d < best) {
            best = d;
            result = point.Get();
        }
    }
    return result;
}

}  // namespace zp
