/*
 * Dresses an existing object with boxes, cylinders and spheres so that it looks like a car, a
 * group of drums, a planted tree or a road block. Those builders make their materials first, then
 * place the parts up from `bottom`, the underside of a footprint centred on the object. Lamp works
 * differently: it makes its own child and measures up from the ground. LampLight then takes the
 * object Lamp returned, and both find the bulb's place through Bulb. WallFoot lays a single flat
 * strip.
 */
#include "scene/StreetProps.h"

#include <algorithm>
#include <memory>
#include <string>

#include "platform/core/GameObject.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/PointLight.h"
#include "scene/Shapes.h"
#include "scene/SurfaceTextures.h"

namespace zp::street {
namespace {

Color Darker(Color c, float f) { return {c.r * f, c.g * f, c.b * f, c.a}; }

// A look drawn with a painted surface (`scale` metres a tile), tinted.
std::shared_ptr<Material> Painted(const char* name, Surface surface, float scale, Color tint) {
    auto material = Paint(name, tint, "Surface");
    // The surface travels as its number in the enum, the same order in which MakeSurfaces lists
    // the pictures.
    material->SetFloat("_Surface", static_cast<float>(surface));
    material->SetFloat("_Scale", scale);
    return material;
}

// Rusty drums rust; painted ones are painted metal.
std::shared_ptr<Material> DrumLook(Color paint) {
    // Only red against green decides. A brown of {0.5, 0.3, 0.2} turns to rust and its own shade
    // is dropped. A green of {0.2, 0.35, 0.25} becomes metal tinted {0.32, 0.56, 0.4}, and a grey
    // with red equal to green is metal too.
    if (paint.r > paint.g) return Painted("Drum", Surface::Rust, 1.2f, {1.0f, 0.92f, 0.85f, 1.0f});
    return Painted("Drum", Surface::Metal, 1.2f, {paint.r * 1.6f, paint.g * 1.6f, paint.b * 1.6f, 1.0f});
}

const Quaternion kAcross = Quaternion::Euler({0, 0, 90});  // a cylinder lying along x

}  // namespace

// Heights are shares of size.y, stacked so that the cabin ends at the top of the footprint. With
// size.y 1.5 the wheels have a radius of 0.405, the lower body runs from 0.304 to 0.874 above the
// ground and the cabin takes the remaining 0.626. The nose is at -z.
void Car(GameObject& object, Vector3 size, Color paint) {
    const float bottom = -size.y * 0.5f;
    const auto body = Paint("CarBody", paint);
    const auto glass = Paint("CarGlass", {0.12f, 0.16f, 0.2f, 1.0f});
    const auto tyre = Paint("CarTyre", {0.07f, 0.07f, 0.08f, 1.0f});
    const auto chrome = Paint("CarTrim", {0.65f, 0.66f, 0.68f, 1.0f});
    const auto lamp = Paint("CarLamp", {1.0f, 0.92f, 0.7f, 1.0f}, "Unlit");
    const auto rear = Paint("CarRearLamp", {0.75f, 0.08f, 0.05f, 1.0f}, "Unlit");
    const float wheel = size.y * 0.27f;
    const float lower = size.y * 0.38f;  // height of the lower body
    const float lowerY = bottom + wheel * 0.75f + lower * 0.5f;
    Shape(&object, "Body", MeshKind::Box, {0, lowerY, 0}, {size.x, lower, size.z}, body, Shadow::Cast);
    // The cabin sits back from the bonnet; its glass shows on every side.
    const float cabinH = size.y - (lowerY + lower * 0.5f - bottom);
    const float cabinY = lowerY + lower * 0.5f + cabinH * 0.5f;
    Shape(&object, "Cabin", MeshKind::Box, {0, cabinY, -size.z * 0.06f}, {size.x * 0.86f, cabinH, size.z * 0.5f}, glass,
          Shadow::None);
    // The roof rises 0.02 of cabinH past the glass and is wider than it, so the two share neither
    // a top nor a side face.
    Shape(&object, "Roof", MeshKind::Box, {0, cabinY + cabinH * 0.45f, -size.z * 0.06f},
          {size.x * 0.9f, cabinH * 0.14f, size.z * 0.44f}, body, Shadow::None);
    Shape(&object, "Pillars", MeshKind::Box, {0, cabinY, -size.z * 0.06f},
          {size.x * 0.88f, cabinH * 0.9f, size.z * 0.06f}, body, Shadow::None);
    for (float side : {-1.0f, 1.0f}) {
        for (float end : {-1.0f, 1.0f}) {
            // Cylinders are placed as if their y size were half their height, so 0.13 makes a tyre
            // 0.26 wide. Its centre lies 0.12 inside the car's side, which leaves 0.01 standing
            // out; moved in by more than that, the tyre would sink into the body's flank.
            auto* t = Shape(&object, "Wheel", MeshKind::Cylinder,
                            {side * (size.x * 0.5f - 0.12f), bottom + wheel, end * size.z * 0.32f},
                            {wheel * 2.0f, 0.13f, wheel * 2.0f}, tyre, Shadow::None);
            t->shapeRotation = kAcross;
        }
        // Lamps are centred on the end faces: half of their 0.04 depth shows, the rest is buried
        // in the body.
        Shape(&object, "Headlamp", MeshKind::Box, {side * size.x * 0.34f, lowerY + lower * 0.15f, -size.z * 0.5f},
              {size.x * 0.18f, lower * 0.22f, 0.04f}, lamp, Shadow::None);
        Shape(&object, "RearLamp", MeshKind::Box, {side * size.x * 0.36f, lowerY + lower * 0.2f, size.z * 0.5f},
              {size.x * 0.16f, lower * 0.2f, 0.04f}, rear, Shadow::None);
    }
    // One box through the whole body serves both ends. It is 3 percent longer and 2 percent wider
    // than the car, so it shows as a thin band all round.
    Shape(&object, "Bumpers", MeshKind::Box, {0, lowerY - lower * 0.35f, 0},
          {size.x * 1.02f, lower * 0.18f, size.z * 1.03f}, chrome, Shadow::None);
}

void Barrels(GameObject& object, Vector3 size, Color paint) {
    const auto drum = DrumLook(paint);
    const auto band = Paint("DrumBand", Darker(paint, 0.6f));
    const auto lid = Paint("DrumLid", Darker(paint, 0.8f));
    // The shorter side sets the radius, which keeps the drums round on an oblong footprint while
    // their spots spread with each side.
    const float r = std::min(size.x, size.z) * 0.25f;
    const float h = size.y;
    const float bottom = -size.y * 0.5f;
    // Three drums, one a little taller on a pallet, turned as they were left.
    const Vector3 spots[] = {{-0.48f, 0, -0.42f}, {0.45f, 0, -0.3f}, {-0.05f, 0, 0.45f}};
    for (int i = 0; i < 3; ++i) {
        // Centre and half height are both 0.45 of h, so a drum stands from the bottom to 0.9 of
        // the height, where its lid lies. The bands come out at 0.23 and 0.67.
        const Vector3 at{spots[i].x * size.x * 0.8f, bottom + h * 0.45f, spots[i].z * size.z * 0.8f};
        Shape(&object, "Drum", MeshKind::Cylinder, at, {r * 2.0f, h * 0.45f, r * 2.0f}, drum, Shadow::Cast);
        for (float y : {-0.22f, 0.22f}) {
            // Slightly wider than the drum, or the bands would be lost in its wall.
            Shape(&object, "Band", MeshKind::Cylinder, at + Vector3{0, h * y, 0}, {r * 2.06f, 0.03f, r * 2.06f}, band,
                  Shadow::None);
        }
        Shape(&object, "Lid", MeshKind::Cylinder, at + Vector3{0, h * 0.45f, 0}, {r * 1.8f, 0.01f, r * 1.8f}, lid,
              Shadow::None);
    }
}

// Only the planter follows the footprint. Trunk and crown have fixed sizes and start from the
// planter's rim, so a wider footprint puts a wider planter under the same tree.
void Tree(GameObject& object, Vector3 size, Color leaves) {
    const float bottom = -size.y * 0.5f;
    const auto stone = Painted("Planter", Surface::Brick, 1.5f, {1.0f, 1.0f, 1.0f, 1.0f});
    const auto soil = Paint("Soil", {0.22f, 0.16f, 0.1f, 1.0f});
    const auto bark = Painted("Bark", Surface::Bark, 1.0f, {1.0f, 1.0f, 1.0f, 1.0f});
    const auto crown = Paint("Leaves", leaves);
    const auto crownLight = Paint("LeavesLight", {leaves.r * 1.3f, leaves.g * 1.25f, leaves.b * 1.1f, 1.0f});
    const float planter = size.y * 0.3f;
    Shape(&object, "Planter", MeshKind::Box, {0, bottom + planter * 0.5f, 0}, {size.x, planter, size.z}, stone,
          Shadow::Cast);
    // The planter is a solid box, so the soil is a thin slab on it. Its top lies 0.015 above the
    // rim; exactly level, the two faces would flicker.
    Shape(&object, "Soil", MeshKind::Box, {0, bottom + planter + 0.005f, 0}, {size.x * 0.85f, 0.02f, size.z * 0.85f},
          soil, Shadow::None);
    // The trunk is 2.8 long and ends inside the crown, whose centre is 3.1 above the rim.
    Shape(&object, "Trunk", MeshKind::Cylinder, {0, bottom + planter + 1.4f, 0}, {0.22f, 1.4f, 0.22f}, bark,
          Shadow::Cast);
    Shape(&object, "Crown", MeshKind::Sphere, {0, bottom + planter + 3.1f, 0}, {1.9f, 1.6f, 1.9f}, crown, Shadow::Cast);
    Shape(&object, "CrownTop", MeshKind::Sphere, {0.3f, bottom + planter + 3.7f, -0.2f}, {1.2f, 1.1f, 1.2f}, crownLight,
          Shadow::None);
    Shape(&object, "CrownSide", MeshKind::Sphere, {-0.55f, bottom + planter + 2.9f, 0.3f}, {1.1f, 0.9f, 1.1f},
          crownLight, Shadow::None);
}

void Barrier(GameObject& object, Vector3 size, Color stripes) {
    const float bottom = -size.y * 0.5f;
    const auto concrete = Painted("Concrete", Surface::Concrete, 1.5f, {1.05f, 1.03f, 1.0f, 1.0f});
    const auto stripe = Paint("Stripe", stripes);
    // A wide foot and a narrower wall over it, as road blocks are cast.
    Shape(&object, "Foot", MeshKind::Box, {0, bottom + size.y * 0.17f, 0}, {size.x, size.y * 0.34f, size.z}, concrete,
          Shadow::Cast);
    // Foot and wall share the height as 0.34 and 0.66, so they meet without a gap.
    Shape(&object, "Wall", MeshKind::Box, {0, bottom + size.y * 0.67f, 0},
          {size.x * 0.98f, size.y * 0.66f, size.z * 0.5f}, concrete, Shadow::Cast);
    // The width is cut into slots of about 0.8 and every other one gets a stripe. A block 4.2 wide
    // has 5 slots of 0.84, with stripes at x -1.68, 0 and 1.68. The minimum of 2 keeps a narrow
    // block from having no slots, which would leave it without a stripe.
    const int count = std::max(2, static_cast<int>(size.x / 0.8f));
    for (int i = 0; i < count; i += 2) {
        const float x = -size.x * 0.5f + (static_cast<float>(i) + 0.5f) * size.x / static_cast<float>(count);
        auto* s = Shape(&object, "Warning", MeshKind::Box, {x, bottom + size.y * 0.67f, -size.z * 0.26f},
                        {size.x / static_cast<float>(count) * 0.7f, size.y * 0.4f, 0.02f}, stripe, Shadow::None);
        s->shapeRotation = Quaternion::Euler({0, 0, 35});
    }
}

namespace {
// The lamp's arm, from the pole over the road, and the bulb under the head
// at its end, from the lamp's foot (side is +1 towards +x).
constexpr float kArm = 2.4f;
// The bulb is 0.03 high, so its top at 4.435 just enters the head, which starts at 4.43, and the
// rest hangs below it.
Vector3 Bulb(float side) { return {side * (kArm - 0.05f), 4.42f, 0.0f}; }
}  // namespace

GameObject* Lamp(GameObject& parent, Vector3 base, bool towardsPlusX, Color pole) {
    GameObject* lamp = parent.CreateChild("Lamp");
    lamp->localPosition(base);
    const auto metal = Painted("LampPole", Surface::Metal, 1.0f, {pole.r * 1.6f, pole.g * 1.6f, pole.b * 1.6f, 1.0f});
    const auto light = Paint("LampLight", {1.0f, 0.93f, 0.72f, 1.0f}, "Glow");
    const float side = towardsPlusX ? 1.0f : -1.0f;
    Shape(lamp, "Foot", MeshKind::Cylinder, {0, 0.2f, 0}, {0.22f, 0.2f, 0.22f}, metal, Shadow::None);
    Shape(lamp, "Pole", MeshKind::Cylinder, {0, 2.3f, 0}, {0.1f, 2.3f, 0.1f}, metal, Shadow::Cast);
    Shape(lamp, "Arm", MeshKind::Box, {side * kArm * 0.5f, 4.55f, 0}, {kArm, 0.07f, 0.08f}, metal, Shadow::None);
    Shape(lamp, "Head", MeshKind::Box, {side * (kArm - 0.05f), 4.48f, 0}, {0.4f, 0.1f, 0.22f}, metal, Shadow::None);
    Shape(lamp, "Bulb", MeshKind::Box, Bulb(side), {0.3f, 0.03f, 0.16f}, light, Shadow::None);
    return lamp;
}

// `towardsPlusX` must be the value Lamp was given. Nothing here reads the lamp's direction, and
// the other value would hang the light on the side of the pole with no arm.
PointLight* LampLight(GameObject& lamp, bool towardsPlusX) {
    GameObject* at = lamp.CreateChild("LampLight");
    // A little under the bulb, so that the lamp's own head does not stand in its light.
    at->localPosition(Bulb(towardsPlusX ? 1.0f : -1.0f) - Vector3{0.0f, 0.15f, 0.0f});
    auto* light = at->AddComponent<PointLight>();
    light->SetEnabled(false);
    return light;
}

void WallFoot(GameObject& parent, Vector3 foot, float length, float reach, bool alongX) {
    const auto shade = Paint("WallFoot", {0.0f, 0.0f, 0.0f, 0.55f}, "GroundShade");
    // Centred on the foot: the half under the wall is hidden by it. The
    // window fades the strip out from its middle (a shadow blob's falloff).
    const Vector3 size = alongX ? Vector3{length, 0.0f, reach} : Vector3{reach, 0.0f, length};
    // The strip has no thickness, so its height comes from foot.y alone; at exactly the ground's
    // height the two could flicker.
    Shape(&parent, "WallFoot", MeshKind::Plane, foot, size, shade, Shadow::None);
}

}  // namespace zp::street
