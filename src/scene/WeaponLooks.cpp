#include "scene/WeaponLooks.h"

#include <cmath>
#include <memory>
#include <string>

#include "platform/core/GameObject.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "scene/Shapes.h"
#include "scene/SurfaceTextures.h"

namespace zp {
namespace {

using Look = std::shared_ptr<Material>;

// A painted surface laid on the shape, `scale` metres a tile, tinted.
Look Coat(const std::string& name, Surface surface, float scale, Color tint) {
    Look look = Paint(name, tint, "Surface");
    look->SetFloat("_Surface", static_cast<float>(surface));
    look->SetFloat("_Scale", scale);
    look->SetFloat("_Mode", 3.0f);
    return look;
}

// The looks of one weapon: its receiver's blued steel in the weapon's tint,
// the barrel's brushed metal, the grip's polymer, walnut, and the glass.
struct Coats {
    Look steel, metal, grip, wood, glass;
};

// Black polymer, or a sand-coloured one on the light rifles.
Color GripTint(const WeaponShape& s) {
    if (s.family == WeaponFamily::Rifle && s.color.r > 0.3f) return {1.7f, 1.45f, 1.05f, 1.0f};
    return {1.0f, 1.0f, 1.0f, 1.0f};
}

Coats CoatsFor(const WeaponShape& s) {
    const std::string id = std::to_string(s.id);
    // Warm steel for the rust-brown weapons, a shade darker.
    const float warm = s.color.r > s.color.b + 0.1f ? 0.8f : 1.0f;
    const Color tint{(0.5f + s.color.r * 1.5f) * warm, (0.5f + s.color.g * 1.5f) * warm,
                     (0.5f + s.color.b * 1.5f) * warm, 1.0f};
    return {Coat("WeaponSteel" + id, Surface::GunMetal, 0.25f, tint),
            Coat("WeaponMetal" + id, Surface::Metal, 0.3f, {0.55f, 0.56f, 0.6f, 1.0f}),
            Coat("WeaponGrip" + id, Surface::Polymer, 0.12f, GripTint(s)),
            Coat("WeaponWood" + id, Surface::Wood, 0.4f, {1.0f, 0.95f, 0.9f, 1.0f}),
            Paint("WeaponLens" + id, {0.25f, 0.55f, 0.7f, 1.0f}, "Unlit")};
}

// A shape of the weapon: none casts a shadow (it would fall out of sight
// below the camera), turned by `turn` (degrees).
MeshRenderer* Part(GameObject* root, const char* name, MeshKind mesh, Vector3 at, Vector3 size, const Look& look,
                   Vector3 turn = {}) {
    MeshRenderer* part = Shape(root, name, mesh, at, size, look, Shadow::None);
    if (turn != Vector3::Zero()) part->shapeRotation = Quaternion::Euler(turn);
    return part;
}

// A tube along the aim from z `from` to `to`, `across` wide, its axis at height `y`.
MeshRenderer* Tube(GameObject* root, const char* name, float from, float to, float across, float y, const Look& look) {
    return Part(root, name, MeshKind::Cylinder, {0, y, (from + to) * 0.5f}, {across, (to - from) * 0.5f, across}, look,
                {90, 0, 0});
}

// The receiver: a box from z `back` to `front`, centred at height `y`.
MeshRenderer* Receiver(GameObject* root, float back, float front, float width, float height, float y, const Look& look) {
    MeshRenderer* body = root->AddComponent<MeshRenderer>();
    body->mesh = MeshKind::Box;
    body->shapeScale = {width, height, front - back};
    body->shapeOffset = {0, y, (back + front) * 0.5f};
    body->sharedMaterial = look;
    body->castShadows = false;
    return body;
}

// A pistol grip under the receiver at z, its foot raked back.
Vector3 Grip(GameObject* root, float z, float top, float width, float length, const Look& look) {
    Part(root, "grip", MeshKind::Box, {0, top - length * 0.5f, z}, {width, length, 0.055f}, look, {18, 0, 0});
    return {0, top - length * 0.35f, z};
}

void TriggerGuard(GameObject* root, float z, float top, float width, const Look& look) {
    Part(root, "triggerGuard", MeshKind::Box, {0, top - 0.04f, z}, {width * 0.3f, 0.01f, 0.075f}, look);
    Part(root, "guardFront", MeshKind::Box, {0, top - 0.02f, z + 0.035f}, {width * 0.3f, 0.04f, 0.01f}, look);
}

WeaponLook Rifle(GameObject* root, const WeaponShape& s, const Coats& c, int variant) {
    const float w = s.size.x, h = s.size.y, half = s.size.z * 0.5f, length = s.size.z;
    WeaponLook look;
    look.body = Receiver(root, -half, 0.1f * length, w, h, 0, c.steel);
    const float guardFront = half - 0.07f;
    Part(root, "handguard", MeshKind::Box, {0, -h * 0.05f, (0.1f * length + guardFront) * 0.5f},
         {w * 0.92f, h * 0.8f, guardFront - 0.1f * length}, c.grip);
    Tube(root, "barrel", 0.0f, half + 0.02f, 0.028f, 0, c.metal);
    Tube(root, "muzzleBrake", half - 0.04f, half + 0.02f, 0.042f, 0, c.steel);
    const float depth = 0.1f + 0.02f * static_cast<float>(s.id % 4);
    Part(root, "magazine", MeshKind::Box, {0, -h * 0.5f - depth * 0.45f, 0.02f * length},
         {w * 0.6f, depth, 0.07f}, c.steel, {-14, 0, 0});
    look.grip = Grip(root, -0.22f * length, -h * 0.5f + 0.01f, w * 0.7f, 0.12f, c.grip);
    TriggerGuard(root, -0.14f * length, -h * 0.5f, w, c.metal);
    const float stock = 0.18f + 0.03f * static_cast<float>(s.id % 3);
    Part(root, "stock", MeshKind::Box, {0, -h * 0.2f, -half - stock * 0.5f}, {w * 0.8f, h * 1.25f, stock}, c.grip);
    Part(root, "buttPad", MeshKind::Box, {0, -h * 0.2f, -half - stock - 0.01f}, {w * 0.85f, h * 1.3f, 0.02f}, c.steel);
    // The scope on two rings, its eyepiece towards the player.
    const float scope = 0.17f + 0.02f * static_cast<float>(variant % 3), top = h * 0.5f + 0.05f, at = -0.18f * length;
    Tube(root, "scope", at - scope * 0.5f, at + scope * 0.5f, 0.042f, top, c.steel);
    Tube(root, "scopeBell", at + scope * 0.5f - 0.04f, at + scope * 0.5f + 0.01f, 0.056f, top, c.steel);
    for (float ring : {-0.3f, 0.3f}) {
        Part(root, "scopeRing", MeshKind::Box, {0, h * 0.5f + 0.02f, at + ring * scope}, {0.026f, 0.04f, 0.02f}, c.metal);
    }
    Tube(root, "lens", at - scope * 0.5f - 0.004f, at - scope * 0.5f, 0.034f, top, c.glass);
    // The rail the scope sits on, its slots across the receiver's top.
    for (int i = 0; i < 9; ++i) {
        Part(root, "railSlot", MeshKind::Box, {0, h * 0.5f + 0.004f, -half + 0.06f + 0.04f * static_cast<float>(i)},
             {w * 0.5f, 0.008f, 0.022f}, c.steel);
    }
    look.port = root->CreateChild("ejectionPort");
    look.port->localPosition({w * 0.5f + 0.01f, h * 0.2f, -0.1f * length});
    return look;
}

// A pump shotgun: walnut stock and fore-end, a magazine tube under the barrel.
WeaponLook Shotgun(GameObject* root, const WeaponShape& s, const Coats& c, int variant) {
    const float w = s.size.x, h = s.size.y, half = s.size.z * 0.5f, length = s.size.z;
    WeaponLook look;
    look.body = Receiver(root, -half, -0.1f * length, w, h, -h * 0.1f, c.steel);
    const float bore = 0.04f + 0.005f * static_cast<float>(variant % 3);
    Tube(root, "barrel", -0.15f * length, half + 0.02f, bore, 0, c.steel);
    const float tubeY = -bore * 0.5f - 0.02f;
    Tube(root, "magazineTube", -0.15f * length, half - 0.06f, 0.034f, tubeY, c.steel);
    Tube(root, "pump", 0.08f * length, 0.08f * length + 0.24f, 0.066f, tubeY - 0.004f, c.wood);
    Part(root, "rib", MeshKind::Box, {0, bore * 0.5f + 0.006f, 0.2f * length}, {0.016f, 0.01f, 0.6f * length}, c.metal);
    Part(root, "bead", MeshKind::Sphere, {0, bore * 0.5f + 0.016f, half - 0.02f}, {0.018f, 0.018f, 0.018f}, c.glass);
    TriggerGuard(root, -0.3f * length, -h * 0.55f, w, c.metal);
    look.grip = {0, -h * 0.6f, -half + 0.02f};
    Part(root, "wrist", MeshKind::Box, {0, -h * 0.5f, -half - 0.04f}, {w * 0.75f, h * 1.0f, 0.1f}, c.wood, {10, 0, 0});
    const float stock = 0.26f + 0.03f * static_cast<float>(s.id % 3);
    Part(root, "stock", MeshKind::Box, {0, -h * 0.75f, -half - 0.08f - stock * 0.5f}, {w * 0.85f, h * 1.55f, stock},
         c.wood, {-8, 0, 0});
    Part(root, "buttPad", MeshKind::Box, {0, -h * 0.9f, -half - 0.085f - stock}, {w * 0.9f, h * 1.6f, 0.02f}, c.grip,
         {-8, 0, 0});
    return look;
}

// A handgun: a steel slide over a polymer frame, the grip raked back.
WeaponLook Handgun(GameObject* root, const WeaponShape& s, const Coats& c) {
    const float w = s.size.x, h = s.size.y, half = s.size.z * 0.5f, length = s.size.z;
    WeaponLook look;
    const float slideH = h * 0.45f, slideY = 0.01f;
    look.body = Receiver(root, -half, half, w, slideH, slideY, c.steel);
    const float frameH = h * 0.35f, frameY = slideY - slideH * 0.5f - frameH * 0.5f;
    Part(root, "frame", MeshKind::Box, {0, frameY, -0.05f * length}, {w * 0.92f, frameH, 0.85f * length}, c.grip);
    Tube(root, "barrel", half - 0.05f, half + 0.02f, 0.022f, 0, c.metal);
    const float frameFoot = frameY - frameH * 0.5f;
    look.grip = Grip(root, -0.32f * length, frameFoot + 0.01f, w * 0.85f, 0.16f, c.grip);
    TriggerGuard(root, -0.08f * length, frameFoot + 0.01f, w, c.steel);
    const float top = slideY + slideH * 0.5f;
    Part(root, "rearSight", MeshKind::Box, {0, top + 0.008f, -half + 0.02f}, {w * 0.9f, 0.016f, 0.015f}, c.steel);
    Part(root, "frontSight", MeshKind::Box, {0, top + 0.009f, half - 0.02f}, {0.012f, 0.018f, 0.015f}, c.glass);
    // Grip serrations cut across the slide's back, the ejection port on its right.
    for (int i = 0; i < 5; ++i) {
        Part(root, "serration", MeshKind::Box, {0, slideY + slideH * 0.1f, -half + 0.03f + 0.018f * static_cast<float>(i)},
             {w * 1.02f, slideH * 0.7f, 0.006f}, c.grip);
    }
    Part(root, "ejectionPort", MeshKind::Box, {w * 0.2f, top, 0.1f * length}, {w * 0.55f, 0.006f, 0.09f}, c.grip);
    return look;
}

// The rotary gun: six barrels round the aim in a cluster that turns, a
// housing with a carry handle, the ammunition box on its left.
WeaponLook Rotary(GameObject* root, const WeaponShape& s, const Coats& c) {
    const float w = s.size.x, h = s.size.y, half = s.size.z * 0.5f;
    WeaponLook look;
    look.body = Receiver(root, -half, 0.0f, w, h, 0, c.steel);
    look.barrels = root->CreateChild("muzzle");
    look.barrels->localPosition({0, 0, (half + 0.02f) * 0.5f});
    look.barrels->localRotation(Quaternion::Euler({90, 0, 0}));  // its up along the aim: it turns about the aim
    const float reach = (half + 0.02f) * 0.5f;
    for (int i = 0; i < 6; ++i) {
        const float a = static_cast<float>(i) * 1.0471976f;
        Part(look.barrels, "barrel", MeshKind::Cylinder, {0.045f * std::cos(a), 0, 0.045f * std::sin(a)},
             {0.03f, reach, 0.03f}, c.metal);
    }
    for (float at : {-0.6f, 0.85f}) {
        Part(look.barrels, "clamp", MeshKind::Cylinder, {0, at * reach, 0}, {0.13f, 0.012f, 0.13f}, c.steel);
    }
    Part(root, "handle", MeshKind::Box, {0, h * 0.5f + 0.06f, -0.25f * half}, {0.03f, 0.03f, 0.3f}, c.grip);
    for (float post : {-0.25f * half - 0.13f, -0.25f * half + 0.13f}) {
        Part(root, "handlePost", MeshKind::Box, {0, h * 0.5f + 0.025f, post}, {0.025f, 0.05f, 0.025f}, c.steel);
    }
    Part(root, "ammoBox", MeshKind::Box, {-w * 0.5f - 0.05f, -h * 0.1f, -0.5f * half}, {0.1f, 0.14f, 0.2f}, c.steel);
    look.grip = Grip(root, -0.7f * half, -h * 0.5f + 0.01f, 0.05f, 0.14f, c.grip);
    return look;
}

// The flame weapon's fuel tank, the repel gun's copper coils: a receiver,
// a wide nozzle and a grip.
WeaponLook Projector(GameObject* root, const WeaponShape& s, const Coats& c) {
    const float w = s.size.x, h = s.size.y, half = s.size.z * 0.5f;
    WeaponLook look;
    look.body = Receiver(root, -half, 0.1f * half, w, h, 0, c.steel);
    const bool flame = s.family == WeaponFamily::Flame;
    Tube(root, "nozzle", 0.1f * half, half + 0.02f, flame ? 0.05f : 0.1f, 0, c.metal);
    if (flame) {
        const Look rust = Coat("WeaponTank" + std::to_string(s.id), Surface::Rust, 0.3f, {1.0f, 1.0f, 1.0f, 1.0f});
        Tube(root, "tank", -0.7f * half, 0.2f * half, 0.1f, -h * 0.9f, rust);
        // The igniter under the nozzle's end, its pilot flame always lit.
        Tube(root, "igniter", half - 0.12f, half - 0.02f, 0.022f, -0.04f, c.steel);
        Part(root, "pilot", MeshKind::Sphere, {0, -0.04f, half - 0.01f}, {0.02f, 0.02f, 0.02f},
             Paint("WeaponPilot" + std::to_string(s.id), {1.0f, 0.6f, 0.15f, 1.0f}, "Unlit"));
    } else {
        const Look copper = Coat("WeaponCoil" + std::to_string(s.id), Surface::Metal, 0.2f, {1.2f, 0.7f, 0.45f, 1.0f});
        for (int i = 0; i < 3; ++i) {
            const float at = 0.3f * half + 0.22f * half * static_cast<float>(i);
            Tube(root, "coil", at, at + 0.03f, 0.14f, 0, copper);
        }
    }
    look.grip = Grip(root, -0.4f * half, -h * 0.5f + 0.01f, w * 0.6f, 0.13f, c.grip);
    return look;
}

}  // namespace

WeaponLook BuildWeaponLook(GameObject* weapon, const WeaponShape& shape) {
    GameObject* root = weapon->CreateChild("look");
    const Coats coats = CoatsFor(shape);
    const int variant = shape.id % 7;
    WeaponLook look;
    switch (shape.family) {
        case WeaponFamily::Rifle: look = Rifle(root, shape, coats, variant); break;
        case WeaponFamily::Shotgun: look = Shotgun(root, shape, coats, variant); break;
        case WeaponFamily::Handgun: look = Handgun(root, shape, coats); break;
        case WeaponFamily::Rotary: look = Rotary(root, shape, coats); break;
        case WeaponFamily::Flame:
        case WeaponFamily::Repel: look = Projector(root, shape, coats); break;
    }
    look.root = root;
    look.muzzle = {0, 0, shape.size.z * 0.5f + 0.02f};
    return look;
}

}  // namespace zp
