#pragma once

#include <memory>

#include "platform/core/Ref.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneService.h"

namespace zp {

// The reports read a few objects that no manager publishes (the offline
// reward, the statistics panel, the start button's circle). A search over
// the whole scene tests every component of every object, so each is found
// once per scene and held: searched again only while it is missing or after
// the one held is destroyed.
template <typename T>
class HeldObject : public SceneService {
public:
    Ref<T> held;
};

template <typename T>
T* FindHeld(Scene& scene) {
    auto* slot = scene.FindService<HeldObject<T>>();
    if (!slot) slot = &scene.AddService(std::make_unique<HeldObject<T>>());
    if (T* found = slot->held.Get()) return found;
    T* found = scene.FindObjectOfType<T>();
    slot->held = found;
    return found;
}

}  // namespace zp
