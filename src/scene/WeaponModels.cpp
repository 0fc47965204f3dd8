#include "scene/WeaponModels.h"

#include <memory>
#include <string>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/PointLight.h"
#include "player/BulletPool.h"
#include "player/FireWeapon.h"
#include "player/Gatlin.h"
#include "player/RepelWeapon.h"
#include "player/Weapon.h"
#include "presentation/WeaponRecoil.h"
#include "scene/ArtSwitch.h"
#include "scene/BulletTemplates.h"
#include "scene/CasingEjector.h"
#include "scene/MuzzleLight.h"

namespace zp {
namespace {

enum class Kind { Plain, Flame, Repel, Rotary };

struct Model {
    int id;
    Kind kind;
    float range;   // shootDistace
    Vector3 size;  // of the body box
    Color color;
};

constexpr Color kSteel{0.32f, 0.34f, 0.37f, 1.0f};
constexpr Color kDark{0.18f, 0.19f, 0.21f, 1.0f};
constexpr Color kRust{0.45f, 0.3f, 0.2f, 1.0f};

// Shotguns 1001..1006 (1005 the flame weapon), rifles 1007..1012, handguns
// 1014..1018, the repel gun 1020 and the rotary gun 2001.
constexpr Model kModels[] = {
    {1001, Kind::Plain, 40, {0.09f, 0.1f, 0.8f}, kRust},   {1002, Kind::Plain, 40, {0.12f, 0.1f, 0.75f}, kRust},
    {1003, Kind::Plain, 45, {0.1f, 0.12f, 0.8f}, kDark},   {1004, Kind::Plain, 45, {0.11f, 0.13f, 0.8f}, kDark},
    {1005, Kind::Flame, 30, {0.14f, 0.14f, 0.8f}, kRust},  {1006, Kind::Plain, 50, {0.12f, 0.13f, 0.85f}, kSteel},
    {1007, Kind::Plain, 100, {0.08f, 0.12f, 0.9f}, kSteel}, {1008, Kind::Plain, 100, {0.08f, 0.13f, 0.9f}, kDark},
    {1009, Kind::Plain, 110, {0.09f, 0.13f, 0.95f}, kSteel}, {1010, Kind::Plain, 110, {0.1f, 0.14f, 0.95f}, kDark},
    {1011, Kind::Plain, 120, {0.09f, 0.13f, 1.0f}, kSteel}, {1012, Kind::Plain, 120, {0.1f, 0.14f, 1.0f}, kDark},
    {1014, Kind::Plain, 80, {0.07f, 0.14f, 0.4f}, kDark},  {1015, Kind::Plain, 80, {0.08f, 0.15f, 0.45f}, kSteel},
    {1016, Kind::Plain, 90, {0.08f, 0.15f, 0.45f}, kDark}, {1017, Kind::Plain, 90, {0.09f, 0.16f, 0.5f}, kSteel},
    {1018, Kind::Plain, 100, {0.08f, 0.15f, 0.5f}, kDark}, {1020, Kind::Repel, 60, {0.14f, 0.16f, 0.7f}, kSteel},
    {2001, Kind::Rotary, 120, {0.16f, 0.16f, 1.0f}, kDark},
};

// The parts around a model's body, distinct for every weapon: a barrel
// whose length and bore follow the kind and the id, a magazine under it
// (the flame weapon's tank, none for the repel and rotary guns), a stock
// behind it for long guns, in the kind's colour.
enum class Family { Shotgun, Rifle, Handgun, Other };

Family FamilyOf(int id, Kind kind) {
    if (kind != Kind::Plain && kind != Kind::Flame) return Family::Other;
    if (id >= 1001 && id <= 1006) return Family::Shotgun;
    if (id >= 1014 && id <= 1018) return Family::Handgun;
    return Family::Rifle;
}

Color PartColor(Family family) {
    switch (family) {
        case Family::Shotgun: return Color{0.5f, 0.3f, 0.15f, 1.0f};  // wood
        case Family::Rifle: return Color{0.22f, 0.3f, 0.4f, 1.0f};    // blued steel
        case Family::Handgun: return Color{0.12f, 0.12f, 0.13f, 1.0f};
        case Family::Other: break;
    }
    return Color{0.4f, 0.45f, 0.5f, 1.0f};
}

GameObject* AddPart(GameObject* model, const char* name, MeshKind mesh, Vector3 scale, Vector3 at,
                    const std::shared_ptr<Material>& material, bool alongAim = false) {
    GameObject* part = model->CreateChild(name);
    part->localPosition(at);
    auto* look = part->AddComponent<MeshRenderer>();
    look->mesh = mesh;
    look->shapeScale = scale;
    if (alongAim) look->shapeRotation = Quaternion::Euler({90, 0, 0});
    look->sharedMaterial = material;
    return part;
}

// The receiver (the body box) covers the back of the weapon; the parts fill
// out the rest: a handguard and the barrel to the muzzle, a magazine, a
// stock or a grip, and a sight on top: a scope on rifles, a bead on a rib on
// shotguns, notch and blade on handguns.
constexpr float kReceiverShare = 0.6f;  // of the body's length, from the back

std::vector<GameObject*> AddParts(GameObject* model, const Model& m) {
    std::vector<GameObject*> parts;
    const Family family = FamilyOf(m.id, m.kind);
    if (family == Family::Other) return parts;
    const int variant = m.id % 7;
    auto material = Material::Create("WeaponParts" + std::to_string(m.id), "Standard");
    material->color(PartColor(family));
    auto metal = Material::Create("WeaponMetal" + std::to_string(m.id), "Standard");
    metal->color(Color{m.color.r * 0.7f, m.color.g * 0.7f, m.color.b * 0.75f, 1.0f});
    auto lens = Material::Create("WeaponLens" + std::to_string(m.id), "Unlit");
    lens->color(Color{0.25f, 0.55f, 0.7f, 1.0f});
    const float front = m.size.z * 0.5f;
    const float receiverFront = -front + m.size.z * kReceiverShare;
    // The barrel ends where the muzzle is; longer for later weapons of a kind.
    const float barrel = (family == Family::Handgun ? 0.12f : 0.3f) + 0.035f * static_cast<float>(variant);
    const float bore = family == Family::Shotgun ? 0.045f + 0.005f * static_cast<float>(variant % 3)
                       : family == Family::Handgun ? 0.025f
                                                   : 0.03f;
    const float barrelY = m.size.y * 0.15f;
    parts.push_back(AddPart(model, "barrel", MeshKind::Cylinder, {bore, barrel, bore},
                            {0, barrelY, front + 0.02f - barrel * 0.5f}, metal, true));
    if (family != Family::Handgun) {
        // From the receiver to a little short of the muzzle.
        const float length = front - 0.06f - receiverFront;
        parts.push_back(AddPart(model, "handguard", MeshKind::Box, {m.size.x * 0.85f, m.size.y * 0.7f, length},
                                {0, -m.size.y * 0.05f, receiverFront + length * 0.5f}, material));
    } else {
        // The slide over the short barrel, as long as the body.
        parts.push_back(AddPart(model, "slide", MeshKind::Box, {m.size.x * 1.05f, m.size.y * 0.4f, m.size.z * 0.98f},
                                {0, m.size.y * 0.3f, 0}, metal));
    }
    if (m.kind == Kind::Flame) {
        parts.push_back(AddPart(model, "tank", MeshKind::Cylinder, {0.1f, 0.3f, 0.1f}, {0, -m.size.y * 0.9f, 0}, material, true));
    } else {
        const float depth = 0.08f + 0.025f * static_cast<float>(m.id % 4);
        parts.push_back(AddPart(model, "magazine", MeshKind::Box,
                                {m.size.x * 0.6f, depth, 0.06f + 0.01f * static_cast<float>(variant % 3)},
                                {0, -m.size.y * 0.5f - depth * 0.5f, m.size.z * 0.1f - front * 0.3f}, metal));
    }
    if (family != Family::Handgun) {
        const float stock = 0.16f + 0.03f * static_cast<float>(m.id % 3);
        parts.push_back(AddPart(model, "stock", MeshKind::Box, {m.size.x * 0.8f, m.size.y * 1.2f, stock},
                                {0, -m.size.y * 0.2f, -front - stock * 0.5f}, material));
        parts.push_back(AddPart(model, "grip", MeshKind::Box, {m.size.x * 0.7f, 0.11f, 0.05f},
                                {0, -m.size.y * 0.75f, -front * 0.45f}, material));
    } else {
        parts.push_back(AddPart(model, "grip", MeshKind::Box, {m.size.x * 0.8f, 0.12f, 0.06f},
                                {0, -m.size.y * 0.6f, -front * 0.5f}, material));
    }
    const float top = m.size.y * 0.5f;
    switch (family) {
        case Family::Rifle: {
            const float scope = 0.16f + 0.02f * static_cast<float>(variant % 3);
            parts.push_back(AddPart(model, "scope", MeshKind::Cylinder, {0.04f, scope * 0.5f, 0.04f},
                                    {0, top + 0.045f, -front * 0.25f}, metal, true));
            parts.push_back(AddPart(model, "scopeMount", MeshKind::Box, {0.025f, 0.03f, scope * 0.5f},
                                    {0, top + 0.012f, -front * 0.25f}, metal));
            parts.push_back(AddPart(model, "lens", MeshKind::Cylinder, {0.034f, 0.004f, 0.034f},
                                    {0, top + 0.045f, -front * 0.25f - scope * 0.5f - 0.003f}, lens, true));
            break;
        }
        case Family::Shotgun:
            parts.push_back(AddPart(model, "rib", MeshKind::Box, {0.018f, 0.012f, m.size.z * 0.9f},
                                    {0, top + 0.006f, 0}, metal));
            parts.push_back(AddPart(model, "bead", MeshKind::Sphere, {0.022f, 0.022f, 0.022f},
                                    {0, top + 0.02f, front - 0.03f}, lens));
            break;
        case Family::Handgun:
            parts.push_back(AddPart(model, "rearSight", MeshKind::Box, {m.size.x * 0.9f, 0.02f, 0.015f},
                                    {0, m.size.y * 0.5f + 0.01f, -front + 0.02f}, metal));
            parts.push_back(AddPart(model, "frontSight", MeshKind::Box, {0.012f, 0.022f, 0.015f},
                                    {0, m.size.y * 0.5f + 0.011f, front - 0.02f}, lens));
            break;
        case Family::Other: break;
    }
    return parts;
}

// Held low on the right, in the camera's frame.
constexpr Vector3 kHoldPosition{0.32f, -0.3f, 0.7f};
constexpr int kShootSpeed = 120;

Weapon* AddWeapon(GameObject* object, Kind kind) {
    switch (kind) {
        case Kind::Flame: return object->AddComponent<FireWeapon>();
        case Kind::Repel: return object->AddComponent<RepelWeapon>();
        case Kind::Rotary: return object->AddComponent<Gatlin>();
        case Kind::Plain: break;
    }
    return object->AddComponent<Weapon>();
}

ParticleSystem* Flash(GameObject* parent, const std::string& name, Color color, int count) {
    GameObject* object = parent->CreateChild(name);
    auto* particles = object->AddComponent<ParticleSystem>();
    particles->playOnAwake = false;
    particles->loop = false;
    particles->duration = 0.05f;
    particles->emissionRate = 0;
    particles->burstCount = count;
    particles->maxParticles = count;
    particles->startColor = color;
    particles->startSpeed = ParticleRange(0.5f, 1.5f);
    // Big and bright enough to be seen at the muzzle for a few frames.
    particles->startSize = ParticleRange(0.09f, 0.18f);
    particles->startLifetime = ParticleRange(0.05f, 0.1f);
    particles->shape = ParticleShape{EmitterShape::Cone, 0.02f, 15.0f};
    return particles;
}

// The star of flame at the muzzle, hidden until a shot shows it.
MeshRenderer* MuzzleFlashSprite(GameObject* muzzlePoint, int id, Material*& look) {
    GameObject* sprite = muzzlePoint->CreateChild("muzzleFlash");
    sprite->localPosition({0, 0, 0.06f});
    auto* renderer = sprite->AddComponent<MeshRenderer>();
    renderer->mesh = MeshKind::Quad;
    renderer->shapeScale = {0.22f, 0.22f, 1.0f};
    renderer->castShadows = false;
    renderer->drawShape = false;
    renderer->sharedMaterial = Material::Create("MuzzleFlash" + std::to_string(id), "MuzzleFlash");
    look = renderer->sharedMaterial.get();
    return renderer;
}

// The rifles throw their brass from a port on the right of the receiver.
void AddCasings(GameObject* object, const Model& m, ParticleSystem* trigger) {
    GameObject* port = object->CreateChild("ejectionPort");
    port->localPosition({m.size.x * 0.5f + 0.01f, m.size.y * 0.2f, -m.size.z * 0.1f});
    auto* ejector = object->AddComponent<CasingEjector>();
    ejector->trigger = trigger;
    ejector->port = port;
}

}  // namespace

std::vector<Ref<Weapon>> BuildWeaponModels(Scene& scene, GameObject* camera) {
    std::vector<Ref<Weapon>> models;
    GameObject* rack = scene.CreateObject("Weapons", camera);
    for (const Model& m : kModels) {
        GameObject* object = rack->CreateChild("Weapon" + std::to_string(m.id));
        // Put away from the start: the first enabling finds a full load.
        object->SetActive(false);
        object->localPosition(kHoldPosition);
        Weapon* weapon = AddWeapon(object, m.kind);
        weapon->id = m.id;
        weapon->shootSpeed = kShootSpeed;
        weapon->shootDistace = m.range;
        auto* body = object->AddComponent<MeshRenderer>();
        body->mesh = MeshKind::Box;
        body->shapeScale = m.size;
        body->sharedMaterial = Material::Create("Weapon" + std::to_string(m.id), "Standard");
        body->sharedMaterial->color(m.color);
        const std::vector<GameObject*> parts = AddParts(object, m);
        if (!parts.empty()) {
            // The receiver: the back of the body; the parts fill out the front.
            body->shapeScale.z = m.size.z * kReceiverShare;
            body->shapeOffset.z = -m.size.z * (1.0f - kReceiverShare) * 0.5f;
        }
        GameObject* muzzlePoint = object->CreateChild("shootPosition");
        muzzlePoint->localPosition({0, 0, m.size.z * 0.5f + 0.02f});
        weapon->shootPosition = muzzlePoint;
        weapon->muzzles.push_back(Flash(muzzlePoint, "muzzle", Color{1.0f, 0.85f, 0.4f, 1.0f}, 9));
        auto* recoil = object->AddComponent<WeaponRecoil>();
        recoil->trigger = weapon->muzzles.back();
        recoil->body = body;
        for (GameObject* part : parts) recoil->parts.emplace_back(part);
        if (m.kind != Kind::Flame) recoil->flash = MuzzleFlashSprite(muzzlePoint, m.id, recoil->flashLook);
        if (m.kind == Kind::Rotary) recoil->kickBack = 0.02f;  // a steady shudder, not a kick
        if (DrawsBodies()) {
            if (FamilyOf(m.id, m.kind) == Family::Rifle) AddCasings(object, m, weapon->muzzles.back().Get());
            auto* light = object->AddComponent<MuzzleLight>();
            light->trigger = weapon->muzzles.back();
            // The flash lights up just ahead of the barrel, so that the weapon's top catches it too.
            GameObject* glow = muzzlePoint->CreateChild("muzzleLight");
            glow->localPosition({0.0f, 0.12f, 0.35f});
            light->glow = glow->AddComponent<PointLight>();
            light->glow->SetEnabled(false);
            light->strength = m.kind == Kind::Rotary ? 0.6f : FamilyOf(m.id, m.kind) == Family::Shotgun ? 1.3f : 1.0f;
        }
        auto* pool = object->AddComponent<BulletPool>();
        pool->shotgunBullteTemplate = ShotgunBlastTemplate();
        weapon->bulletPool = pool;
        if (auto* flame = dynamic_cast<FireWeapon*>(weapon)) {
            const Color fire{1.0f, 0.45f, 0.1f, 1.0f};
            flame->fireMuzzle1 = Flash(muzzlePoint, "fire1", fire, 10);
            flame->fireMuzzle2 = Flash(muzzlePoint, "fire2", fire, 10);
            flame->fireMuzzle3 = Flash(muzzlePoint, "fire3", Color{1.0f, 0.8f, 0.2f, 1.0f}, 8);
        }
        if (auto* rotary = dynamic_cast<Gatlin*>(weapon)) {
            GameObject* barrel = object->CreateChild("muzzle");
            auto* look = barrel->AddComponent<MeshRenderer>();
            look->mesh = MeshKind::Cylinder;
            look->shapeScale = {0.1f, 0.5f, 0.1f};
            look->shapeRotation = Quaternion::Euler({90, 0, 0});
            look->sharedMaterial = body->sharedMaterial;
            rotary->muzzle = barrel;
            recoil->parts.emplace_back(barrel);  // it spins; the kick only moves it
        }
        models.push_back(weapon);
    }
    return models;
}

}  // namespace zp
