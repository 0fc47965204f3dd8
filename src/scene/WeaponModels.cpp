/*
 * Builds one object for each row of a weapon table and hangs them all, inactive, from a rack under
 * the camera. A row's kind picks the weapon component; its kind and id together pick the family,
 * which decides the shapes, the kick and the extra effects. The particle burst at the muzzle ties
 * the parts together: the recoil, the casing ejector and the muzzle light each take it as their
 * trigger, so it must be in the weapon's muzzles before they are wired. The weapons come back in
 * table order.
 */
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
#include "scene/WeaponLooks.h"

namespace zp {
namespace {

// Plain covers shotguns, rifles and handguns alike: they share the base Weapon component and are
// told apart by id in FamilyOf.
enum class Kind { Plain, Flame, Repel, Rotary };

struct Model {
    int id;
    Kind kind;
    float range;   // shootDistace
    Vector3 size;  // of the receiver and barrel together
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

// The kind is tested before the id: 1005 lies inside the shotgun range 1001 to 1006, yet its Flame
// kind returns first. A Plain id outside both ranges falls through to Rifle, so a new row with
// such an id gets a rifle's kick and, when bodies are drawn, its casing ejector.
WeaponFamily FamilyOf(const Model& m) {
    switch (m.kind) {
        case Kind::Flame: return WeaponFamily::Flame;
        case Kind::Repel: return WeaponFamily::Repel;
        case Kind::Rotary: return WeaponFamily::Rotary;
        case Kind::Plain: break;
    }
    if (m.id >= 1001 && m.id <= 1006) return WeaponFamily::Shotgun;
    if (m.id >= 1014 && m.id <= 1018) return WeaponFamily::Handgun;
    return WeaponFamily::Rifle;
}

// How each kind of weapon kicks: the shotgun hardest, the rotary gun a
// steady shudder.
KickShape KickOf(WeaponFamily family) {
    switch (family) {
        case WeaponFamily::Shotgun: return {0.09f, 0.03f, 14.0f, 0.3f};
        case WeaponFamily::Rifle: return {0.035f, 0.01f, 3.5f, 0.12f};
        case WeaponFamily::Handgun: return {0.05f, 0.02f, 9.0f, 0.18f};
        case WeaponFamily::Flame: return {0.015f, 0.004f, 1.0f, 0.08f};
        case WeaponFamily::Repel: return {0.06f, 0.02f, 8.0f, 0.22f};
        case WeaponFamily::Rotary: return {0.02f, 0.004f, 1.0f, 0.06f};
    }
    return {};
}

// Held low on the right, in the camera's frame.
constexpr Vector3 kHoldPosition{0.32f, -0.3f, 0.7f};
constexpr int kShootSpeed = 120;

// Hands back each class as the base Weapon, so the builder sets the common fields one way and
// finds the flame and rotary extras again by dynamic_cast.
Weapon* AddWeapon(GameObject* object, Kind kind) {
    switch (kind) {
        case Kind::Flame: return object->AddComponent<FireWeapon>();
        case Kind::Repel: return object->AddComponent<RepelWeapon>();
        case Kind::Rotary: return object->AddComponent<Gatlin>();
        case Kind::Plain: break;
    }
    return object->AddComponent<Weapon>();
}

// Sets up a single short burst: with a zero emission rate and no loop, the particles come from the
// burst alone, and the cap equals the burst so that all of them fit. It stays still until
// something plays it.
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
    // At 60 frames a second these lifetimes last about three to six frames.
    particles->startLifetime = ParticleRange(0.05f, 0.1f);
    particles->shape = ParticleShape{EmitterShape::Cone, 0.02f, 15.0f};
    return particles;
}

// The star of flame at the muzzle, hidden until a shot shows it; it kicks
// with the weapon's shapes.
MeshRenderer* MuzzleFlashSprite(const WeaponLook& held, int id, Material*& look) {
    GameObject* sprite = held.root->CreateChild("muzzleFlash");
    // held.muzzle is given in the weapon's frame but used here under held.root, so the two frames
    // must coincide at rest for the star to sit 0.06 ahead of the barrel.
    sprite->localPosition(held.muzzle + Vector3{0, 0, 0.06f});
    auto* renderer = sprite->AddComponent<MeshRenderer>();
    renderer->mesh = MeshKind::Quad;
    renderer->shapeScale = {0.22f, 0.22f, 1.0f};
    renderer->castShadows = false;
    renderer->drawShape = false;
    renderer->sharedMaterial = Material::Create("MuzzleFlash" + std::to_string(id), "MuzzleFlash");
    // A borrowed pointer: the renderer's sharedMaterial is what holds the material, so putting
    // another one there leaves this pointer behind.
    look = renderer->sharedMaterial.get();
    return renderer;
}

// The motions of the weapon in hand: the kick of its kind, the dip while
// its energy bar is empty, the rise when it is taken in hand.
WeaponRecoil* AddMotions(GameObject* object, Weapon* weapon, const WeaponLook& held, WeaponFamily family) {
    auto* recoil = object->AddComponent<WeaponRecoil>();
    // back() needs a muzzle already in the list, so the flash must be pushed before this call.
    recoil->trigger = weapon->muzzles.back();
    recoil->parts.emplace_back(held.root);
    const KickShape kick = KickOf(family);
    recoil->kickBack = kick.back;
    recoil->kickUp = kick.up;
    recoil->kickPitch = kick.pitchUp;
    recoil->kickSeconds = kick.seconds;
    recoil->pivot = held.grip;
    // Reads the live count at each call. The captured weapon sits on the same object as the
    // recoil.
    recoil->dry = [weapon] { return weapon->curBulletCount == 0; };
    recoil->raiseSeconds = 0.3f;
    return recoil;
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
        const WeaponFamily family = FamilyOf(m);
        const WeaponLook held = BuildWeaponLook(object, WeaponShape{m.id, family, m.size, m.color});
        // The firing point hangs from the weapon object and not from held.root. The recoil is
        // given held.root as its only part, so the shapes kick while the firing point, its
        // particles and its light stay steady.
        GameObject* muzzlePoint = object->CreateChild("shootPosition");
        muzzlePoint->localPosition(held.muzzle);
        weapon->shootPosition = muzzlePoint;
        weapon->muzzles.push_back(Flash(muzzlePoint, "muzzle", Color{1.0f, 0.85f, 0.4f, 1.0f}, 9));
        WeaponRecoil* recoil = AddMotions(object, weapon, held, family);
        if (m.kind != Kind::Flame) recoil->flash = MuzzleFlashSprite(held, m.id, recoil->flashLook);
        // Without drawn bodies a weapon still gets its recoil and muzzle particles, but neither
        // casings nor a light.
        if (DrawsBodies()) {
            if (family == WeaponFamily::Rifle) {
                auto* ejector = object->AddComponent<CasingEjector>();
                ejector->trigger = weapon->muzzles.back();
                ejector->port = held.port;
            }
            auto* light = object->AddComponent<MuzzleLight>();
            light->trigger = weapon->muzzles.back();
            // The flash lights up just ahead of the barrel, so that the weapon's top catches it too.
            GameObject* glow = muzzlePoint->CreateChild("muzzleLight");
            glow->localPosition({0.0f, 0.12f, 0.35f});
            light->glow = glow->AddComponent<PointLight>();
            light->glow->SetEnabled(false);
            // The rotary test comes first, then the shotgun family. The flame weapon 1005 has the
            // family Flame, so it takes 1.0 and not 1.3.
            light->strength = m.kind == Kind::Rotary ? 0.6f : family == WeaponFamily::Shotgun ? 1.3f : 1.0f;
        }
        auto* pool = object->AddComponent<BulletPool>();
        pool->shotgunBullteTemplate = ShotgunBlastTemplate();
        weapon->bulletPool = pool;
        // These three bursts come on top of the common muzzle flash and are kept out of muzzles,
        // so back() still means the common one.
        if (auto* flame = dynamic_cast<FireWeapon*>(weapon)) {
            const Color fire{1.0f, 0.45f, 0.1f, 1.0f};
            flame->fireMuzzle1 = Flash(muzzlePoint, "fire1", fire, 10);
            flame->fireMuzzle2 = Flash(muzzlePoint, "fire2", fire, 10);
            flame->fireMuzzle3 = Flash(muzzlePoint, "fire3", Color{1.0f, 0.8f, 0.2f, 1.0f}, 8);
        }
        if (auto* rotary = dynamic_cast<Gatlin*>(weapon)) rotary->muzzle = held.barrels;
        models.push_back(weapon);
    }
    return models;
}

}  // namespace zp
