#include "scene/WallSplash.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>

#include "platform/core/GameObject.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "scene/Battlefield.h"

namespace zp {
namespace {

constexpr float kOffWall = 0.02f;        // so the splash is drawn over the wall, not in it
constexpr float kDropOffSplash = 0.012f;  // the spatter's drops over the splash (both 0.01 thick)

// A drop of the spatter, in the splash's sizes: where on the wall (along
// the road, up) and how large (along, up); the last ones are drips that
// run down from the splash's lower edge. The same for every splash.
struct Drop {
    float along, up, width, height;
};
constexpr Drop kSpatter[WallSplash::kDrops] = {
    {0.62f, 0.30f, 0.16f, 0.13f}, {-0.58f, 0.18f, 0.12f, 0.10f}, {0.50f, -0.22f, 0.10f, 0.09f},
    {-0.42f, 0.40f, 0.09f, 0.08f}, {0.16f, -0.42f, 0.045f, 0.32f}, {-0.10f, -0.36f, 0.035f, 0.18f},
};

// How far along the road the spatter reaches from the mark, in its sizes.
constexpr float kSpatterReach = 0.72f;

// The disc's flat axis across the road, facing it.
Quaternion FacingTheRoad() { return Quaternion::AngleAxis(90.0f, Vector3::Forward()); }

}  // namespace

std::optional<WallMark> WallMarkFor(Vector3 at) {
    const float side = at.x < 0 ? -1.0f : 1.0f;
    const float distance = kSideWallFace - std::abs(at.x);
    if (distance > WallSplash::kReach || distance < -0.5f) return std::nullopt;
    // The house front beside it, or none: blood flies on into an alley.
    const int wall = std::clamp(static_cast<int>(std::lround((at.z - kFirstSideWallZ) / kSideWallSpacing)), 0,
                                kSideWalls - 1);
    const float middle = kFirstSideWallZ + kSideWallSpacing * static_cast<float>(wall);
    if (std::abs(at.z - middle) > kSideWallLength / 2) return std::nullopt;
    const float near = 1.0f - std::max(0.0f, distance) / WallSplash::kReach;  // 1 at the wall
    WallMark mark;
    mark.side = side;
    mark.size = 0.6f + 1.0f * near;
    // Spattered up from where it fell: a body's height at the wall, lower further off;
    // near the front's end, all of it on the front, none hanging over the alley.
    const float room = kSideWallLength / 2 - kSpatterReach * mark.size;
    mark.at = {side * (kSideWallFace - kOffWall), 0.4f + 0.7f * near, std::clamp(at.z, middle - room, middle + room)};
    return mark;
}

void WallSplash::LateUpdate() {
    MeshRenderer* shape = splash.Get();
    if (!shape) return;
    const std::optional<WallMark> mark = WallMarkFor(gameObject()->position());
    shape->drawShape = mark.has_value();
    for (const Ref<MeshRenderer>& drop : drops) {
        if (MeshRenderer* d = drop.Get()) d->drawShape = mark.has_value();
    }
    if (!mark) return;
    GameObject* object = shape->gameObject();
    object->position(mark->at);
    object->rotation(FacingTheRoad());
    // The disc's thin axis is its local y, turned across the road; its x up the wall.
    shape->shapeScale = {mark->size * 0.75f, 0.01f, mark->size};
    for (int i = 0; i < kDrops; ++i) {
        MeshRenderer* d = drops[static_cast<std::size_t>(i)].Get();
        if (!d) continue;
        const Drop& drop = kSpatter[i];
        GameObject* spot = d->gameObject();
        // A little further off the wall than the splash: never at its depth.
        const Vector3 off{-mark->side * kDropOffSplash, drop.up * mark->size, drop.along * mark->size};
        spot->position(mark->at + off);
        spot->rotation(FacingTheRoad());
        d->shapeScale = {drop.height * mark->size, 0.01f, drop.width * mark->size};
    }
}

void AddWallSplash(GameObject& stain) {
    static const std::shared_ptr<Material> wet = [] {
        auto m = Material::Create("WallBlood", "Transparent");
        // Brighter than the road's stain: the house fronts it lands on are mostly in shade.
        m->color(Color{0.55f, 0.04f, 0.04f, 0.9f});
        return m;
    }();
    const auto disc = [&](const std::string& name) {
        auto* shape = stain.CreateChild(name)->AddComponent<MeshRenderer>();
        shape->mesh = MeshKind::Cylinder;
        shape->castShadows = false;
        shape->sharedMaterial = wet;
        shape->drawShape = false;
        return shape;
    };
    auto* splash = stain.AddComponent<WallSplash>();
    splash->splash = disc("wallSplash");
    for (int i = 0; i < WallSplash::kDrops; ++i) {
        splash->drops[static_cast<std::size_t>(i)] = disc("wallDrop" + std::to_string(i));
    }
}

}  // namespace zp
