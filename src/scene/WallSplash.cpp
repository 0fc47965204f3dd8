#include "scene/WallSplash.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "platform/core/GameObject.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "scene/Battlefield.h"

namespace zp {
namespace {

constexpr float kOffWall = 0.02f;  // so the splash is drawn over the wall, not in it

}  // namespace

std::optional<WallMark> WallMarkFor(Vector3 at) {
    const float side = at.x < 0 ? -1.0f : 1.0f;
    const float distance = kSideWallFace - std::abs(at.x);
    if (distance > WallSplash::kReach || distance < -0.5f) return std::nullopt;
    const float near = 1.0f - std::max(0.0f, distance) / WallSplash::kReach;  // 1 at the wall
    WallMark mark;
    mark.side = side;
    mark.size = 0.6f + 1.0f * near;
    // Spattered up from where it fell: a body's height at the wall, lower further off.
    mark.at = {side * (kSideWallFace - kOffWall), 0.4f + 0.7f * near, at.z};
    return mark;
}

void WallSplash::LateUpdate() {
    MeshRenderer* shape = splash.Get();
    if (!shape) return;
    const std::optional<WallMark> mark = WallMarkFor(gameObject()->position());
    shape->drawShape = mark.has_value();
    if (!mark) return;
    GameObject* object = shape->gameObject();
    object->position(mark->at);
    // The disc's flat axis across the road, facing it.
    object->rotation(Quaternion::AngleAxis(90.0f, Vector3::Forward()));
    shape->shapeScale = {mark->size * 0.75f, 0.01f, mark->size};
}

void AddWallSplash(GameObject& stain) {
    static const std::shared_ptr<Material> wet = [] {
        auto m = Material::Create("WallBlood", "Transparent");
        m->color(Color{0.4f, 0.02f, 0.02f, 0.9f});
        return m;
    }();
    GameObject* object = stain.CreateChild("wallSplash");
    auto* shape = object->AddComponent<MeshRenderer>();
    shape->mesh = MeshKind::Cylinder;
    shape->castShadows = false;
    shape->sharedMaterial = wet;
    shape->drawShape = false;
    stain.AddComponent<WallSplash>()->splash = shape;
}

}  // namespace zp
