#pragma once

#include <vector>

#include "platform/core/Ref.h"

namespace zp {

class GameObject;
class Scene;
struct Template;

// The zombies' hit-point bars, kept for the next zombie hurt: a zombie gets
// its bar at its first damage and loses it at its death, and a bar taken
// again is what a new copy of its template would be (full, at its anchor,
// the last under its container), so only the memory is reused.
class HPBarPool {
public:
    // An active bar of `look` under `content` (a returned one if there is
    // one, else a new copy); null when `look` builds nothing.
    GameObject* Take(Scene& scene, const Template& look, GameObject* content);
    // Hides the bar taken for `look` and keeps it under `holder` (an inactive
    // object of the caller's) until a bar of that look is taken again.
    void Return(GameObject* bar, const Template& look, GameObject* holder);
    // Makes bars of `look` under `holder` until `count` of them are kept.
    void Keep(Scene& scene, const Template& look, std::size_t count, GameObject* holder);
    std::size_t kept() const { return free_.size(); }

private:
    struct Kept {
        const Template* look;
        Ref<GameObject> bar;
    };
    std::vector<Kept> free_;
};

}  // namespace zp
